/*
 * Lists, adds, edits and deletes the invoices of one order, choosing columns and fields by the
 * shape that invoiceShapeOf gives for the order's type. The list opens the entry form through
 * runAddInvoice and runEditInvoice; that form writes to the database itself and hands back the
 * stored record. For a material order both forms rely on one convention: the invoice's value is
 * held as text in ticketNo and its balance in exchangeNo. The list works out its balances afresh
 * on each load from the order's current total and does not read the one in exchangeNo.
 */
#include "goodsin/forms/invoices.h"

#include "common/context.h"
#include "goodsin/rules/invoices.h"
#include "platform/forms/child_list.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::goodsin {
namespace {

enum class Act { add, edit };

/// How the amounts of a material invoice are shown: as they are typed and held, without thousands separators.
QString money(const Decimal& amount)
{
    return amount.rounded(2).toText(2);
}

// Takes out inner blanks as well as outer ones, so "AB 12 / 3" becomes "AB12/3". The copy is
// needed because remove() changes the string it is called on.
QString withoutBlanks(const QString& text)
{
    return QString(text).remove(' ');
}

const QColor overInvoiced{255, 0, 0};

/// The add and the edit form of an invoice, for every shape of order: each field is shown where the order's type
/// records it. Hidden fields keep what they were given and are stored with it.
class InvoiceForm : public FormFor<Stored<OrderInvoice>> {
public:
    // The base class is built before the members, so its arguments use the parameters act and
    // order rather than adding() or shape_.
    InvoiceForm(Context& context, Act act, const Stored<Order>& order, const Stored<OrderInvoice>& loaded)
        : FormFor(context, formName(act, order), act == Act::add ? "Add Order Invoice" : "Edit Order Invoice"),
          context_(context),
          db_(context.db()),
          act_(act),
          shape_(invoiceShapeOf(order.oType)),
          order_(order),
          loaded_(loaded),
          invoice_(loaded)
    {
        edits(invoice_);
        if (material()) {
            // The order's value as it stands now, which its items may have changed since the list was opened.
            const auto fresh = db_[BVTORDR].by(tags::BVTORDR4).find(order.oType, order.code);
            // Falls back on the total passed in when the order can no longer be found.
            orderValue_ = fresh ? fresh->netTotal : order.netTotal;
            // balanceNow() takes value_ off separately, so when editing, the stored invoice is
            // passed along to keep its amount from being counted twice.
            invoicedSoFar_ =
                invoicedToDate(db_, order, adding() ? std::nullopt : std::optional<Stored<OrderInvoice>>(loaded));
            value_ = adding() ? Decimal() : amountIn(loaded.ticketNo.str());
            // The colour follows balanceNow(): an order of 1000.00 with 400.00 invoiced to date
            // and 700.00 on this invoice leaves -100.00, shown in red, while zero or more is blue.
            balance.inkedBy([this] { return balanceNow().isNegative() ? overInvoiced : QColor(0, 0, 255); });
        }
        value.setWidth(13); // as wide as the figures beside it, which may carry a minus sign
        const bool moneyShown = material();
        for (Control* figure : std::initializer_list<Control*>{&orderValue, &invoicedSoFar, &value, &balance})
            figure->setVisible(moneyShown);
        item.setVisible(hasItem(shape_));
        item.setReadOnly(!adding());
        if (adding())
            item.searchedBy([this] { pickItem(); }, "Select an Order Item");
        // Item numbers are three characters with leading zeros, so a typed 7 becomes 007.
        item.onLeave([this] { invoice_.orderItem = Text<3>::zeroPadded(invoice_.orderItem.trimmed()); });
        end.setVisible(hasEndDate(shape_));
        final.setVisible(shape_ != InvoiceShape::byDate);
        ticketNo.setVisible(hasTickets(shape_));
        exchangeNo.setVisible(hasTickets(shape_));
        comments.spellChecked("Comments");
        layOut(Column{
            Fields{orderNo, item, start, end, invoiceNo, orderValue, invoicedSoFar, value, balance, final, ticketNo,
                   exchangeNo},
            comments,
            Buttons{save, Stretch{}, quit},
        });
        // The date of a stored material invoice is read-only, so typing starts at the value. The
        // cast gives both branches of the conditional one type, since item and start are of
        // different classes.
        if (fixed())
            value.focus();
        else
            (hasItem(shape_) && adding() ? static_cast<Control&>(item) : start).focus();
    }

private:
    static QString formName(Act act, const Order& order)
    {
        // Runs while the base class is being built, when shape_ has no value yet; hence the
        // function is static and works the shape out from the order again.
        if (invoiceShapeOf(order.oType) == InvoiceShape::material)
            return act == Act::add ? "AddMatlOrderInvoice" : "EditMatlOrderInvoice";
        return act == Act::add ? "AddOrderInvoice" : "EditOrderInvoice";
    }

