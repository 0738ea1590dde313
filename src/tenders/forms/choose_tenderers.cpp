/*
 * Runs a form with two lists, in which suppliers move from the candidates on the left to the
 * tenderers on the right. The right-hand list is worked on in memory: the arrows, the typed code
 * and the details buttons change chosen_ through take or the remove methods, and showChosen then
 * redraws it. The left-hand list stays whole, so a chosen supplier still stands there. On saving,
 * store compares chosen_ with atOpen_, the codes found at opening, to tell which tenderers to add
 * and which to delete.
 */
#include "tenders/forms/choose_tenderers.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/lookups.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/hs_ratings.h"
#include "suppliers/forms/party_register.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_trades.h"
#include "tables/database.h"
#include "tenders/rules/tenderers.h"

#include <algorithm>

namespace borvantis::tenders {
namespace {

/// A supplier on the right: one already a tenderer carries its saved row, one chosen here only its code.
struct Chosen {
    Text<10> supplier;
    std::optional<Stored<Tenderer>> saved;

    // False for a supplier chosen here that has no saved row, so such a row can be removed freely.
    bool sent() const { return saved && !saved->sentDt.isEmpty(); }
};

/// One of the four arrows between the lists: Alt and its arrow, with Shift for all.
ButtonOptions arrowKey(Qt::Key arrow, const QString& toolTip, Qt::KeyboardModifiers more = {})
{
    // Alt+Right selects one supplier and Alt+Shift+Right selects all; the left arrow removes in
    // the same way.
    return {
        .keyless = true, .shortcut = QKeySequence(QKeyCombination(Qt::AltModifier | more, arrow)), .toolTip = toolTip};
}

class ChooseTenderers : public Form {
public:
    ChooseTenderers(Context& context, const Stored<TenderEnquiry>& enquiry,
                    const std::vector<Stored<Supplier>>& candidates, bool tenderRegisterOpen)
        : Form(context, "AddTenderer", "Add Tenderers"),
          context_(context),
          db_(context.db()),
          enquiry_(enquiry),
          candidates_(candidates),
          tenderRegisterOpen_(tenderRegisterOpen)
    {
        // Both lists start from the saved tenderers. chosen_ changes as the user works, while
        // atOpen_ stays as filled here, so that store can tell a supplier taken off from one that
        // was not there at opening.
        for (const auto& tenderer : tenderersOf(db_, enquiry_.code))
            chosen_.push_back({tenderer.supplier, tenderer});
        for (const auto& row : chosen_)
            atOpen_.push_back(row.supplier);
        heading.setText("Avaiable Suppliers - With Cost Code [" + enquiry_.costCode.str() + "]");

        offered.column("Ref.", &Supplier::code).width(10);
        offered.column("Description", &Supplier::desc).width(34);
        // A red card is shown but not enforced: a tenderer may still be invited while the firm weighs it up.
        offered
            .column("Card",
                    [this](const Supplier& row) {
                        return Cell::picture(suppliers::cardIcon(supplierRedCard(db_, row.code, context_.today())), "");
                    })
            .width(4);
        offered.column("H & S Rating", [this](const Supplier& row) { return hsRatings_.of(row); }).width(12);
        offered.onChoose([this] { select(); }, {"Ref.", "Description"});
        offered.onDoubleClickUnder("Card", [this] { showCards(); });
        offered.onRowChange([this] { captions(); });
        offered.show(candidates_);

        selected.column("Ref.", [](const Chosen& row) { return row.supplier.str(); }).width(10);
        selected.column("Description", [this](const Chosen& row) { return getSupplierDesc(db_, row.supplier); })
            .width(34);
        selected.column("Sent", [](const Chosen& row) { return row.saved ? row.saved->sentDt : Date(); });
        selected.onChoose([this] { removeCurrent(); });
        selected.onRowChange([this] { captions(); });

        layOut(Column{
            Row{heading, enquiryNo},
            Row{Column{offered, offeredDetails},
                Column{Stretch{}, Row{selectOne, Item{"Select"}}, Row{selectAll, Item{"Select All"}},
                       Row{removeOne, Item{"Remove"}}, Row{removeAll, Item{"Remove All"}}, Stretch{}},
                Column{"Selected Suppliers", selected, selectedDetails}},
            Row{Fields{otherCode}, search, all, add, Stretch{}},
            Buttons{save, Stretch{}, quit},
        });
        // Needs the columns and handlers set above, and fills the right-hand list before the focus
        // goes to the left one.
        showChosen();
        offered.first();
        offered.focus();
    }

private:
    // Names the supplier highlighted in each list on the button below it. With no row highlighted
    // the name is empty and the caption ends after the colon.
    void captions()
    {
        const auto left = offered.current();
        const QString leftName = left ? left->desc.trimmed() : QString();
        offeredDetails.setCaption("Show Details for : " + leftName);
        const auto right = selected.current();
        const QString rightName = right ? getSupplierDesc(db_, right->supplier).trimmed() : QString();
        selectedDetails.setCaption("Show Details for : " + rightName);
        // The two captions read alike whenever both lists stand on one supplier; a screen reader tells them apart.
        offeredDetails.setAccessibleName("Show Details for Available Supplier : " + leftName);
        selectedDetails.setAccessibleName("Show Details for Selected Supplier : " + rightName);
    }

