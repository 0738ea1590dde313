/*
 * Shows a contract's tender enquiries in one grid and the tenderers of the highlighted enquiry in
 * a pane below it. The enquiries are looked up once, by job and cost code, as the form opens.
 * After that the highlight drives everything: a change of row refills the pane, and printing acts
 * on the enquiry and tenderer highlighted at that moment.
 */
#include "tenders/forms/contract_tenders.h"

#include "common/context.h"
#include "common/decoders.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tenderer_pane.h"
#include "tenders/rules/enquiries.h"

namespace borvantis::tenders {
namespace {

class ContractTenders : public Form {
public:
    ContractTenders(Context& context, const Stored<Contract>& contract)
        : Form(context, "ContractTenders", "Contract Tender Enquiries"),
          context_(context),
          db_(context.db()),
          contract_(contract),
          tenderers_(context, contractRules)
    {
        // The raiser and the status are read afresh, as the letters may have moved the enquiry on meanwhile.
        grid.column("Tender No.",
                    [this](const TenderEnquiry& enquiry) {
                        // An enquiry numbered 1234 under cost code ABC is shown as 1234.ABC.
                        return enquiry.tenderNo.trimmed() + "." + contract_.costCode.str();
                    })
            .width(22);
        grid.column("RaisedBy", [this](const TenderEnquiry& enquiry) {
            const auto fresh = findEnquiry(db_, enquiry.code);
            // An enquiry deleted since the form opened stays in the grid, with its raiser and
            // status blank.
            return fresh ? fresh->raisedBy.str() : QString();
        });
        grid.column("Status",
                    [this](const TenderEnquiry& enquiry) {
                        const auto fresh = findEnquiry(db_, enquiry.code);
                        return fresh ? decodeTenqStatus(fresh->status) : QString();
                    })
            .width(16);
        // Set before the grid is filled, so that the move to the first row can fill the pane too.
        grid.onRowChange([this] { tenderers_.show(grid.current()); });
        grid.setRowsWanted(8);
        tenderers_.grid.setRowsWanted(8);
        // Which enquiries belong to the contract is worked out as the form opens: nothing stores it.
        grid.show(enquiriesFor(db_, contract_.projectNo, contract_.costCode));
        grid.first();
        layOut(Column{
            grid,
            "Tenderers",
            tenderers_.grid,
            Buttons{print, tenderers_.add, tenderers_.edit, tenderers_.remove, Stretch{}, close},
        });
        grid.focus();
    }

private:
    void printPapers()
    {
        const auto enquiry = grid.current();
        if (!enquiry)
            return;
        // The tenderer may be none, as an enquiry can be printed before it has any.
        context_.destinations.reach(to::enquiryPrints, context_, *enquiry, tenderers_.grid.current());
        // Refilled because printing letters may have changed the tenderers' rows.
        tenderers_.show(enquiry);
        grid.focus();
    }

    Context& context_;
    Database& db_;
    Stored<Contract> contract_;
    TendererPane tenderers_;

    Grid<Stored<TenderEnquiry>> grid{"Tender Enquiries"};
    PictureButton print{"preview", "Letters and Prints", [this] { printPapers(); }};
    QuitButton close{{}, "Close"};
};

} // namespace

void contractTenders(Context& context, const Stored<Contract>& contract)
{
    ContractTenders(context, contract).run();
}

} // namespace borvantis::tenders
