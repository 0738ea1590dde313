#include "contracts/forms/find_contract.h"

#include "common/companions.h"
#include "common/context.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tables/users.h"
#include "variations/forms/choice_lists.h"

namespace borvantis::contracts {

namespace {

std::vector<Choice> signatoryChoices(const Database& db)
{
    std::vector<Choice> choices;
    for (const Choice& choice : variations::userChoices(db)) {
        const auto user = db[BVTUSER].by("BVTUSER1").find(Text<8>(choice.front()));
        if (user && user->signatory)
            choices.push_back(choice);
    }
    return choices;
}

class FindContract : public FormFor<FoundContract> {
public:
    FindContract(Context& context, const RegisterLinks& links)
        : FormFor(context, "FindContract", "Find Contract"), context_(context), links_(links)
    {
        director.setChoices(signatoryChoices(context.db()));
        director.setWidth(24); // the reference and the name beside it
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
        if (!links_.pickJob || !JobRegister(context_.db()).isPresent())
            return;
        if (const auto picked = links_.pickJob(context_, Text<10>::rightJustified(search_.projectNo)))
            job.enter(*picked);
    }

    /// Red-carded suppliers may be picked: an old contract is sought, not a new one placed.
    void pickSupplier()
    {
        if (!links_.pickAnySupplier)
            return;
        const QString typed = search_.supplier.trimmed();
        const Text<10> startAt(typed.isEmpty() ? QString(99, '-') : typed);
        if (const auto picked = links_.pickAnySupplier(context_, {.startAt = startAt, .enablePickBad = true});
            picked && !picked->isBlank())
            supplier.enter(*picked);
    }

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
        finish({outcome->box.heading, outcome->found});
    }

    Context& context_;
    RegisterLinks links_;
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

std::optional<FoundContract> findContract(Context& context, const RegisterLinks& links)
{
    return FindContract(context, links).ask();
}

void findInRegister(Context& context, const RegisterLinks& links, Grid<Stored<Contract>>& contracts)
{
    const QString heading = contracts.sortHeading();
    const auto shown = contracts.current();
    const auto found = findContract(context, links);
    if (found && found->contract) {
        if (found->heading != heading)
            contracts.sortBy(found->heading);
        contracts.select(context.db().reread(*found->contract));
    } else if (contracts.sortHeading() != heading) {
        contracts.sortBy(heading);
        contracts.select(shown);
    }
    contracts.reload();
    contracts.focus();
}

} // namespace borvantis::contracts
