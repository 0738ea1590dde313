/*
 * Offers the suppliers of a trade in two ways: a list for one trade picked beforehand, and a
 * screen that shows the cost codes beside the suppliers of the current one. Both pickers get their
 * card lookup from cardsOn and their ratings from an HsRatings tied to their own grid. A choice
 * goes through chooseFrom, and the functions at the end pass on what ask() gives.
 */
#include "suppliers/forms/supplier_pickers.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/forms/print_output.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/hs_ratings.h"
#include "suppliers/forms/party_picker.h"
#include "suppliers/forms/party_register.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/layouts/supplier_lists.h"
#include "suppliers/rules/supplier_trades.h"

namespace borvantis::suppliers {
namespace {

/// Both pickers show the card as it stands today, and refuse a red card without a word.
auto cardsOn(Date today)
{
    // The date is captured by value, so a picker left open past midnight goes on judging the cards
    // by the day it was opened.
    return [today](const TableFolder& db, const Text<10>& code) { return supplierRedCard(db, code, today); };
}

// Supplies the card lookup and leaves the grid to the derived class. The constructor is protected,
// so it cannot be created by itself.
class TradePicker : public PartyPicker<Supplier> {
protected:
    TradePicker(Context& context, const QString& name, const QString& caption)
        : PartyPicker(context, name, caption, cardsOn(context.today()))
    {}
};

class SelSupplier : public TradePicker {
public:
    SelSupplier(Context& context, const Code& trade, std::vector<Stored<Supplier>> suppliers)
        : TradePicker(context, "SelSupplier",
                      "Approved Suppliers with Trade/Skill : " + trade.str() + " - " +
                          getCostCodeDesc(context.db(), trade).trimmed())
    {
        // The lambda is copied into the three date columns below. It holds only the picker's own
        // pointer, which stays good as long as the grid that belongs to it.
        const auto dateOf = [this](Date date) { return date.toText(context_.project.dateOrder); };
        grid.column("Ref. Code", &Supplier::code).width(10);
        grid.column("Description", &Supplier::desc).width(44);
        grid.column("Tax/CIS", [dateOf](const Supplier& row) { return dateOf(row.taxExp); }).width(10);
        grid.column("Insurance", [dateOf](const Supplier& row) { return dateOf(row.insurExp); }).width(10);
        // The approval date is held in taxSeenDt, which is a different thing from the expiry date
        // taxExp shown under Tax/CIS.
        grid.column("Approved", [dateOf](const Supplier& row) { return dateOf(row.taxSeenDt); }).width(10);
        grid.column("Carded", [this](const Supplier& row) { return cardOf(row); }).width(4);
        grid.column("H & S", [this](const Supplier& row) { return hsRatings_.of(row); }).width(4);
        // The names repeat the column headings set above, so a heading that is renamed must be
        // renamed here as well.
        grid.onChoose([this] { chooseFrom(grid); }, {"Ref. Code", "Description", "Tax/CIS", "Insurance", "Approved"});
        grid.setRowsWanted(12);
        // The list is moved into the grid here, so the argument must not be read after this line.
        grid.show(std::move(suppliers));
        layOut(Column{grid, Buttons{select_, quit_}});
    }

