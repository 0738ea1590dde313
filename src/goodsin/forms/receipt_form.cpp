/*
 * Raises and changes receipt and return notes, and lets the user choose the order a new note is
 * for. A new note starts with a proposed number; with no order given, the user enters or picks a
 * vendor and then picks one of its orders of the note's type. Saving runs the checks, writes the
 * note and closes the form with the stored record, while a failed check or save leaves the form
 * open. The chosen order is kept beside the note being edited, and adding a note needs both.
 */
#include "goodsin/forms/receipt_form.h"

#include "common/context.h"
#include "common/forms/user_choices.h"
#include "goodsin/rules/receipts.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"

namespace borvantis::goodsin {
namespace {

enum class Act { add, edit };

/// The add and the edit form of a note. Adding with an order given fixes the order and its vendor; editing
/// fixes the number, the vendor and the order, which never change once a note is stored.
class ReceiptForm : public FormFor<Stored<Receipt>> {
public:
    // The base class gets an empty caption because the real one depends on returnNote_, a member
    // that is set later.
    ReceiptForm(Context& context, Act act, const Stored<Receipt>& loaded, const std::optional<Stored<Order>>& order)
        : FormFor(context, act == Act::add ? "AddReceipt" : "EditReceipt", {}),
          context_(context),
          db_(context.db()),
          act_(act),
          returnNote_(isReturnNote(db_, loaded.oType)),
          loaded_(loaded),
          note_(loaded),
          order_(order),
          orderShown_(order ? order->orderNo : Text<24>())
    {
        edits(note_);
        setCaption(isAdding() ? "Add Receipt / Return" : returnNote_ ? "Edit Return Note" : "Edit Receipt Note");
        const bool fixed = !isAdding() || order_.has_value();
        code.onLeave([this] { justify(); });
        code.setEnabled(isAdding());
        supplier.onLeave([this] { justify(); });
        orderNo.onLeave([this] { justify(); });
        supplier.setEnabled(!fixed);
        orderNo.setEnabled(!fixed);
        if (!fixed) {
            supplier.searchedBy([this] { pickByMaterial(); }, "Select a Vendor by Material");
            // The box itself is read-only, so this search is how the user puts an order in it.
            orderNo.searchedBy([this] { pickOrder(); }, "Select an Order").keepButtonsEnabled();
        }
        all.setVisible(!fixed);
        comments.spellChecked();
        layOut(Column{
            Fields{code, Row{supplier, all}, orderNo, date, raisedBy},
            comments,
            Buttons{save, Stretch{}, quit},
        });
        if (!isAdding())
            comments.focus();
        else if (fixed)
            save.focus();
        else
            supplier.focus();
    }

private:
    bool isAdding() const { return act_ == Act::add; }

    // Called while the code field is being built, so act_ and returnNote_ have to stay declared
    // above that field. The same goes for saveCaption() and the save button.
    QString numberLabel() const
    {
        return isAdding() ? "Receipt / Return No." : returnNote_ ? "Return No." : "Receipt No.";
    }
    QString saveCaption() const
    {
        return isAdding()    ? "Save Receipt / Return Note & Enter Items"
               : returnNote_ ? "Save Changes To Return Note"
                             : "Save Changes To Receipt Note";
    }

    // Numbers are held as ten characters of text, so 123 becomes seven blanks and then 123.
    // store() calls this again so that the checks see the aligned number even if no field was left
    // first.
    void justify() { note_.code = Text<10>::rightJustified(note_.code.str()); }

    void pickByMaterial()
    {
        if (const auto picked = vendors::pickVendorByMaterial(context_, note_.supplier); picked && !picked->isBlank())
            supplier.enter(*picked);
    }

    /// The register opens as a picker only when given something to start on, so an empty box passes a code that
    /// no vendor has.
    void pickAny()
    {
        const QString startAt = note_.supplier.isBlank() ? QString(99, '-') : note_.supplier.str();
        if (const auto picked = vendors::pickVendor(context_, startAt); picked && !picked->isBlank())
            supplier.enter(*picked);
    }

    void pickOrder()
    {
        // The orders are looked up by vendor, so one is needed first. After picking a vendor here
        // the user has to ask for the order again.
        if (note_.supplier.isBlank()) {
            warn("You must specify a supplier before trying to select an Order No.");
            pickAny();
            return;
        }
        std::vector<Stored<Order>> orders =
            db_[BVTORDR].by(tags::BVTORDR5).under(note_.supplier, note_.oType).toVector();
        if (orders.empty()) {
            warn("No Orders from [" + note_.supplier.str() + "] located");
            supplier.focus();
            return;
        }
        // selOrder() opens on the last row, so this puts the user on the highest number in text
        // order; the stable sort keeps orders with equal numbers as the index gave them.
        std::ranges::stable_sort(orders, {}, [](const Order& order) { return order.orderNo.str(); });
        if (const auto picked = selOrder(context_, std::move(orders))) {
            // store() saves against order_ while the box shows orderShown_, so the two are set
            // together. Quitting the picker changes neither.
            order_ = picked;
            orderShown_ = picked->orderNo;
        }
    }

