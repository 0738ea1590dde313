#include "reports/forms/reports_menu.h"

#include "common/context.h"
#include "common/forms/notices.h"
#include "platform/forms/kit.h"
#include "reports/forms/prn_citb.h"
#include "reports/forms/prn_costs.h"
#include "reports/forms/prn_liabilities.h"
#include "reports/forms/prn_retention.h"
#include "reports/forms/prn_trade_directory.h"

#include <deque>

namespace borvantis::reports {
namespace {

using Run = void (*)(Context&);

struct Entry {
    QString caption;
    Run run;
};

/// What the register of a review summary is, on the first of its two lines.
const QString contractsReview = "Sub-Contract / Services Orders";
const QString ordersReview = "Materials / Plant Orders";

std::vector<Entry> leftColumn()
{
    return {
        {"Retentions Held", prnRetention},
        {"Outstanding Liabilities", prnLiabilities},
        {"Costs Report", prnCosts},
        {contractsReview, notReadyYet},
        {ordersReview, notReadyYet},
        {"Trade Directory", prnTradeDirectory},
        {"Supplier / Sub-Contract Allocation Report", notReadyYet},
        {"H & S Assessment Summary", notReadyYet},
        {"Current 'Red Cards' Export", notReadyYet},
        {"Current 'Yellow Cards' Export", notReadyYet},
        {"Costs By Cost Code Report", prnCostsByCostCode},
    };
}

std::vector<Entry> rightColumn()
{
    return {
        {"Job/Project Material/Plant Report", notReadyYet},
        {"Supplier QA Status Summary", notReadyYet},
        {"Vendor QA Status Summary", notReadyYet},
        {"Despatch Note Summary", notReadyYet},
        {"Tender Enquiry Summary", notReadyYet},
        {"CITB Report", prnCitbReport},
        {"Supplier Narratives Report", notReadyYet},
        {"Tender Enquiry Vendor Summary", notReadyYet},
        {"Variations by Job Export", notReadyYet},
        {"Order Items by Job No. (For O&M Manuals)", notReadyYet},
    };
}

class Reports : public Form {
public:
    explicit Reports(Context& context) : Form(context, "Reports", "Reports"), context_(context)
    {
        Column left = column(leftColumn());
        Column right = column(rightColumn());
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
            Button& button = buttons_.emplace_back(
                entry.caption, [this, run = entry.run] { run(context_); }, ButtonOptions{.large = true});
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
        contractsButton_->setCaption(contractsReview + "\nContract Review Summary");
        ordersButton_->setCaption(ordersReview + "\nContract Review Summary");
    }

    Context& context_;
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
