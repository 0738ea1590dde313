/*
 * Shows goods receipts and rental returns in a grid and lets the user add, edit, review, delete
 * and print them. One form class serves both the whole register and the notes of a single order;
 * the optional order it holds picks the columns, the captions and the way a note is added. The
 * editing, reviewing, deleting and printing handlers take the grid's current row, do nothing when
 * there is none, and reload the grid afterwards. Adding leads straight into the review of the new
 * note. Printing hands the print dialog a callback that lays out the note by its number for the
 * copy asked for.
 */
#include "goodsin/forms/receipt_registers.h"

#include "common/context.h"
#include "common/lookups.h"
#include "goodsin/forms/receipt_details.h"
#include "goodsin/forms/receipt_form.h"
#include "goodsin/layouts/receipt_note.h"
#include "goodsin/rules/receipts.h"
#include "orders/forms/document_print.h"
#include "orders/forms/order_types.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::goodsin {
namespace {

/// The register of every note, or with an order the notes of that order. The two differ only where a note's
/// order is given: its new notes need no type, vendor or order chosen, its captions follow the order's type
/// rather than the note in hand, and it makes no assumed-delivered offer on a first review.
class ReceiptRegister : public Form {
public:
    ReceiptRegister(Context& context, const std::optional<Stored<Order>>& order)
        : Form(context, order ? "OrderReceipts" : "Receipts", {}),
          context_(context),
          db_(context.db()),
          order_(order),
          orderIsHire_(order && isReturnNote(db_, order->oType))
    {
        setCaption(!order_        ? "Material / Plant Receipts & Rental Returns"
                   : orderIsHire_ ? "Rental Returns"
                                  : "Receipts");
        order_ ? addOrderColumns() : addColumns();
        grid.onRowChange([this] { rowChanged(); });
        grid.onChoose([this] { edit(); });
        comments.setReadOnly();
        fillScreen();
        layOut(Column{
            grid,
            comments,
            Buttons{add, editButton, details, remove, print, Stretch{}, close},
        });
        grid.last();
        grid.focus();
    }

private:
    void addColumns()
    {
        const auto notes = db_[BVTRECP];
        const GridColumnHandle byNumber = grid.column("Recpt. No.", &Receipt::code).sortedBy(notes.by(tags::BVTRECP1));
        // The sort key starts with the order type and then the order's code, the same two parts
        // that addOrderColumns narrows by. Sorting on this column therefore groups notes by type
        // first, not by the text shown.
        grid.column("Order No.",
                    [this](const Receipt& note) {
                        return QString(getOrderNoByType(db_, note.oType, note.orderNo).str()).remove(' ');
                    })
            .width(20)
            .sortedBy(notes.by(tags::BVTRECP2));
        grid.column("Raised By", &Receipt::raisedBy);
        grid.column("Date Raised", &Receipt::date);
        grid.column("Supplier", &Receipt::supplier).width(10);
        grid.column("Rental",
                    [this](const Receipt& note) { return QString(isReturnNote(db_, note.oType) ? "Rental" : ""); })
            .width(6);
        grid.sortBy(byNumber);
    }

    // Narrows the grid to the index range of this order's type and code. The columns carry no
    // sorts of their own, since the rows come from that one range.
    void addOrderColumns()
    {
        grid.column(orderIsHire_ ? "Return No." : "Receipt No", &Receipt::code);
        grid.column("Date", &Receipt::date);
        grid.column("Raisedby", &Receipt::raisedBy);
        grid.show(db_[BVTRECP].by(tags::BVTRECP2).under(order_->oType, order_->code));
    }

    // With an order the answer never depends on the row, so an order without notes still gets the
    // right captions. In the full register an empty grid counts as not hire.
    bool kindIsHire() const
    {
        const auto note = grid.current();
        return order_ ? orderIsHire_ : note && isReturnNote(db_, note->oType);
    }

    void rowChanged()
    {
        // An empty grid puts a blank note here, so the comments of a note that was just deleted
        // are not kept.
        shown_ = grid.current().value_or(Stored<Receipt>{});
        const bool hire = kindIsHire();
        // The shortcut letters stay A, E and R whichever caption is shown, so the keys work alike
        // for receipts and returns.
        add.setCaption(hire ? "Add Return" : "Add Receipt", 'A');
        editButton.setCaption(hire ? "Edit Return" : "Edit Receipt", 'E');
        details.setCaption(hire ? "Return Details" : order_ ? "Review Details" : "Receipt Details", 'R');
        if (order_)
            print.setCaption(grid.current() ? QString("Print/Preview\n") + (hire ? "Return" : "Receipt") +
                                                  " No.: " + shown_.code.trimmed()
                                            : "Print/Preview");
    }

