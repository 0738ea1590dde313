#include "tenders/forms/tenderer_details.h"

#include "common/context.h"
#include "common/forms/documents.h"
#include "common/lookups.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tenders/rules/tenderers.h"

namespace borvantis::tenders {
namespace {

constexpr int commentLines = 23;

std::vector<Choice> conditionChoices()
{
    return {{"O", "Ok"}, {"I", "Incomprehensible"}, {"D", "Did not Return"}};
}

std::vector<Choice> statusChoices()
{
    return {{"P", "Pending"}, {"O", "Outstanding"}, {"L", "Let"},
            {"R", "Reject"},  {"S", "Submitted"},   {"D", "Declined"}};
}

class TendererDetails : public Form {
public:
    TendererDetails(Context& context, const Stored<TenderEnquiry>& enquiry, const Stored<Tenderer>& tenderer)
        : Form(context, "EditTenderer", "Edit Tenderer Details"),
          context_(context),
          db_(context.db()),
          enquiry_(enquiry),
          loaded_(findTenderer(db_, tenderer.tenqNo, tenderer.supplier)),
          row_(loaded_ ? Tenderer(*loaded_) : Tenderer{}),
          score_(row_.score),
          supplierName_(loaded_ ? getSupplierDesc(db_, row_.supplier) : QString())
    {
        for (Control* box : std::initializer_list<Control*>{&tenderNo, &supplier, &name, &reqDate, &reqTime})
            box->setEnabled(false);
        comments.spellChecked().onLeave([this] { return maxLines(*this, row_.comments.str(), commentLines); });
        layOut(Column{
            Fields{tenderNo},
            Row{Fields{supplier}, name},
            Fields{sentDt},
            Row{Fields{reqDate}, reqTime},
            Row{Fields{retnDt}, today, Stretch{}},
            Fields{retnCond, bidPrice, score, status, contact, contactNo},
            comments,
            Buttons{save, Stretch{}, quit},
        });
        retnDt.focus();
    }

private:
    void store()
    {
        if (!loaded_) {
            accept();
            return;
        }
        // The score is kept as a whole number of three digits and the bid in its column: what does not fit is
        // refused here rather than stored cut short.
        const Decimal score = score_.rounded(0);
        if (!score.fits(Number<3>::width, 0)) {
            warn("Sorry the 'Tech. Eval. Score (%)' must be less than 999.5");
            this->score.focus();
            return;
        }
        if (!Decimal(bidPrice_).fits(Number<12, 2>::width, 2)) {
            warn("Sorry the 'Total 'Bid price'' is too large");
            bidPrice.focus();
            return;
        }
        Tenderer edited = *loaded_;
        edited.contact = row_.contact;
        edited.contactNo = row_.contactNo;
        edited.comments = row_.comments;
        edited.status = row_.status;
        edited.sentDt = row_.sentDt;
        edited.retnDt = row_.retnDt;
        edited.retnCond = row_.retnCond;
        edited.bidPrice = bidPrice_;
        edited.score = score;
        if (!changeTenderer(db_, {*loaded_, edited})) {
            warn("Tenderer [" + row_.supplier.str() +
                 "] has been deleted - probably by someone else, while you were working.");
            return;
        }
        accept();
    }

    Context& context_;
    Database& db_;
    Stored<TenderEnquiry> enquiry_;
    std::optional<Stored<Tenderer>> loaded_;
    Tenderer row_;
    Decimal score_;
    Decimal bidPrice_ = row_.bidPrice;
    QString supplierName_;

    Shown tenderNo{"Tender Enquiry No.", enquiry_.tenderNo};
    Shown supplier{"Supplier", row_.supplier};
    Shown name{"", supplierName_, plainStyle, 36};
    DateField sentDt{"Date Sent", row_.sentDt};
    Shown reqDate{"Date Required", enquiry_.reqDate};
    Shown reqTime{"", enquiry_.reqTime};
    DateField retnDt{"Date Returned", row_.retnDt};
    Button today{"Today", [this] {
                     row_.retnDt = context_.today();
                     refresh();
                 }};
    DropDown retnCond{"Returned Condition", row_.retnCond, conditionChoices()};
    AmountField bidPrice{"Total 'Bid price'", bidPrice_, "999,999,999.99"};
    AmountField score{"Tech. Eval. Score (%)", score_, "999.99"};
    DropDown status{"Status", row_.status, statusChoices()};
    TextField contact{"Supplier Contact", row_.contact};
    TextField contactNo{"Site Tel./Mobile No.", row_.contactNo, upperCase};
    MemoField comments{"Comments", row_.comments, plainStyle, 6};
    SaveButton save{"Save Details", [this] { store(); }, 'S'};
    CloseButton quit{};
};

} // namespace

void tendererDetails(Context& context, const Stored<TenderEnquiry>& enquiry, const Stored<Tenderer>& tenderer)
{
    TendererDetails(context, enquiry, tenderer).run();
}

} // namespace borvantis::tenders