    bool adding() const { return act_ == Act::add; }
    bool material() const { return shape_ == InvoiceShape::material; }

    /// A material invoice's date and number are its identity once stored, so its edit form only shows them.
    bool fixed() const { return material() && !adding(); }

    // Reads value_, which the value field edits, so the figure takes in what has been typed. Below
    // zero means the order is over-invoiced.
    Decimal balanceNow() const { return orderValue_ - invoicedSoFar_ - value_; }

    void pickItem()
    {
        if (const auto picked = selOrderItem(context_, order_))
            invoice_.orderItem = *picked;
        item.focus();
    }

    // Closes the form with the stored record when all goes well; a failed check or a failed save
    // leaves it open with the user's entries.
    void store()
    {
        if (!passes(invoiceChecks(invoice_, adding())))
            return;
        if (material()) {
            // Has to come before the save below, which takes invoice_ as a whole: the typed value
            // and the balance live outside it until here. The balance is that of the moment of
            // saving.
            invoice_.ticketNo = Text<15>(amountText(value_, "This Invoice Value"));
            invoice_.exchangeNo = Text<30>(amountText(balanceNow(), "Balance"));
        }
        if (adding()) {
            finish(addInvoice(db_, order_, invoice_));
            return;
        }
        // Both the record as loaded and the record as edited are passed, and an empty result is
        // taken to mean that the stored one is gone.
        if (const auto saved = saveInvoice(db_, {loaded_, invoice_}))
            finish(*saved);
        else
            warn(material() ? "The invoice seems to have been deleted"
                            : "This Invoice has been deleted by another user");
    }

    Context& context_;
    Database& db_;
    Act act_;
    InvoiceShape shape_;
    Stored<Order> order_;
    Stored<OrderInvoice> loaded_;
    // The fields below bind to this record and read act_ and shape_ while they are built, so these
    // members have to stay declared above them.
    OrderInvoice invoice_;
    Decimal orderValue_;
    Decimal invoicedSoFar_;
    Decimal value_;

