/*
 * Lists a supplier's contracts and edits the health and safety entry of the current one in the
 * fields below the grid. A move to another row runs showCurrent(), which fills shown_ and entry_;
 * a choice made or a field left runs store(), which writes entry_ back. There is no button to save
 * with, so these handlers are the only way an entry reaches the table.
 */
#include "suppliers/rules/hs_record.h"
#include "common/context.h"
#include "common/forms/user_choices.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_extras.h"
#include "tables/contracts.h"

namespace borvantis::suppliers {
namespace {

class SuppHsRecord : public Form {
public:
    SuppHsRecord(Context& context, std::vector<Stored<Contract>> contracts)
        : Form(context, "SuppHsRecord", "Supplier Health and Safety Record"), context_(context)
    {
        grid.column("Contract/Order", &Contract::contractNo);
        grid.column("Job/Project", &Contract::projectNo);
        grid.column("Rating", &Contract::hsRate).width(6);
        grid.column("Date", &Contract::hsDate);
        grid.column("Assessed By", &Contract::hsBy);
        grid.onRowChange([this] { showCurrent(); });
        grid.setRowsWanted(8);
        grid.show(std::move(contracts));
        hsBy_.setChoices(userChoices(context.db()));
        // A choice is stored as it is made, and a typed entry as it is left.
        hsRate_.onChange([this] { store(); });
        hsBy_.onChange([this] { store(); });
        hsDate_.onLeave([this] { store(); });
        hsNote_.onLeave([this] { store(); });
        hsNote_.spellChecked("Comments");
        layOut(Column{grid, Fields{hsRate_, hsDate_, hsBy_}, hsNote_, Buttons{quit_}});
        // Starts on the last contract, in the order contractsOfSupplier gave them.
        onOpen([this] { grid.last(); });
    }

    Grid<Stored<Contract>> grid{"Contracts"};

private:
    void showCurrent()
    {
        // The grid's rows were read before the form opened, so the contract is fetched again by
        // its code. With no current row, or none found, shown_ is empty and the fields go back to
        // a blank entry.
        shown_ = grid.current() ? liveContract(context_.db(), grid.current()->code) : std::nullopt;
        entry_ = shown_ ? hsEntryOf(*shown_) : HsEntry{};
    }

    void store()
    {
        // With no contract shown there is nothing to write to, and the entry is dropped. What
        // storeHsEntry returns replaces shown_, so the next field stored starts from that and not
        // from the contract as first fetched.
        if (shown_)
            shown_ = storeHsEntry(context_.db(), *shown_, entry_, context_.today());
    }

    Context& context_;
    std::optional<Stored<Contract>> shown_;
    HsEntry entry_;
    DropDown hsRate_{
        "H & S Rating", entry_.hsRate, {{"A", "A-Rated"}, {"B", "B-Rated"}, {"C", "C-Rated"}, {"", "Not Rated"}}};
    DateField hsDate_{"Date Rated", entry_.hsDate};
    DropDown hsBy_{"Rated By", entry_.hsBy};
    MemoField hsNote_{"Health & Safety Comments", entry_.hsNote, plainStyle, 5};
    CloseButton quit_{{}, "Quit"};
};

} // namespace

void runSupplierHsRecord(Context& context, const Text<10>& supplier)
{
    auto contracts = contractsOfSupplier(context.db(), supplier);
    // The form is run only with at least one contract to show.
    if (contracts.empty()) {
        warn(context, "No H&S Record Found", "No History");
        return;
    }
    SuppHsRecord(context, std::move(contracts)).run();
}

} // namespace borvantis::suppliers