    /// Stands on the note again after a form, in the sort that was shown.
    void standOn(const Text<10>& code)
    {
        // The reload comes first so that a note just added is among the rows before it is
        // selected. The lookup goes by note number whatever sort is showing.
        grid.reload();
        if (!code.isBlank())
            grid.select(db_[BVTRECP].by(tags::BVTRECP1).startingWith(code).first());
        grid.focus();
    }

    // Cancelling either the choice of type or the form leaves `added` empty, and the user is back
    // in the grid with nothing reviewed. Otherwise the grid stands on the new note before its
    // review opens.
    void addNote()
    {
        std::optional<Stored<Receipt>> added;
        if (order_) {
            added = runAddReceipt(context_, order_->oType, order_);
        } else if (const auto type = orders::selectOType(context_)) {
            added = runAddReceipt(context_, type->code);
        }
        if (!added) {
            grid.focus();
            return;
        }
        standOn(added->code);
        review(*added);
    }

    void edit()
    {
        if (const auto note = grid.current()) {
            // A cancelled edit returns to the note it started from; the grid is reloaded in both
            // cases.
            const auto saved = runEditReceipt(context_, *note);
            standOn(saved ? saved->code : note->code);
        }
    }

    void reviewCurrent()
    {
        if (const auto note = grid.current())
            review(*note);
    }

    /// A note reviewed for the first time, or after all its lines were deleted, proposes everything outstanding.
    void review(const Stored<Receipt>& note)
    {
        // Tested before the details form opens, so that the form starts with the proposed lines. A
        // note that already has even one line gets nothing added here.
        if (linesOf(db_, note.code).isEmpty()) {
            addOutstandingLines(db_, note);
            if (!order_) // the one-order register was opened from the order, whose status the user has in view
                offerInitiated(desk(), db_, note);
        }
        receiptDetails(context_, note);
        standOn(note.code);
    }

    void deleteNote()
    {
        const auto note = grid.current();
        // Without a current row the question is not asked at all.
        if (!note || !confirm("Are You Sure", "Delete Receipt/Return Note", MessageIcon::exclamation, Answer::no))
            return;
        deleteReceipt(db_, *note);
        // A note that another workstation deleted first is gone too, which is what the user asked for.
        warn("Receipt/Return Note Deleted", "Done");
        grid.reload();
        grid.focus();
    }

    void printNote()
    {
        if (const auto note = grid.current()) {
            prnReceipt(context_, *note);
            standOn(note->code);
        }
    }

    Context& context_;
    Database& db_;
    // Members are initialised in the order they are declared: `db_` must stay above
    // `orderIsHire_`, and `order_` and `shown_` above the controls whose initialisers read them.
    std::optional<Stored<Order>> order_;
    bool orderIsHire_;
    Stored<Receipt> shown_;

    Grid<Stored<Receipt>> grid{"Notes"};
    MemoField comments{"Comments", shown_.comments, readOnly, 3};
    SaveButton add{"Add Receipt", [this] { addNote(); }, 'A'};
    Button editButton{"Edit Receipt", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button details{"Receipt Details", [this] { reviewCurrent(); }, {.key = 'R', .icon = "list"}};
    Button remove{"Delete", [this] { deleteNote(); }, {.key = 'D', .icon = "delete"}};
    Button print{
        order_ ? "Print/Preview" : "Print", [this] { printNote(); }, {.icon = "print", .pictureOnly = !order_}};
    QuitButton close;
};

} // namespace

void runReceipts(Context& context)
{
    ReceiptRegister(context, std::nullopt).run();
}

void runOrderReceipts(Context& context, const Stored<Order>& order)
{
    ReceiptRegister(context, order).run();
}

void prnReceipt(Context& context, const Stored<Receipt>& note)
{
    Database& db = context.db();
    // The callback keeps its own copy of the note's number but refers to the context and database,
    // which must outlive the dialog. It reads the note again at each call, so a note deleted while
    // the dialog is open ends in the Failure of receiptDocument.
    printDocumentDialog(context,
                        {.name = "PrnReceipt",
                         .caption = "Receipt Print Options",
                         .defaultCopies = [] { return 4; },
                         .layout = [&context, &db, code = note.code](
                                       int copyNo) { return receiptDocument(db, code, copyNo, context.today()); }});
}

} // namespace borvantis::goodsin