    // Redraws the right-hand list after a change to chosen_, sorted by supplier code, and
    // highlights the supplier given. A blank code, or one not in the list, puts the highlight on
    // the first row.
    void showChosen(const Text<10>& at = {})
    {
        std::ranges::sort(chosen_, {}, [](const Chosen& row) { return row.supplier; });
        selected.show(chosen_);
        if (at.isBlank() || !selected.selectWhere([&](const Chosen& row) { return row.supplier == at; }))
            selected.first();
        captions();
    }

    bool holds(const Text<10>& supplier) const
    {
        return std::ranges::any_of(chosen_, [&](const Chosen& row) { return row.supplier == supplier; });
    }

    /// A supplier removed and chosen again before saving keeps its saved row as it was.
    void take(const Text<10>& supplier)
    {
        // Keeps chosen_ free of blank and duplicate codes, which lets the callers pass any
        // supplier without checking first.
        if (supplier.isBlank() || holds(supplier))
            return;
        // The lookup also finds a tenderer that another workstation has added since the form
        // opened, so its sent date counts here and store does not add it again.
        chosen_.push_back({supplier, findTenderer(db_, enquiry_.code, supplier)});
    }

    // A supplier already on the right is not added twice, but the highlight still moves to it.
    void select()
    {
        if (const auto supplier = offered.current(); supplier && !supplier->code.isBlank()) {
            take(supplier->code);
            showChosen(supplier->code);
            selected.focus();
        }
    }

    void selectEvery()
    {
        // Suppliers already chosen are passed over by take. The list is sorted and drawn once,
        // after the loop, and the focus stays on the left for further choices.
        for (const auto& supplier : candidates_)
            take(supplier.code);
        showChosen();
        offered.first();
        offered.focus();
    }

    void removeCurrent()
    {
        const auto row = selected.current();
        if (!row)
            return;
        // Judged by the row as read when the supplier came into the list; store reads it again
        // before deleting.
        if (row->sent()) {
            warn("Sorry Cannot Remove Once Tender Sent", "Cannot Remove");
            return;
        }
        const auto at = std::ranges::find(chosen_, row->supplier, &Chosen::supplier);
        // The neighbour's code is copied before the erase, which invalidates the iterators from
        // that point on. With A10, B20 and C30 listed, removing B20 highlights A10; removing A10
        // passes a blank code, so the highlight falls on B20, the new first row.
        const Text<10> before = at == chosen_.begin() ? Text<10>() : std::prev(at)->supplier;
        chosen_.erase(at);
        showChosen(before);
    }

    void removeEvery()
    {
        // Tenderers already sent stay in the list without the warning that removeCurrent gives.
        std::erase_if(chosen_, [](const Chosen& row) { return !row.sent(); });
        showChosen();
    }

    void addTyped()
    {
        // Looks in the whole supplier table and not among the candidates, so a supplier that was
        // not offered can be added by its code. A code that is not found changes nothing.
        if (db_[BVTSUPP].by(tags::BVTSUPP).find(otherCode_)) {
            take(otherCode_);
            showChosen(otherCode_);
        }
    }

    void searchByTrade()
    {
        // A pick goes into the code field and not into the list: the user still has to press Add.
        // Without a pick the typed code stays.
        if (const auto picked =
                suppliers::pickSupplierByTrade(context_, otherCode_, suppliers::TradeSearch::linksOnly)) {
            otherCode_ = *picked;
            otherCode.focus();
        }
    }

    void fromRegister()
    {
        // A filler that names no supplier opens the register at its first one.
        const Text<10> startAt = otherCode_.isBlank() ? Text<10>("?") : otherCode_;
        // As with the trade search, the pick fills the code field and waits for Add.
        if (const auto picked = suppliers::pickSupplier(
                context_, {.startAt = startAt, .enablePickBad = true, .tenderRegisterOpen = tenderRegisterOpen_})) {
            otherCode_ = *picked;
            otherCode.focus();
        }
    }