    // Public because selSupplier() places it on the starting row before asking. It must stay above
    // hsRatings_, which is constructed with it.
    Grid<Stored<Supplier>> grid{"Suppliers"};

private:
    HsRatings hsRatings_{db_, grid};
    Button select_{"Select Supplier", [this] { chooseFrom(grid); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

class SelSupplierByTrade : public PartiesByCodePicker<Supplier, CostCode> {
public:
    explicit SelSupplierByTrade(Context& context)
        : PartiesByCodePicker(context, "SelSupplierByTrade", "Select Supplier By Trade/Skill", cardsOn(context.today()),
                              context.db()[BVTCCOD].by(&CostCode::code), "Cost Codes", "Supplier",
                              "Find (by Cost Code)")
    {
        codes.column("Cost Code", &CostCode::code);
        codes.column("Description", &CostCode::descrip).width(17);
        codes.onRowChange([this] { listSuppliers(); });
        codes.setRowsWanted(14);
        codes.keepWidth();
        codes.show(codes_);
        setUpSuppliers();
        onKey(QKeyCombination(Qt::AltModifier, Qt::Key_F), [this] { find_.focus(); });
        fillScreen();
        layOut(Column{
            Row{Column{Item("Cost Code", headingText), codes, find_}, Column{Item("Suppliers", headingText), parties}},
            Buttons{first_, last_, preview_, Stretch{}, select_, quit_},
        });
    }

private:
    // The status picture reads the approval date, while the row colour reads the approver's name
    // and whether the competency form was sent. A row with a name but no date therefore gets a
    // cross, whatever its colour.
    void setUpSuppliers()
    {
        parties
            .column("Status",
                    [](const Supplier& row) { return Cell::picture(row.taxSeenDt.isEmpty() ? "cross" : "tick", ""); })
            .width(3);
        parties.column("Card", [this](const Supplier& row) { return cardOf(row); }).width(3);
        parties.column("H & S Rating", [this](const Supplier& row) { return hsRatings_.of(row); }).width(4);
        parties.column("Description", &Supplier::desc).width(18);
        parties.column("Telephone", &Supplier::tfNo).width(12);
        parties.column("Contact", &Supplier::contact).width(11);
        parties.column("Post Town", [](const Supplier& row) { return lastLineBarOne(row.invAddress.str()); }).width(9);
        parties.column("Position", &Supplier::contPos).width(8);
        parties.column("Mobile", &Supplier::mobNo).width(12);
        parties.column("Fax No.", &Supplier::faxNo).width(12);
        parties.column("Code", &Supplier::code).width(10);
        parties.colourRows(
            [](const Supplier& row) { return QColor(rgbOf(supplierColor(row.taxSeenBy, row.subcSent))); });
        parties.onChoose([this] { chooseFrom(parties); },
                         {"Code", "Description", "Contact", "Position", "Telephone", "Mobile", "Fax No."});
        parties.setRowsWanted(14);
    }

    // Runs at each change of row in the cost codes, so the suppliers shown belong to the code the
    // user is on.
    void listSuppliers()
    {
        listParties([this](const auto& trade) { return suppliersOfTradePruned(db_, trade); });
    }

    // Prints from listed_ without reading the suppliers of the trade again. The document is built
    // once beforehand, and the lambda returns that same one whatever number it is called with.
    void previewList()
    {
        const QString title = listTitle("Suppliers of/ Skilled in ");
        const auto document = suppliersOfTradeList(letterheadOf(db_, context_.today()), title, listed_);
        printTo(context_, {.output = PrintOutput::preview}, [&](int) { return document; });
        // Puts the keyboard back in the supplier list once the preview is done.
        parties.focus();
    }

    HsRatings hsRatings_{db_, parties};
    Button preview_{"Preview", [this] { previewList(); }, {.icon = "preview", .pictureOnly = true}};
};

} // namespace

// The starting row is set before ask(), since that returns only with the user's answer. With a
// blank startAt the grid is left on the row where it opened.
std::optional<Text<10>> selSupplier(Context& context, const Code& trade, const Text<10>& startAt, TradeSearch search)
{
    SelSupplier picker(context, trade, suppliersOfTrade(context.db(), trade, search));
    if (!startAt.isBlank())
        picker.grid.selectWhere([&](const Supplier& row) { return row.code == startAt; });
    return picker.ask();
}

std::optional<Text<10>> pickSupplierByTrade(Context& context, const Text<10>& startAt, TradeSearch search)
{
    const auto trade = selTrade(context);
    // Quitting the trade list and coming back with a blank trade end alike. Without the second
    // test a blank trade would go on to a list of suppliers for no trade at all.
    if (!trade || trade->isBlank())
        return std::nullopt;
    return selSupplier(context, *trade, startAt, search);
}

// The header only declares TradeSearch and cannot name linksOnly as a default argument, so this
// overload supplies it.
std::optional<Text<10>> pickSupplierByTrade(Context& context, const Text<10>& startAt)
{
    return pickSupplierByTrade(context, startAt, TradeSearch::linksOnly);
}

// The temporary picker lives to the end of the full expression, so it is still there while ask()
// runs and its result is taken.
std::optional<Text<10>> selSupplierByTrade(Context& context)
{
    return SelSupplierByTrade(context).ask();
}

} // namespace borvantis::suppliers
