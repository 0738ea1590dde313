/*
 * Shows the exchanges of one order item in a list, from which they are added, edited, deleted,
 * ticked as invoiced and printed. Adding and editing open one shared form on a working copy of the
 * record; its Save passes the checks, calls the rule that writes, and finishes with the stored
 * row. The list leaves reading and writing to the exchange rules and reads its rows again after
 * printing. Printing hands the shared print dialog two callbacks, one for the number of copies and
 * one that lays out each copy.
 */
#include "goodsin/forms/exchanges.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/forms/user_choices.h"
#include "goodsin/layouts/exchange_documents.h"
#include "goodsin/rules/exchanges.h"
#include "orders/forms/document_print.h"
#include "orders/forms/priced_line.h"
#include "platform/forms/child_list.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "users/forms/sel_user.h"

namespace borvantis::goodsin {
namespace {

enum class Act { add, edit };

/// The add and the edit form of an exchange, which differ only in what they start from and what Save writes.
class ExchangeForm : public FormFor<Stored<Exchange>> {
public:
    ExchangeForm(Context& context, Act act, const Stored<Exchange>& loaded)
        : FormFor(context, act == Act::add ? "AddExchange" : "EditExchange",
                  act == Act::add ? "Add Exchange" : "Edit Exchange"),
          context_(context),
          db_(context.db()),
          act_(act),
          loaded_(loaded),
          exchange_(loaded)
    {
        edits(exchange_);
        // "To Be Priced" leaves the total alone: a fixed price must not turn into price times quantity.
        priced.total.setBold();
        // What the vendor is called on to supply and charge stands out from the particulars around it.
        for (Control* marked :
             std::initializer_list<Control*>{&orderNo, &oType, &itemNo, &exchNo, &priced.qty, &description,
                                             &priced.price, &priced.fixedPrice, &toBePriced, &priced.total, &invoiced})
            marked->setBoldLabel();
        contact.searchedBy([this] { pickSiteContact(); }, "Select a User");
        description.spellChecked();
        comments.spellChecked();
        layOut(Column{
            Row{Fields{orderNo, oType}, Fields{itemNo, exchNo}},
            description,
            Row{Fields{priced.qty, priced.price, priced.fixedPrice, toBePriced, priced.total},
                Fields{required, contact, contactNo, raisedBy, raisedDt, invoiced}},
            Row{Column{comments}, Column{delInstr}},
            Buttons{save, Stretch{}, quit},
        });
        // Typing starts at the description, since the order and exchange numbers above it are only
        // shown.
        description.focus();
    }

private:
    void pickSiteContact()
    {
        // The name and the number are replaced together, so that they belong to the same person;
        // when nobody is picked, both stay as they were. The present contact is passed along to
        // the selection.
        if (const auto picked = users::selUser(context_, {.siteContact = exchange_.contact.trimmed()})) {
            contact.enter(picked->fullName);
            exchange_.contactNo = picked->contactNo;
        }
    }

    void store()
    {
        // A failed check returns without finish(), so the form stays open with what was typed.
        if (!passes(exchangeChecks(exchange_)))
            return;
        if (act_ == Act::add) {
            finish(raiseExchange(db_, exchange_));
            return;
        }
        // The record as it was opened goes along with the edited one. If no row comes back, the
        // user is warned and finish() is not called, so the entries are still there to be read or
        // copied.
        if (const auto saved = saveExchange(db_, {loaded_, exchange_}))
            finish(*saved);
        else
            warn("Exchange No. " + loaded_.exchNo.str() +
                 " has been deleted - probably by someone else, while you were working. Nothing has been saved.");
    }

    Context& context_;
    Database& db_;
    Act act_;
    // Stays as it was when the form opened, for saveExchange() to set against the edited copy.
    Stored<Exchange> loaded_;
    // The fields below are bound to the members of this copy, so it has to be declared before
    // them, as db_ must be for the user choices and act_ for the caption of the Save button.
    // Members are constructed in the order of their declaration, not in that of the constructor's
    // list.
    Exchange exchange_;

