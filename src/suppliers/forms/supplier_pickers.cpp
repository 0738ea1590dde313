#include "suppliers/forms/supplier_pickers.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "platform/print/forms/preview.h"
#include "platform/print/printers.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/party_picker.h"
#include "suppliers/forms/party_register.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/layouts/supplier_lists.h"
#include "suppliers/rules/supplier_trades.h"

namespace borvantis::suppliers {
namespace {

/// Both pickers show the card, and refuse a red card without a word.
class TradePicker : public PartyPicker<Supplier> {
protected:
    TradePicker(Context& context, const QString& name, const QString& caption)
        : PartyPicker(context, name, caption, [today = context.today()](const TableFolder& db, const Text<10>& code) {
              return supplierRedCard(db, code, today);
          })
    {}
};

class SelSupplier : public TradePicker {
public:
    SelSupplier(Context& context, const Code& trade, std::vector<Stored<Supplier>> suppliers)
        : TradePicker(context, "SelSupplier",
                      "Approved Suppliers with Trade/Skill : " + trade.str() + " - " +
                          getCostCodeDesc(context.db(), trade).trimmed())
    {
        const auto dateOf = [this](Date date) { return date.toText(context_.project.dateOrder); };
        grid.column("Ref. Code", &Supplier::code).width(10);
        grid.column("Description", &Supplier::desc).width(30);
        grid.column("Tax/CIS", [dateOf](const Supplier& row) { return dateOf(row.taxExp); }).width(10);
        grid.column("Insurance", [dateOf](const Supplier& row) { return dateOf(row.insurExp); }).width(10);
        grid.column("Approved", [dateOf](const Supplier& row) { return dateOf(row.taxSeenDt); }).width(10);
        grid.column("Carded", [this](const Supplier& row) { return cardOf(row); }).width(4);
        grid.column("H & S", [this](const Supplier& row) { return supplierHsRating(db_, row.code); }).width(4);
        grid.onChoose([this] { chooseFrom(grid); }, {"Ref. Code", "Description", "Tax/CIS", "Insurance", "Approved"});
        grid.setRowsWanted(12);
        grid.show(std::move(suppliers));
        layOut(Column{grid, Buttons{select_, Stretch{}, quit_}});
    }

    Grid<Stored<Supplier>> grid{"Suppliers"};

private:
    Button select_{"Select Supplier", [this] { chooseFrom(grid); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

class SelSupplierByTrade : public TradePicker {
public:
    explicit SelSupplierByTrade(Context& context)
        : TradePicker(context, "SelSupplierByTrade", "Select Supplier By Trade/Skill"),
          codes_(db_[BVTCCOD].by(&CostCode::code))
    {
        trades.column("Cost Code", &CostCode::code);
        trades.column("Description", &CostCode::descrip).width(17);
        trades.onRowChange([this] { listSuppliers(); });
        trades.setRowsWanted(14);
        trades.keepWidth();
        trades.show(codes_);
        setUpSuppliers();
        find_.onChange([this] {
            if (const auto code = codes_.startingWith(withoutTrailingBlanks(findText_)).first())
                trades.select(code);
        });
        onKey(QKeyCombination(Qt::AltModifier, Qt::Key_F), [this] { find_.focus(); });
        fillScreen();
        layOut(Column{
            Row{Column{Item("Cost Code", headingText), trades, find_},
                Column{Item("Suppliers", headingText), suppliers}},
            Buttons{first_, last_, select_, preview_, Stretch{}, quit_},
        });
    }

    Grid<Stored<CostCode>> trades{"Cost Codes"};
    Grid<Stored<Supplier>> suppliers{"Suppliers"};

private:
    void setUpSuppliers()
    {
        suppliers
            .column("Status",
                    [](const Supplier& row) { return Cell::picture(row.taxSeenDt.isEmpty() ? "cross" : "tick", ""); })
            .width(3);
        suppliers.column("Card", [this](const Supplier& row) { return cardOf(row); }).width(3);
        suppliers.column("H & S Rating", [this](const Supplier& row) { return supplierHsRating(db_, row.code); })
            .width(4);
        suppliers.column("Description", &Supplier::desc).width(18);
        suppliers.column("Telephone", &Supplier::tfNo).width(12);
        suppliers.column("Contact", &Supplier::contact).width(11);
        suppliers.column("Post Town", [](const Supplier& row) { return lastLineBarOne(row.invAddress.str()); })
            .width(9);
        suppliers.column("Position", &Supplier::contPos).width(8);
        suppliers.column("Mobile", &Supplier::mobNo).width(12);
        suppliers.column("Fax No.", &Supplier::faxNo).width(12);
        suppliers.column("Code", &Supplier::code).width(10);
        suppliers.colourRows(
            [](const Supplier& row) { return QColor(rgbOf(supplierColor(row.taxSeenBy, row.subcSent))); });
        suppliers.onChoose([this] { chooseFrom(suppliers); },
                           {"Code", "Description", "Contact", "Position", "Telephone", "Mobile", "Fax No."});
        suppliers.setRowsWanted(14);
    }

    void listSuppliers()
    {
        const auto trade = trades.current();
        listed_ = trade ? suppliersOfTradePruned(db_, trade->code) : std::vector<Stored<Supplier>>{};
        suppliers.show(listed_);
        suppliers.first();
    }

    void previewList()
    {
        const auto trade = trades.current();
        const QString title = "Suppliers of/ Skilled in " + (trade ? trade->descrip.trimmed() : QString());
        const auto document = suppliersOfTradeList(letterheadOf(db_, context_.today()), title, listed_);
        print::Preview(context_, document, [this, &document] {
            (void)context_.printers.send(context_.printers.current(), document);
        }).run();
        suppliers.focus();
    }

    Rows<CostCode> codes_;
    std::vector<Stored<Supplier>> listed_;
    QString findText_;
    TextField find_{"Find (by Cost Code)", findText_, upperCase, 3};
    Button first_{"First", [this] { trades.first(); }, {.icon = "first", .pictureOnly = true}};
    Button last_{"Last", [this] { trades.last(); }, {.icon = "last", .pictureOnly = true}};
    Button select_{"Select Supplier", [this] { chooseFrom(suppliers); }, {.key = 'S', .primary = true}};
    Button preview_{"Preview", [this] { previewList(); }, {.icon = "preview", .pictureOnly = true}};
    QuitButton quit_{{}, "Close"};
};

} // namespace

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
    if (!trade || trade->isBlank())
        return std::nullopt;
    return selSupplier(context, *trade, startAt, search);
}

std::optional<Text<10>> pickSupplierByTrade(Context& context, const Text<10>& startAt)
{
    return pickSupplierByTrade(context, startAt, TradeSearch::linksOnly);
}

std::optional<Text<10>> selSupplierByTrade(Context& context)
{
    return SelSupplierByTrade(context).ask();
}

} // namespace borvantis::suppliers
