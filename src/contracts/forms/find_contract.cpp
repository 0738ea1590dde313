/*
 * Searches for a contract by order number, job, supplier, director or date, and takes the register
 * to it. The dialog's boxes write into one ContractSearch, which seek() passes to the search
 * rules. What comes back tells which box found the contract, and findInRegister uses that box's
 * order to choose the sort column before it selects the row.
 */
#include "contracts/forms/find_contract.h"

#include "common/companions.h"
#include "common/context.h"
#include "common/forms/user_choices.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tables/users.h"
#include "variations/forms/choice_lists.h"

namespace borvantis::contracts {

namespace {

std::vector<Choice> signatoryChoices(const Database& db)
{
    return userChoices(db, [](const UserRecord& user) { return user.signatory; });
}

class FindContract : public FormFor<FoundContract> {
public:
    explicit FindContract(Context& context) : FormFor(context, "FindContract", "Find Contract"), context_(context)
    {
        director.setChoices(signatoryChoices(context.db()));
        director.setWidth(24); // the reference and the name beside it
        // Order and job numbers are sought right-justified in ten places: "1234" gets six blanks
        // in front when the user leaves the box.
        orderNo.onLeave([this] { search_.orderNo = Text<10>::rightJustified(search_.orderNo).str(); });
        job.onLeave([this] { search_.projectNo = Text<10>::rightJustified(search_.projectNo).str(); });
        job.searchedBy([this] { pickJob(); }, "Pick a job");
        layOut(Column{
            Fields{orderNo, job, Row{supplier, all}, director, date},
            Buttons{find, Stretch{}, close},
        });
        orderNo.focus();
    }

private:
    /// Without the job register there is nothing to pick from.
    void pickJob()
    {
        if (!JobRegister(context_.db()).isPresent())
            return;
        // Justified here as well, so that the picker's starting point does not depend on the box
        // having been left first.
        if (const auto picked =
                context_.destinations.reach(to::pickJob, context_, Text<10>::rightJustified(search_.projectNo)))
            job.enter(*picked);
    }

    /// Red-carded suppliers may be picked: an old contract is sought, not a new one placed.
    void pickSupplier()
    {
        const QString typed = search_.supplier.trimmed();
        // With an empty box the list starts at a run of hyphens instead of a blank key.
        const Text<10> startAt(typed.isEmpty() ? QString(99, '-') : typed);
        if (const auto picked =
                context_.destinations.reach(to::pickAnySupplier, context_, {.startAt = startAt, .enablePickBad = true});
            picked && !picked->isBlank())
            supplier.enter(*picked);
    }

    // Ends in one of three ways. With no outcome the dialog closes with an empty result; with an
    // outcome but no contract it gives that box's own message and stays open for another try; with
    // a contract it closes and returns it. The order is returned as a pointer, so the tag it
    // points to must outlive the dialog.
    void seek()
    {
        const auto outcome = contracts::findContract(context_.db(), search_);
        if (!outcome) {
            finish({});
            return;
        }
        if (!outcome->found) {
            warn(outcome->box.notFound);
            return;
        }
        finish({outcome->box.order, outcome->found});
    }

    Context& context_;
    ContractSearch search_;

    TextField orderNo{"Order No.", search_.orderNo, upperCase, 10};
    TextField job{"Project/Job No.", search_.projectNo, upperCase, 10};
    TextField supplier{"Supplier", search_.supplier, upperCase, 10};
    Button all{"All", [this] { pickSupplier(); }};
    DropDown director{"Dir. Responsible", search_.director, {}, upperCase | typable};
    DateField date{"Date", search_.date};
    Button find{"Find Contract", [this] { seek(); }, {.primary = true}};
    QuitButton close{{}, "Close"};
};

} // namespace

std::optional<FoundContract> findContract(Context& context)
{
    return FindContract(context).ask();
}

void findInRegister(Context& context, Grid<Stored<Contract>>& contracts,
                    const std::function<GridColumnHandle(const TagOf<Contract>&)>& columnOf)
{
    // Both are noted before the dialog opens, so that the sort column and the row can be put back
    // if it ends without a contract but with the sorting changed.
    const GridColumnHandle sort = contracts.sortColumn();
    const auto shown = contracts.current();
    const auto found = findContract(context);
    if (found && found->contract) {
        // Sorting comes first and selecting second, so that the row is sought in the order in
        // which it will be seen. A register already sorted by that column is not sorted again.
        if (const GridColumnHandle column = columnOf(*found->order); column != sort)
            contracts.sortBy(column);
        contracts.select(context.db().reread(*found->contract));
    } else if (contracts.sortColumn() != sort) {
        contracts.sortBy(sort);
        contracts.select(shown);
    }
    contracts.reload();
    contracts.focus();
}

} // namespace borvantis::contracts