    Shown orderNo{"Order No.", exchange_.orderNo, boldText};
    Shown oType{"Order Type", exchange_.oType, boldText};
    Shown itemNo{"Item No.", exchange_.itemNo, boldText};
    Shown exchNo{"Exchange No.", exchange_.exchNo, boldText};
    orders::PricedLineFields priced{{exchange_.qty, exchange_.unitCost, exchange_.fixedPrice, exchange_.totalCost}};
    TickField toBePriced{"To Be Priced", exchange_.tbp};
    MemoField description{"Description", exchange_.descrip, plainStyle, 4};
    DateField required{"Date Required", exchange_.required};
    TextField contact{"Site Contact", exchange_.contact};
    TextField contactNo{"Site Tel./Mobile No.", exchange_.contactNo, upperCase};
    DropDown raisedBy{"RaisedBy", exchange_.raisedBy, userChoices(db_), upperCase | typable};
    DateField raisedDt{"Date Raised", exchange_.raisedDt};
    // The invoiced mark is held in the record's flag, which also fills the "Inv'd" column of the
    // list and decides its row colour.
    TickField invoiced{"Invoiced", exchange_.flag};
    MemoField comments{"Comments", exchange_.comments, plainStyle, 3};
    MemoField delInstr{"Delivery Instructions", exchange_.delInstr, plainStyle, 3};
    SaveButton save{act_ == Act::add ? "Save Exchange Item & Return" : "Save Changes & Return", [this] { store(); },
                    'R'};
    QuitButton quit;
};

class ExchangeList : public Form {
public:
    ExchangeList(Context& context, const Stored<Order>& order, const Stored<OrderItem>& item)
        : Form(context, "OdExchanges", "Exchanges"), context_(context), db_(context.db()), order_(order), item_(item)
    {
        auto& grid = exchanges.grid;
        // A tick made in the grid is passed on for writing at once, without opening the edit form.
        grid.column("Inv'd", &Exchange::flag)
            .withoutRowColour()
            .onEdit([this](const Stored<Exchange>& row, bool ticked) { markInvoiced(db_, row, ticked); });
        grid.column("No.", &Exchange::exchNo);
        grid.column("Raised", &Exchange::raisedDt);
        grid.column("By", &Exchange::raisedBy);
        grid.column("Site Contact", &Exchange::contact);
        grid.column("Contact No", &Exchange::contactNo);
        // The list shows the first 254 characters at most; the edit form works on the whole text.
        grid.column("Description",
                    [](const Exchange& exchange) { return Cell::wrapped(exchange.descrip.str().left(254)); })
            .width(24)
            .styled(fullWidth);
        grid.column("Qty", &Exchange::qty);
        grid.column("Required", &Exchange::required);
        grid.column("Unit Cost", &Exchange::unitCost);
        grid.column("Total Cost", &Exchange::totalCost);
        grid.colourRows([](const Exchange& exchange) { return QColor(rgbOf(odExchangeColor(exchange.flag))); });
        grid.setRowLines(3);
        // The rows have to be read before the grid can go to its last one. Starting there also
        // means that Add, used straight after opening, takes the last exchange as the one to
        // follow.
        exchanges.reload();
        grid.last();
        fillScreen();
        layOut(Column{grid, Buttons{add, editButton, remove, printOrder, printSummary, Stretch{}, close}});
        grid.focus();
    }

private:
    void addExchange()
    {
        // Taken before add() starts, so that the new exchange follows the row the user stood on,
        // whatever happens to the grid meanwhile. In an empty list there is no such row, and an
        // empty optional is passed instead.
        const auto after = exchanges.current();
        exchanges.add([&] {
            return runAddExchange(context_, order_, item_,
                                  after ? std::optional<Exchange>(*after) : std::optional<Exchange>());
        });
        exchanges.grid.focus();
    }

    void edit()
    {
        exchanges.edit([this](const Stored<Exchange>& exchange) { return runEditExchange(context_, exchange); });
        exchanges.grid.focus();
    }

