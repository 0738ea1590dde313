/*
 * Prints, previews or saves as PDF the documents that the user has ticked for an order. Each
 * button starts printRun with its own output, which reads the contract again, produces the papers
 * one after the other and notes in a DocumentSet which of them count as issued. That set goes to
 * markIssued once at the end, and the risk assessment form is opened after it. The dialog stays
 * open between runs, with the ticks as the user left them.
 */
#include "contracts/forms/prn_contract.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "contracts/forms/order_placed.h"
#include "contracts/layouts/order_documents.h"
#include "contracts/rules/appendix.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/document_set.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::contracts {

namespace {

// A preview counts as produced, while a cancelled or failed output does not.
bool wasProduced(Outcome outcome)
{
    return outcome == Outcome::shown || outcome == Outcome::printed;
}

class PrnContract : public Form {
public:
    PrnContract(Context& context, const Stored<Contract>& contract)
        : Form(context, "PrnContract", "Contract / Order Print Options"),
          context_(context),
          contract_(contract),
          type_(typeOf(context.db(), contract)),
          ticked(documentsToIssue(context.db(), contract, type_)),
          printer(context)
    {
        appendixBox.setEnabled(type_.appendix);
        pdf.setVisible(hasAcrobat(context));
        layOut(Column{
            Column{orderBox, designBox, termsBox, appendixBox, cisBox, rams},
            Fields{printer.line()},
            Buttons{print, preview, pdf, close},
        });
    }

private:
    /// One document to the output; on the printer, so many numbered copies as one job.
    Outcome produce(PrintOutput output, int copies, const Layout& layout)
    {
        return printTo(context_, {.output = output, .copies = copies}, layout);
    }

    // A document that is cancelled or fails does not hold up the next one. Only a deleted contract
    // or a choice of zero copies ends the run early, and then nothing is marked as issued.
    void printRun(PrintOutput output)
    {
        const Database& db = context_.db();
        // The dialog may have been open for a while, so each run prints the contract as it is
        // stored now.
        const auto fresh = db.reread(contract_);
        if (!fresh)
            throw Refusal("Contract / Purchase Order has been deleted");
        const Papers papers(db, *fresh, context_.today());
        DocumentSet issued;
        int copies = 1;

        if (ticked.order) {
            // The number of copies is asked only for the printer, starting from the project's
            // number for simple or other layouts. A preview or a PDF keeps the single copy set
            // above.
            if (output == PrintOutput::printer) {
                const auto& project = context_.project;
                copies =
                    prnCopies(context_, type_.simpleLyt ? project.copiesSimpleLayout : project.copiesNonSimpleLayout);
                if (copies == 0)
                    return;
            }
            const Outcome outcome =
                produce(output, copies, [&](int copyNo) { return contractOrOrder(papers, copyNo); });
            // Stricter than for the papers below: the order counts as issued only when it has
            // really been printed on the printer. A preview or a PDF of it leaves the mark unset.
            issued.order = output == PrintOutput::printer && outcome == Outcome::printed;
        }
        if (ticked.design)
            issued.design = wasProduced(produce(output, 1, [&](int) { return designResp(papers); }));
        if (ticked.terms)
            issued.terms = wasProduced(produce(output, 1, [&](int) { return contractConditions(papers); }));
        if (ticked.appendix) {
            if (appendixOf(db, fresh->cType, fresh->code).isEmpty()) {
                warn("Appendix Not Yet Created - you must do this before trying to print it.\n"
                     "RETURN TO 'CONTRACTS' FORM AND CLICK ON 'APPENDIX' BUTTON.");
            } else {
                // The appendix goes out in as many copies as the order. If 3 copies of the order
                // were chosen, 3 appendices follow but one design sheet; if the order is not
                // ticked, `copies` is still 1.
                issued.appendix =
                    wasProduced(produce(output, copies, [&](int copyNo) { return appendix(papers, copyNo); }));
            }
        }
        // The outcome of this form is not kept, so it adds nothing to what is marked as issued.
        if (ticked.cis)
            produce(output, 1, [&](int) { return cisVerification(papers); });
        markIssued(context_.db(), contract_, issued);
        // Last, so that a missing job folder holds up none of the papers; it goes with a preview too.
        if (ramsTicked)
            openRiskAssessment(context_, *fresh);
    }

    Context& context_;
    const Stored<Contract> contract_;
    // Must be declared before `ticked`, whose first ticks are worked out from the type.
    const ContractType type_;
    DocumentSet ticked;
    bool ramsTicked = true; // every run offers the form, which is only written once

    TickField orderBox{"Contract / Order", ticked.order};
    TickField designBox{"Design Responsibility", ticked.design};
    TickField termsBox{"Sub-Contract Terms & Conditions", ticked.terms};
    TickField appendixBox{"Appendix 1", ticked.appendix};
    TickField cisBox{"C.I.S. Verification Form", ticked.cis};
    TickField rams{"R.A.M.S. Evaluation Form", ramsTicked};
    PrinterLine printer;
    PictureButton print{"print", "Print", [this] { printRun(PrintOutput::printer); }};
    PictureButton preview{"preview", "Preview", [this] { printRun(PrintOutput::preview); }};
    PictureButton pdf{"pdf", "PDF", [this] { printRun(PrintOutput::acrobat); }};
    QuitButton close{{}, "Close"};
};

} // namespace

void prnContract(Context& context, const Stored<Contract>& contract)
{
    PrnContract(context, contract).run();
}

} // namespace borvantis::contracts
