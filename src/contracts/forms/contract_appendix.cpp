#include "contracts/forms/contract_appendix.h"

#include "common/context.h"
#include "common/forms/appendix_grid.h"
#include "common/forms/print_output.h"
#include "contracts/layouts/order_documents.h"
#include "contracts/rules/appendix.h"
#include "platform/forms/kit.h"

namespace borvantis::contracts {
namespace {

/// The same grid serves a type's default rows and a contract's own: only a contract's has fixed particulars, a
/// preview and the saving as defaults.
class AppendixForm : public Form {
public:
    AppendixForm(Context& context, const Code& type, const std::optional<Stored<Contract>>& contract)
        : Form(context, contract ? "ContractAppendix" : "DefaContAppendix", "Contract Appendix"),
          context_(context),
          contract_(contract),
          appendix_(context,
                    {.isOption = [](const AppendixRow& row) { return isOption(row); },
                     .fixedShownOnly = contract.has_value(),
                     .write = [this](const Edit<AppendixRow>& edit) { return changeAppendixRow(context_.db(), edit); }})
    {
        appendix_.show(appendixOf(context.db(), type, contract ? contract->code : Text<10>()));

        preview_.setVisible(contract.has_value());
        saveDefaults_.setVisible(contract && (context.user.superUser || context.user.signatory));
        saveDefaults_.setEnabled(context.user.superUser);
        // The caption is the same for both, so the form says whose appendix it is.
        const QString whose =
            contract
                ? "Appendix of " + (contract->contractNo.isBlank() ? contract->code : contract->contractNo).trimmed()
                : "Default appendix of type " + type.trimmed() + " " + typeName(type);
        layOut(Column{Item{whose, boldText}, appendix_.grid, Buttons{preview_, saveDefaults_, Stretch{}, close_}});
        fillScreen();
        appendix_.grid.focus();
    }

private:
    QString typeName(const Code& type) const
    {
        const auto found = context_.db()[BVTCTYP].by(&ContractType::code).find(type);
        return found ? found->descrip.trimmed() : QString();
    }

    void preview()
    {
        const Papers papers(context_.db(), *contract_, context_.today());
        printTo(context_, {.output = PrintOutput::preview}, [&](int copyNo) { return appendix(papers, copyNo); });
        markAppendixPrinted(context_.db(), *contract_);
        appendix_.grid.focus();
    }

    void saveAsDefaults()
    {
        contracts::saveAsDefaults(context_.db(), *contract_, context_.user);
        warn("Saved as new defaults for [" + contract_->cType.str().leftJustified(3) + "]", "Done");
    }

    Context& context_;
    std::optional<Stored<Contract>> contract_;
    AppendixGrid<AppendixRow> appendix_;
    PictureButton preview_{"preview", "Preview", [this] { preview(); }};
    Button saveDefaults_{"Save as Defaults", [this] { saveAsDefaults(); }, {.key = 'S'}};
    CloseButton close_;
};

} // namespace

void editDefaultAppendix(Context& context, const Code& type)
{
    AppendixForm(context, type, std::nullopt).run();
}

void editContractAppendix(Context& context, const Stored<Contract>& contract)
{
    makeContractAppendix(context.db(), contract);
    AppendixForm(context, contract.cType, contract).run();
}

} // namespace borvantis::contracts
