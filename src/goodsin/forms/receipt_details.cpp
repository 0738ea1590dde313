/*
 * Shows the lines of one receipt or return note and lets the user correct, delete or complete
 * them. The form is either browsing or editing, as editing_ says: browsing keeps the list live and
 * the entry fields off, and editing does the reverse. The fields are bound to line_, which follows
 * the current row while browsing and holds the user's figures while editing. Adding, correcting
 * and deleting lines each go through offerInitiated as well, which may put the order's status
 * back.
 */
#include "goodsin/forms/receipt_details.h"

#include "common/context.h"
#include "common/lookups.h"
#include "goodsin/rules/receipts.h"
#include "platform/forms/child_list.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::goodsin {
namespace {

/// The words that differ between a receipt note and a return note.
struct Wording {
    QString caption, qtyLabel, returnedLabel, numberLabel, qtyHeading, returnedHeading, numberHeading;
};

// Picks the words alone; the checks in store() ask returnNote() for themselves.
Wording wordingOf(bool returnNote)
{
    if (returnNote)
        return {"Return Note Details", "Qty 'Off-Hired'", "Qty 'Re-Hired'", "'Off Hire' Number", "Off Hire", "Re Hired",
                "'Off Hire' No."};
    return {"Receipt Note Details", "Qty Received", "Qty Returned", "Return No.", "Quantity", "Returned", "Return No."};
}

class ReceiptDetails : public Form {
public:
    ReceiptDetails(Context& context, const Stored<Receipt>& note, const Wording& words)
        : Form(context, "ReceiptDetails", words.caption), db_(context.db()), note_(note), words_(words)
    {
        edits<ReceiptLine>(line_);
        addColumns();
        lines.grid.onRowChange([this] { showLine(); });
        // The list is locked during a correction because store() changes the list's current row,
        // which has to stay the one copied into line_.
        lines.grid.enabledWhen([this] { return !editing_; });
        for (Control* browsing : std::initializer_list<Control*>{&addAll, &editButton, &remove})
            browsing->enabledWhen([this] { return !editing_; });
        for (Control* entry : std::initializer_list<Control*>{&comments, &qty, &returned, &retNo})
            entry->enabledWhen([this] { return editing_; });
        save.visibleWhen([this] { return editing_; });
        abort.visibleWhen([this] { return editing_; });
        // The spelling check is offered only while a line is being corrected.
        comments.spellChecked().showsButtonsOnlyWhileEnabled();
        lines.reload();
        layOut(Column{
            lines.grid,
            // The figures come first, where Edit Details starts, and the comments after them, so that Tab from the
            // number reaches the comments before the buttons.
            Row{Fields{qty, returned, retNo}, comments},
            Buttons{addAll, editButton, save, abort, remove, Stretch{}, close},
        });
        lines.grid.focus();
    }

private:
    bool returnNote() const { return isReturnNote(db_, note_.oType); }

    void addColumns()
    {
        auto& grid = lines.grid;
        grid.column("Item", &ReceiptLine::itemNo);
        grid.column("Order Item No", &ReceiptLine::orderItem);
        grid.column(
                "Description",
                [this](const ReceiptLine& line) {
                    // Takes at most 100 characters and then just the first line of them, so "Sand"
                    // with "washed" on a second line shows as "Sand".
                    return getOItemDesc(db_, line.oType, line.orderNo, line.orderItem).left(100).section('\n', 0, 0);
                })
            .width(40)
            .styled(fullWidth);
        grid.column(words_.qtyHeading, &ReceiptLine::qty);
        grid.column(words_.returnedHeading, &ReceiptLine::returned);
        grid.column(words_.numberHeading, &ReceiptLine::retNo);
        grid.column("Order Qty", [this](const ReceiptLine& line) {
            return getOItemQty(db_, line.oType, line.orderNo, line.orderItem);
        });
    }

    void showLine()
    {
        // Skipped while editing, since a refresh of the list would otherwise overwrite what the
        // user has typed. With no current row the fields go blank.
        if (!editing_)
            line_ = lines.current().value_or(Stored<ReceiptLine>{});
    }

