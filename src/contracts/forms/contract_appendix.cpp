#include "contracts/forms/contract_appendix.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "contracts/layouts/order_documents.h"
#include "contracts/rules/appendix.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"

namespace borvantis::contracts {
namespace {

const QColor headingGrey{214, 218, 224};

/// The same grid serves a type's default rows and a contract's own: only a contract's has fixed particulars, a
/// preview and the saving as defaults.
class AppendixForm : public Form {
public:
    AppendixForm(Context& context, const Code& type, const std::optional<Stored<Contract>>& contract)
        : Form(context, contract ? "ContractAppendix" : "DefaContAppendix", "Contract Appendix"),
          context_(context),
          contract_(contract)
    {
        grid.column("Condition",
                    [](const AppendixRow& row) {
                        if (isHeading(row))
                            return Cell(row.altDesc).emphasised().on(headingGrey);
                        return Cell::wrapped(row.itemDesc.str().left(250));
                    })
            .width(45)
            .styled(fullWidth);
        grid.column("Particulars", [this](const AppendixRow& row) { return particulars(row); })
            .width(50)
            .styled(fullWidth)
            .onEdit([this](const Stored<AppendixRow>& row, const Cell& cell) { change(row, cell); });
        grid.setRowLines(3, 8);
        grid.setRowsWanted(10);
        grid.show(appendixOf(context.db(), type, contract ? contract->code : Text<10>()));

        preview_.setVisible(contract.has_value());
        saveDefaults_.setVisible(contract && (context.user.superUser || context.user.signatory));
        saveDefaults_.setEnabled(context.user.superUser);
        // The caption is the same for both, so the form says whose appendix it is.
        const QString whose =
            contract
                ? "Appendix of " + (contract->contractNo.isBlank() ? contract->code : contract->contractNo).trimmed()
                : "Default appendix of type " + type.trimmed() + " " + typeName(type);
        layOut(Column{Item{whose, boldText}, grid, Buttons{preview_, saveDefaults_, Stretch{}, close_}});
        fillScreen();
        grid.focus();
    }

private:
    QString typeName(const Code& type) const
    {
        const auto found = context_.db()[BVTCTYP].by(&ContractType::code).find(type);
        return found ? found->descrip.trimmed() : QString();
    }

    Cell particulars(const AppendixRow& row) const
    {
        if (isHeading(row))
            return Cell().locked().on(headingGrey);
        if (isOption(row))
            return Cell::oneOf(appendixParties, static_cast<int>(row.option.toInt()));
        if (contract_ && row.flag)
            return Cell(row.comments).locked().on(paper::shown);
        return Cell(row.comments);
    }

    void change(const Stored<AppendixRow>& shown, const Cell& cell)
    {
        AppendixRow edited = shown;
        if (isOption(shown))
            edited.option = cell.chosen;
        else
            edited.comments = cell.text;
        if (!changeAppendixRow(context_.db(), {shown, edited}))
            warn("This row has been deleted by another user.");
    }

    void preview()
    {
        const Papers papers(context_.db(), *contract_, context_.today());
        printTo(context_, {.output = PrintOutput::preview}, [&](int copyNo) { return appendix(papers, copyNo); });
        markAppendixPrinted(context_.db(), *contract_);
        grid.focus();
    }

    void saveAsDefaults()
    {
        contracts::saveAsDefaults(context_.db(), *contract_, context_.user);
        warn("Saved as new defaults for [" + contract_->cType.str().leftJustified(3) + "]", "Done");
    }

    Context& context_;
    std::optional<Stored<Contract>> contract_;
    Grid<Stored<AppendixRow>> grid{"Appendix"};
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