    Shown orderNo{"Order No.", [this] { return withoutBlanks(order_.orderNo.str()); }, plainStyle, 24};
    TextField item{"Order Item No.", invoice_.orderItem, upperCase};
    DateField start{hasItem(shape_) ? "Start Date" : "Invoice Date", invoice_.startDate,
                    fixed() ? readOnly | noCalendarButton : plainStyle};
    DateField end{"End Date", invoice_.endDate};
    TextField invoiceNo{"Invoice No.", invoice_.invoiceNo, fixed() ? upperCase | readOnly : upperCase};
    Shown orderValue{"Order Value", [this] { return money(orderValue_); }, rightAligned, 13};
    Shown invoicedSoFar{"Invoiced To Date", [this] { return money(invoicedSoFar_); }, rightAligned, 13};
    AmountField value{"This Invoice Value", value_, "999999999.99"};
    Shown balance{"Balance", [this] { return money(balanceNow()); }, boldText | rightAligned, 13};
    TickField final{"Final", invoice_.final};
    TextField ticketNo{"Ticket No.", invoice_.ticketNo, upperCase};
    TextField exchangeNo{"Exchange No.", invoice_.exchangeNo, upperCase};
    MemoField comments{"Comments (Value of invoice for example)", invoice_.comments, plainStyle, 4};
    SaveButton save{adding() || material() ? "Save Invoice" : "Save Changes", [this] { store(); }, 'S'};
    QuitButton quit;
};

// Picker over the items of one order; it answers with the item number alone, which is what an
// invoice records.
class SelOrderItem : public FormFor<Text<3>> {
public:
    SelOrderItem(Context& context, const Order& order) : FormFor(context, "SelOrderItem", "Select Order Item")
    {
        grid.column("Item", &OrderItem::itemNo);
        grid.column("Quantity", &OrderItem::qty);
        grid.column("Description", &OrderItem::descrip).width(50).styled(fullWidth);
        grid.setRowLines(3);
        grid.onChoose([this] { choose(); });
        grid.show(context.db()[BVTODET].by(tags::BVTODET1).under(order.oType, order.code));
        layOut(Column{grid, Buttons{Stretch{}, select, quit}});
        grid.focus();
    }

private:
    void choose()
    {
        // With no current row, as for an order without items, nothing happens and the form stays
        // open.
        if (const auto item = grid.current())
            finish(item->itemNo);
    }

    Grid<Stored<OrderItem>> grid{"Items"};
    Button select{"Select", [this] { choose(); }, {.key = 'S'}};
    QuitButton quit;
};

// A reload runs rows(), which fills balances_ as a side effect; the balance column and the row
// colours then look their figures up there. shown_ feeds the comments box with the current row's
// text.
class InvoiceList : public Form {
public:
    InvoiceList(Context& context, const Stored<Order>& order)
        : Form(context, "OrderInvoices", "Invoices"),
          context_(context),
          db_(context.db()),
          order_(order),
          shape_(invoiceShapeOf(order.oType))
    {
        addColumns();
        // Assigns into shown_, as the comments box is bound to its text; an empty list gives a
        // blank record and so clears the box. Set before the first reload() so that a row change
        // during it is caught.
        invoices.grid.onRowChange([this] { shown_ = invoices.current().value_or(Stored<OrderInvoice>{}); });
        comments.setReadOnly();
        invoices.reload();
        layOut(Column{invoices.grid, comments, Buttons{add, editButton, remove, Stretch{}, quit}});
        invoices.grid.focus();
    }

private:
    bool material() const { return shape_ == InvoiceShape::material; }

    void addColumns()
    {
        auto& grid = invoices.grid;
        grid.column("Invoice No", &OrderInvoice::invoiceNo);
        grid.column(hasItem(shape_) ? "Start Date" : "Invoice Date", &OrderInvoice::startDate);
        if (hasEndDate(shape_))
            grid.column("End Date", &OrderInvoice::endDate);
        if (hasItem(shape_))
            grid.column("Order Item", &OrderInvoice::orderItem);
        if (shape_ != InvoiceShape::byDate)
            grid.column("Final", &OrderInvoice::final);
        // For this shape the two fields are listed as ticket and exchange numbers; for a material
        // order ticketNo is an amount and gets a value column below instead.
        if (shape_ == InvoiceShape::byDate) {
            grid.column("Ticket No", &OrderInvoice::ticketNo);
            grid.column("Exchange No.", &OrderInvoice::exchangeNo);
        }
        if (material()) {
            grid.column("Invoice Value",
                        [](const OrderInvoice& invoice) { return Number<12, 2>(amountIn(invoice.ticketNo.str())); });
            grid.column("Balance", [this](const Stored<OrderInvoice>& invoice) { return balanceOf(invoice); });
            grid.colourRows([this](const Stored<OrderInvoice>& invoice) {
                return balanceOf(invoice).isNegative() ? overInvoiced : QColor();
            });
        }
    }