    void deleteCurrent()
    {
        // No question: an exchange is called off again as easily as it was raised.
        exchanges.remove([this](const Stored<Exchange>& exchange) { return deleteExchange(db_, exchange); });
        exchanges.grid.focus();
    }

    void print(bool summary)
    {
        // The summary covers the whole order and needs no current row. The exchange order needs
        // one, so in an empty list that button prints nothing.
        if (summary)
            prnExchangeSummary(context_, order_);
        else if (const auto exchange = exchanges.current())
            prnExchange(context_, *exchange);
        // Read again after printing, as the rows may have changed in the meantime.
        exchanges.reload();
        exchanges.grid.focus();
    }

    Context& context_;
    Database& db_;
    Stored<Order> order_;
    Stored<OrderItem> item_;

    // The query runs again at each reload and is limited to this order item, whereas the summary
    // is printed for the order.
    ChildList<Exchange> exchanges{"Exchanges", [this] { return exchangesOf(db_, item_); }};
    SaveButton add{"Add Exchange", [this] { addExchange(); }, 'A'};
    Button editButton{"Edit Exchange", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button remove{"Delete Exchange", [this] { deleteCurrent(); }, {.key = 'D', .icon = "delete"}};
    Button printOrder{"Print Exchange Order", [this] { print(false); }, {.key = 'P', .icon = "preview"}};
    Button printSummary{"Print Exchange Summary", [this] { print(true); }, {.key = 'S', .icon = "preview"}};
    QuitButton close{{}, "Close"};
};

/// Three copies where the order's type keeps an accounts copy, else two; asked at each print, since the type may
/// change or go meanwhile.
int exchangeCopies(const Database& db, const Text<3>& oType)
{
    const auto type = db[BVTOTYP].by(tags::BVTOTYP1).find(oType);
    return type && type->flag ? 3 : 2;
}

} // namespace

void runExchanges(Context& context, const Stored<Order>& order, const Stored<OrderItem>& item)
{
    ExchangeList(context, order, item).run();
}

std::optional<Stored<Exchange>> runAddExchange(Context& context, const Order& order, const OrderItem& item,
                                               const std::optional<Exchange>& after)
{
    // Wrapped as a stored row only because the form takes one: nothing is in the table yet. When
    // adding, store() passes on the edited copy alone and leaves loaded_ unused, so this row's
    // place in the table is not relied on.
    const Stored<Exchange> fresh{newExchange(context.db(), order, item, after, context.user.nameRef, context.today())};
    return ExchangeForm(context, Act::add, fresh).ask();
}

std::optional<Stored<Exchange>> runEditExchange(Context& context, const Stored<Exchange>& exchange)
{
    return ExchangeForm(context, Act::edit, exchange).ask();
}

// The exchange is copied into the layout callback, so each copy is laid out from the same record
// even if the row changes while the dialog is open. The context and the database are held by
// reference and must outlive the dialog. The date is asked for as each copy is laid out.
void prnExchange(Context& context, const Exchange& exchange)
{
    Database& db = context.db();
    printDocumentDialog(context,
                        {.name = "PrnExchange",
                         .caption = "Exchange Print Options",
                         .defaultCopies = [&db, oType = exchange.oType] { return exchangeCopies(db, oType); },
                         .layout = [&context, &db, exchange](
                                       int copyNo) { return exchangeOrder(db, exchange, copyNo, context.today()); }});
}

// Only the order's type and code are kept for the callbacks, not its exchanges; exchangeSummary()
// is given the database and that key for each copy.
void prnExchangeSummary(Context& context, const Order& order)
{
    Database& db = context.db();
    printDocumentDialog(
        context, {.name = "PrnExchangeSummary",
                  .caption = "Exchange Summary Print Options",
                  .defaultCopies = [&db, oType = order.oType] { return exchangeCopies(db, oType); },
                  .layout = [&context, &db, oType = order.oType, code = order.code](
                                int copyNo) { return exchangeSummary(db, oType, code, copyNo, context.today()); }});
}

} // namespace borvantis::goodsin
