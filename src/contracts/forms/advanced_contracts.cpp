#include "contracts/forms/advanced_contracts.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "contracts/forms/contract_places.h"
#include "contracts/forms/order_placed.h"
#include "contracts/layouts/order_documents.h"
#include "contracts/rules/approval.h"
#include "platform/forms/kit.h"
#include "tables/companions.h"
#include "tables/database.h"

namespace borvantis::contracts {

namespace {

/// A menu of less frequent tasks: its buttons stand one under another, all as wide.
const ButtonOptions menuButton{.large = true};

class AdvancedContracts : public Form {
public:
    AdvancedContracts(Context& context, const Stored<Contract>& contract)
        : Form(context, "AdvancedContracts", "Advanced Contract Features"),
          context_(context),
          contract_(contract),
          type_(typeOf(context.db(), contract))
    {
        tenders.setCaption("Tender Enquiries for Contract/Order: " + contract.code.trimmed());
        jobDocuments.setCaption("Document Register for Job/Project No.: " + contract.projectNo.trimmed());
        contractDocuments.setCaption("Document Register for Contract/Order: " + contract.code.trimmed());
        blankForm.setCaption("Print a Blank " + type_.descrip.trimmed());
        jobDocuments.setEnabled(hasDocumentRegister());
        layOut(Column{tenders, jobDocuments, contractDocuments, rams, blankForm, blankAppendix,
                      Buttons{Stretch{}, close}});
    }

private:
    bool hasDocumentRegister() const { return context_.db().companion(QRVDOCS).has_value(); }

    /// The document registers are the companion's, and without it there is none to open.
    template <class... Args>
    void openDocuments(const Place<void(Args...)>& place, std::type_identity_t<Args>... given)
    {
        if (hasDocumentRegister())
            context_.destinations.reach(place, context_, given...);
    }

    /// A form that is stored nowhere: no row is added to the contracts for it, so no one else ever sees one.
    void previewBlank(bool ofAppendix)
    {
        const Papers papers = Papers::blank(context_.db(), contract_.cType, context_.today());
        printTo(context_, {.output = PrintOutput::preview},
                [&](int) { return ofAppendix ? appendix(papers, 0) : contractOrOrder(papers, 0); });
    }

    Context& context_;
    const Stored<Contract> contract_;
    const ContractType type_;

    Button tenders{"Tender Enquiries for Contract/Order: ",
                   [this] { context_.destinations.reach(to::tenderEnquiries, context_, contract_); }, menuButton};
    Button jobDocuments{"Document Register for Job/Project No.: ",
                        [this] { openDocuments(to::jobDocuments, contract_.projectNo); }, menuButton};
    Button contractDocuments{"Document Register for Contract/Order: ",
                             [this] { openDocuments(to::contractDocuments, contract_); }, menuButton};
    Button rams{"Risk Assessment / Method Statement Evaluation", [this] { openRiskAssessment(context_, contract_); },
                menuButton};
    Button blankForm{"Print a Blank ", [this] { previewBlank(false); }, menuButton};
    Button blankAppendix{"Print a Blank Appendix", [this] { previewBlank(true); }, menuButton};
    CloseButton close;
};

} // namespace

void advancedContracts(Context& context, const Stored<Contract>& contract)
{
    AdvancedContracts(context, contract).run();
}

} // namespace borvantis::contracts
