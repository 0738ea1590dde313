/*
 * Shows a form with two columns of buttons, each of which starts one report or export with the
 * Context that the form was opened with. The two lists of entries are plain data, and column()
 * turns them into buttons while the form is constructed, keeping pointers to the two review
 * summaries on the way. Those two are captioned again when the form opens and when it becomes
 * active again, so their entries must have passed through column() by then.
 */
#include "reports/forms/reports_menu.h"

#include "common/context.h"
#include "common/forms/notices.h"
#include "platform/forms/kit.h"
#include "reports/forms/card_exports.h"
#include "reports/forms/prn_citb.h"
#include "reports/forms/prn_costs.h"
#include "reports/forms/prn_despatch_summary.h"
#include "reports/forms/prn_job_materials.h"
#include "reports/forms/prn_liabilities.h"
#include "reports/forms/prn_qa_status.h"
#include "reports/forms/prn_retention.h"
#include "reports/forms/prn_reviews.h"
#include "reports/forms/prn_spreadsheets.h"
#include "reports/forms/prn_tender_summaries.h"
#include "reports/forms/prn_trade_directory.h"

#include <deque>

namespace borvantis::reports {
namespace {

using Run = void (*)(Context&);

struct Entry {
    QString caption;
    // No two entries in the two columns share a key, and each is a letter of its caption: 'u'
    // stands for "Current 'Red Cards' Export" because 'R' belongs to Retentions Held. A new entry
    // needs a letter still free in both lists.
    char key;
    Run run;
};

/// What the register of a review summary is, on the first of its two lines.
const QString contractsReview = "Sub-Contract / Services Orders";
// Both names also serve as marks: column() finds the two buttons by comparing captions with these
// constants, so the entries must go on using them.
const QString ordersReview = "Materials / Plant Orders";

std::vector<Entry> leftColumn()
{
    return {
        {"Retentions Held", 'R', prnRetention},
        {"Outstanding Liabilities", 'O', prnLiabilities},
        {"Costs Report", 'C', prnCosts},
        {contractsReview, 'S', prnContRevwContract},
        {ordersReview, 'M', prnContRevwOrders},
        {"Trade Directory", 'T', prnTradeDirectory},
        {"Supplier / Sub-Contract Allocation Report", 'A', prnSupplierAllocation},
        {"H & S Assessment Summary", 'H', prnHsAssessmentSummary},
        {"Current 'Red Cards' Export", 'u', exportRedCards},
        {"Current 'Yellow Cards' Export", 'Y', exportYellowCards},
        {"Costs By Cost Code Report", 'B', prnCostsByCostCode},
    };
}

std::vector<Entry> rightColumn()
{
    return {
        {"Job/Project Material/Plant Report", 'J', prnJobMaterials},
        {"Supplier QA Status Summary", 'Q', prnSupplierQaStatusSummary},
        {"Vendor QA Status Summary", 'V', prnVendorQaStatusSummary},
        {"Despatch Note Summary", 'D', prnDespatchNoteSummary},
        {"Tender Enquiry Summary", 'N', prnTenderEnquirySummary},
        {"CITB Report", 'I', prnCitbReport},
        {"Supplier Narratives Report", 'P', prnSupplierNarratives},
        {"Tender Enquiry Vendor Summary", 'E', prnTenderEnquiryVendorSummary},
        {"Variations by Job Export", 'X', prnVariationsByJobNo},
        {"Order Items by Job No. (For O&M Manuals)", 'F', prnOmmOrderItems},
    };
}

class Reports : public Form {
public:
    explicit Reports(Context& context) : Form(context, "Reports", "Reports"), context_(context)
    {
        Column left = column(leftColumn());
        Column right = column(rightColumn());
        // Quit follows the ten reports on the right, level in number with the eleven on the left.
        right.items.emplace_back(Buttons{quit_});
        right.items.emplace_back(Stretch{});
        layOut(Row{left, right});
        onOpen([this] { captionReviews(); });
        onActiveAgain([this] { captionReviews(); });
    }

private:
    Column column(const std::vector<Entry>& entries)
    {
        std::vector<Item> items;
        for (const Entry& entry : entries) {
            // `run` is copied into the handler because the entries are a temporary list, gone once
            // the constructor has finished with it, while the handler is called later.
            Button& button = buttons_.emplace_back(
                entry.caption, [this, run = entry.run] { run(context_); },
                ButtonOptions{.key = entry.key, .large = true});
            if (entry.caption == contractsReview)
                contractsButton_ = &button;
            if (entry.caption == ordersReview)
                ordersButton_ = &button;
            items.emplace_back(button);
        }
        return Column(std::move(items));
    }

    /// Each of the two review summaries names its register over the report, on two lines.
    void captionReviews()
    {
        // The caption is built from the constant and not from what the button shows, so repeated
        // calls never pile up second lines.
        contractsButton_->setCaption(contractsReview + "\nContract Review Summary");
        ordersButton_->setCaption(ordersReview + "\nContract Review Summary");
    }

    Context& context_;
    // A deque, since adding at its end leaves references to earlier buttons valid; the layout and
    // the two pointers below rely on that, and a growing vector would move its buttons.
    std::deque<Button> buttons_;
    Button* contractsButton_ = nullptr;
    Button* ordersButton_ = nullptr;
    QuitButton quit_;
};

} // namespace

void reportsMenu(Context& context)
{
    Reports(context).run();
}

} // namespace borvantis::reports