    /// A card stands for the narratives that gave it, which the user may want to read before inviting the firm.
    void showCards()
    {
        const auto supplier = offered.current();
        if (supplier && supplierRedCard(db_, supplier->code, context_.today()) != Card::none)
            suppliers::runNarratives(context_, suppliers::PartyType::supplier, supplier->code);
    }

    // Shows the supplier's details and returns the user's answer, which the two lists use in
    // opposite ways: on the left a yes selects the supplier, on the right a no removes it.
    bool vets(const Text<10>& supplier) { return suppliers::supplierDetails(context_, {.supplier = supplier}); }

    void offeredDetailsShown()
    {
        if (const auto supplier = offered.current(); supplier && vets(supplier->code)) {
            take(supplier->code);
            showChosen(supplier->code);
        }
    }

    void selectedDetailsShown()
    {
        // Goes through removeCurrent, so a tenderer already sent is kept with a warning even after
        // a no.
        if (const auto row = selected.current(); row && !vets(row->supplier))
            removeCurrent();
    }

    void store()
    {
        // Rows that another workstation added or changed meanwhile are left alone: only the suppliers added here
        // are appended, each unless it is a tenderer already, and only those taken off here are deleted.
        for (const auto& row : chosen_)
            if (!row.saved)
                addTenderer(db_, enquiry_.code, row.supplier);
        // With A10 and B20 at opening and B20 and C30 chosen now, C30 has been added above, A10 is
        // deleted here and B20 is left untouched.
        for (const auto& supplier : atOpen_) {
            if (holds(supplier))
                continue;
            // The row is read afresh, because the tender may have been sent from another
            // workstation since the form opened; then it stays. A row already gone needs no
            // deletion.
            if (const auto tenderer = findTenderer(db_, enquiry_.code, supplier);
                tenderer && tenderer->sentDt.isEmpty())
                deleteTenderer(db_, *tenderer);
        }
        accept();
    }

    Context& context_;
    // The order of the members matters, as they are initialised in order of declaration: enquiry_
    // and otherCode_ must come before the controls bound to them.
    Database& db_;
    Stored<TenderEnquiry> enquiry_;
    std::vector<Stored<Supplier>> candidates_;
    bool tenderRegisterOpen_;
    std::vector<Chosen> chosen_;
    std::vector<Text<10>> atOpen_;
    Text<10> otherCode_;

    Label heading{"", boldText};
    Shown enquiryNo{"", enquiry_.code};
    Grid<Stored<Supplier>> offered{"Available Suppliers"};
    // Takes the offered grid, so it is declared after it.
    suppliers::HsRatings hsRatings_{db_, offered};
    Grid<Chosen> selected{"Selected Suppliers"};
    // The arrows point the way the suppliers go, and so do their keys.
    Button selectOne{">", [this] { select(); }, arrowKey(Qt::Key_Right, "Select")};
    Button selectAll{">>", [this] { selectEvery(); }, arrowKey(Qt::Key_Right, "Select All", Qt::ShiftModifier)};
    Button removeOne{"<", [this] { removeCurrent(); }, arrowKey(Qt::Key_Left, "Remove")};
    Button removeAll{"<<", [this] { removeEvery(); }, arrowKey(Qt::Key_Left, "Remove All", Qt::ShiftModifier)};
    // The caption is completed by captions whenever the highlight moves.
    Button offeredDetails{
        "Show Details for : ", [this] { offeredDetailsShown(); }, {.keyless = true, .fitsItsPlace = true}};
    Button selectedDetails{
        "Show Details for : ", [this] { selectedDetailsShown(); }, {.keyless = true, .fitsItsPlace = true}};
    TextField otherCode{"Other Suppliers", otherCode_, upperCase};
    PictureButton search{"find", "Search Suppliers by Trade", [this] { searchByTrade(); }};
    Button all{"All", [this] { fromRegister(); }};
    Button add{"Add", [this] { addTyped(); }, {.key = 'A'}};
    SaveButton save{"Save Selected Tenderers", [this] { store(); }, 'S'};
    CloseButton quit{};
};

} // namespace

void chooseTenderers(Context& context, const Stored<TenderEnquiry>& enquiry,
                     const std::vector<Stored<Supplier>>& candidates, bool tenderRegisterOpen)
{
    // The form keeps its own copies of the enquiry and the candidates, but refers to the context,
    // which must outlive the run.
    ChooseTenderers(context, enquiry, candidates, tenderRegisterOpen).run();
}

} // namespace borvantis::tenders