    /// The order's invoices; for a material order, each with the balance left after it and those listed before.
    Rows<OrderInvoice> rows()
    {
        // The balances are rebuilt on each load, since adding, changing or deleting an invoice
        // shifts those after it. With an order of 1000.00 and invoices of 300.00, 500.00 and
        // 400.00 they are 700.00, 200.00 and -200.00, and the third row shows red.
        const auto listed = invoicesOf(db_, order_);
        if (material()) {
            // The order's value as it stands now: its items may have changed since the invoices were entered.
            const auto order = db_[BVTORDR].by(tags::BVTORDR4).find(order_.oType, order_.code);
            const auto invoices = listed.toVector();
            // An order that can no longer be found counts as worth nothing, so the balances then
            // run down from zero.
            const auto balances = runningBalances(order ? Decimal(order->netTotal) : Decimal(), invoices);
            balances_.clear();
            // Keyed by row number because the columns are handed a record, not its position in the
            // list.
            for (std::size_t at = 0; at < invoices.size(); ++at)
                balances_[invoices[at].rowNumber] = balances[at];
        }
        return listed;
    }

    Number<12, 2> balanceOf(const Stored<OrderInvoice>& invoice) const
    {
        // A row the last load did not cover gives zero, which is not negative and so is not
        // coloured.
        const auto found = balances_.find(invoice.rowNumber);
        return found == balances_.end() ? Number<12, 2>() : Number<12, 2>(found->second);
    }

    void addInvoice()
    {
        // Read before the form opens, so that the new invoice starts from the row the user stood
        // on; with an empty list nothing is passed.
        const auto after = invoices.current();
        invoices.add([&] {
            return runAddInvoice(context_, order_,
                                 after ? std::optional<OrderInvoice>(*after) : std::optional<OrderInvoice>());
        });
        invoices.grid.focus();
    }

    void edit()
    {
        invoices.edit(
            [this](const Stored<OrderInvoice>& invoice) { return runEditInvoice(context_, order_, invoice); });
        invoices.grid.focus();
    }

    void deleteCurrent()
    {
        invoices.remove([this](const Stored<OrderInvoice>& invoice) {
            if (!confirm("Are You Sure", "Delete Order Invoice", MessageIcon::exclamation, Answer::no))
                return false;
            deleteInvoice(db_, invoice);
            // One that another workstation deleted first is gone too, which is what the user asked for.
            warn("Order Invoice Deleted", "Done");
            return true;
        });
        invoices.grid.focus();
    }

    Context& context_;
    Database& db_;
    Stored<Order> order_;
    InvoiceShape shape_;
    // Stays empty unless the order is a material one.
    std::map<RowNumber, Decimal> balances_;
    Stored<OrderInvoice> shown_;

    ChildList<OrderInvoice> invoices{"Invoices", [this] { return rows(); }};
    MemoField comments{"Comments", shown_.comments, readOnly, 3};
    Button add{"Add Invoice", [this] { addInvoice(); }, {.key = 'A', .icon = "add"}};
    Button editButton{"Edit Invoice", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button remove{"Delete", [this] { deleteCurrent(); }, {.key = 'D', .icon = "delete"}};
    QuitButton quit;
};

} // namespace

void runOrderInvoices(Context& context, const Stored<Order>& order)
{
    InvoiceList(context, order).run();
}

std::optional<Stored<OrderInvoice>> runAddInvoice(Context& context, const Stored<Order>& order,
                                                  const std::optional<OrderInvoice>& after)
{
    // Nothing is stored yet: the record is wrapped because the form takes a Stored one, and the
    // form's store() does the writing.
    const Stored<OrderInvoice> fresh{newInvoice(order, after, context.today())};
    return InvoiceForm(context, Act::add, order, fresh).ask();
}

std::optional<Stored<OrderInvoice>> runEditInvoice(Context& context, const Stored<Order>& order,
                                                   const Stored<OrderInvoice>& invoice)
{
    return InvoiceForm(context, Act::edit, order, invoice).ask();
}

std::optional<Text<3>> selOrderItem(Context& context, const Order& order)
{
    return SelOrderItem(context, order).ask();
}

} // namespace borvantis::goodsin
