/*
 * Edits one tenderer's row through a working copy. The form reads the row afresh as it opens,
 * binds its fields to the copy, and on saving hands changeTenderer both the row as read and the
 * copy, so that the user's own changes can be told from the rest.
 */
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

class TendererDetails : public FormFor<Stored<Tenderer>> {
public:
    // Finds the row again by enquiry and supplier, since the one passed in may be older than the
    // table. Members are initialised in the order they are declared, so `loaded_` has to stay
    // ahead of `row_` and `supplierName_`, which are worked out from it. If the row has gone, the
    // form opens on an empty tenderer with no supplier name.
    TendererDetails(Context& context, const Stored<TenderEnquiry>& enquiry, const Stored<Tenderer>& tenderer)
        : FormFor(context, "EditTenderer", "Edit Tenderer Details"),
          context_(context),
          db_(context.db()),
          enquiry_(enquiry),
          loaded_(findTenderer(db_, tenderer.tenqNo, tenderer.supplier)),
          row_(loaded_ ? Tenderer(*loaded_) : Tenderer{}),
          supplierName_(loaded_ ? getSupplierDesc(db_, row_.supplier) : QString())
    {
        edits(row_);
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
    /// Only what the user changed is written; the rule refuses what its columns cannot hold.
    void store()
    {
        // The row was already gone when the form opened, so there is nothing to compare with and
        // nothing is written.
        if (!loaded_) {
            accept();
            return;
        }
        // The pair is the row as first read and as it now stands: if the status went from P to S
        // here and nothing else was touched, the two differ in the status alone.
        const auto saved = changeTenderer(db_, {*loaded_, row_});
        if (!saved) {
            warn("Tenderer [" + row_.supplier.str() +
                 "] has been deleted - probably by someone else, while you were working.");
            return;
        }
        finish(*saved);
    }

    Context& context_;
    Database& db_;
    Stored<TenderEnquiry> enquiry_;
    std::optional<Stored<Tenderer>> loaded_;
    // The copy the fields write to. `loaded_` keeps the values as read and must not be altered, or
    // a change would no longer show as one.
    Tenderer row_;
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
                     // The date was set in `row_` and not typed into its box, so the form has to
                     // be made to show it.
                     refresh();
                 }};
    DropDown retnCond{"Returned Condition", row_.retnCond, conditionChoices()};
    AmountField bidPrice{"Total 'Bid price'", row_.bidPrice, "999,999,999.99"};
    // Kept as the nearest whole number of three digits.
    AmountField score{"Tech. Eval. Score (%)", row_.score, "999.99"};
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
    TendererDetails(context, enquiry, tenderer).ask();
}

} // namespace borvantis::tenders