    void addOutstanding()
    {
        // The lines are added before the question about the order's status is put, so its answer
        // does not decide whether they are.
        addOutstandingLines(db_, note_);
        offerInitiated(desk(), db_, note_);
        lines.reload();
        lines.grid.first();
        lines.grid.focus();
    }

    void startEditing()
    {
        const auto line = lines.current();
        if (!line)
            return;
        line_ = *line;
        // Set before the focus moves, as qty is enabled only while this is true.
        editing_ = true;
        qty.focus();
    }

    void stopEditing()
    {
        // Serves both Abort and a finished save. The flag drops first so that showLine() works
        // again during the reload and replaces the typed values with the stored ones.
        editing_ = false;
        lines.reload();
        lines.grid.focus();
    }

    void store()
    {
        if (!passes(lineChecks(line_, returnNote())))
            return;
        // Yes takes the user to the number field with the line still open and unsaved; No goes on
        // to save it without a number.
        if (asksForNumber(line_, returnNote())) {
            const bool hasNumber =
                returnNote() ? confirm("Do you have an 'Off Hire' No.", "'Off Hire'", MessageIcon::exclamation)
                             : confirm("Do you have a Return No.", "Return No.", MessageIcon::exclamation);
            if (hasNumber) {
                retNo.focus();
                return;
            }
        }
        offerInitiated(desk(), db_, note_);
        // changeLine() gets the row as the list holds it beside the typed values, so it has both
        // the state before and the state after.
        const ReceiptLine edited = line_;
        lines.edit([&](const Stored<ReceiptLine>& shown) { return changeLine(db_, shown, edited); });
        stopEditing();
    }

    void removeLine()
    {
        lines.remove([this](const Stored<ReceiptLine>& line) {
            if (!confirm("Delete Item No. :" + line.itemNo.str(), "Are You Sure", MessageIcon::exclamation))
                return false;
            // Asked once the deletion is confirmed; the line is then deleted whatever the answer
            // here.
            offerInitiated(desk(), db_, note_);
            return deleteLine(db_, line);
        });
        lines.grid.focus();
    }

    Database& db_;
    Stored<Receipt> note_;
    // The fields below take their labels from words_ and bind to line_ while the form is built, so
    // both have to stay declared above them.
    Wording words_;
    Stored<ReceiptLine> line_;
    bool editing_ = false;

    ChildList<ReceiptLine> lines{"Lines", [this] { return linesOf(db_, note_.code); }};
    MemoField comments{"Comments", line_.comments, plainStyle, 4};
    AmountField qty{words_.qtyLabel, line_.qty, "99999.99"};
    AmountField returned{words_.returnedLabel, line_.returned, "99999.99"};
    TextField retNo{words_.numberLabel, line_.retNo, upperCase};
    SaveButton addAll{"Add All O/S Items", [this] { addOutstanding(); }, 'A'};
    Button editButton{"Edit Details", [this] { startEditing(); }, {.key = 'E', .icon = "edit"}};
    Button save{"Save", [this] { store(); }, {.key = 'S', .icon = "save"}};
    Button abort{"Abort", [this] { stopEditing(); }, {.key = 'A', .discards = true}};
    Button remove{"Delete Item", [this] { removeLine(); }, {.key = 'D', .icon = "delete"}};
    QuitButton close;
};

} // namespace

void receiptDetails(Context& context, const Stored<Receipt>& note)
{
    ReceiptDetails(context, note, wordingOf(isReturnNote(context.db(), note.oType))).run();
}

void offerInitiated(Desk& desk, Database& db, const Receipt& note)
{
    // Looks the order up on each call, so callers need not test its status first: an order that is
    // not found, or has a status other than "A", brings up no question. Answering No leaves the
    // status as it is.
    const auto order = orderOf(db, note);
    if (!order || order->status != "A")
        return;
    if (confirm(desk,
                "Order Status has been set automatically by system to 'Assumed Delivered'\r\n\r\nDo you want to "
                "reset this to 'Initiated'?",
                "Set to Initiated", MessageIcon::exclamation))
        resetAssumedDelivered(db, *order);
}

} // namespace borvantis::goodsin