    void store()
    {
        justify();
        // A stored note's number and order are fixed, so the dates are what is left to check.
        if (!isAdding()) {
            if (!passes(dateChecks(note_)))
                return;
            if (const auto saved = saveReceipt(db_, {loaded_, note_}))
                finish(*saved);
            else
                warn("The Receipt/Return Note has been deleted - probably by someone else, while you were working.");
            return;
        }
        if (!passes(numberChecks(db_, note_)))
            return;
        // Opens the picker but does not go on to save: the user presses Save again once an order
        // is chosen.
        if (!order_) {
            warn("You must complete the 'Order No.'");
            pickOrder();
            return;
        }
        if (!passes(dateChecks(note_)))
            return;
        const auto added = addReceipt(db_, note_, *order_);
        // The number may have been taken since it was proposed. The next one offered replaces it
        // in the field and the form stays open, so the user can look at it and save again.
        if (const auto* taken = std::get_if<orders::NumberTaken>(&added)) {
            warn(taken->text);
            note_.code = taken->next;
            code.focus();
            return;
        }
        finish(std::get<Stored<Receipt>>(added));
    }

    Context& context_;
    Database& db_;
    Act act_;
    bool returnNote_;
    Stored<Receipt> loaded_;
    Receipt note_;
    std::optional<Stored<Order>> order_;
    // Gives the order box a text to bind to even while order_ is empty.
    Text<24> orderShown_;

    TextField code{numberLabel(), note_.code, upperCase | rightJustified | digitsOnly};
    TextField supplier{"Supplier", note_.supplier, upperCase};
    Button all{"All", [this] { pickAny(); }};
    TextField orderNo{"Order No.", orderShown_, readOnly};
    DateField date{"Date", note_.date};
    DropDown raisedBy{"Raised By", note_.raisedBy, userChoices(db_), upperCase | typable};
    MemoField comments{"Comments", note_.comments, plainStyle, 4};
    SaveButton save{saveCaption(), [this] { store(); }, 'S'};
    QuitButton quit;
};

// Picker over orders that the caller has already looked up and sorted; it shows them in the order
// given and does not query the database.
class SelOrder : public FormFor<Stored<Order>> {
public:
    SelOrder(Context& context, std::vector<Stored<Order>> orders)
        : FormFor(context, "SelOrder", "Select Materials/Plant Order")
    {
        grid.column("Order No.", [](const Order& order) { return QString(order.orderNo.str()).remove(' '); }).width(20);
        grid.column("Job/Project", &Order::projectNo);
        grid.column("Raised By", &Order::raisedBy);
        grid.column("Date Raised", &Order::date);
        grid.column("Date Required", &Order::dateReqd);
        grid.column("Supplier", &Order::supplier).width(10);
        grid.onChoose([this] { choose(); });
        grid.show(std::move(orders));
        grid.last();
        layOut(Column{grid, Buttons{Stretch{}, select, quit}});
        grid.focus();
    }

private:
    void choose()
    {
        // With no current row nothing happens and the form stays open.
        if (const auto order = grid.current())
            finish(*order);
    }

    Grid<Stored<Order>> grid{"Orders"};
    Button select{"Select Order", [this] { choose(); }, {.key = 'S'}};
    QuitButton quit;
};

} // namespace

std::optional<Stored<Receipt>> runAddReceipt(Context& context, const Text<3>& oType,
                                             const std::optional<Stored<Order>>& order)
{
    Database& db = context.db();
    // The number is a proposal that the user may overtype. Without an order the vendor starts
    // blank, for the user to fill in.
    Stored<Receipt> note{Receipt{.code = proposeReceiptNo(db),
                                 .raisedBy = context.user.nameRef,
                                 .date = context.today(),
                                 .supplier = order ? order->supplier : Text<10>(),
                                 .oType = oType}};
    return ReceiptForm(context, Act::add, note, order).ask();
}

std::optional<Stored<Receipt>> runEditReceipt(Context& context, const Stored<Receipt>& note)
{
    // The order is looked up so that the form can show its number; saving a changed note does not
    // use it.
    return ReceiptForm(context, Act::edit, note, orderOf(context.db(), note)).ask();
}

std::optional<Stored<Order>> selOrder(Context& context, std::vector<Stored<Order>> orders)
{
    return SelOrder(context, std::move(orders)).ask();
}

} // namespace borvantis::goodsin
