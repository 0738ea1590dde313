/*
 * Shows one vendor with the findings about it and returns the user's decision. The constructor
 * loads the row, derives the findings and passes their text and the blocking flag to the shared
 * check, which supplies the findings box and the buttons.
 */
#include "vendors/forms/vendor_details.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/details_check.h"
#include "suppliers/forms/party_form.h"
#include "vendors/rules/vendor_findings.h"

namespace borvantis::vendors {
namespace {

class VendorDetails : public suppliers::DetailsCheck {
public:
    VendorDetails(Context& context, const Text<10>& code)
        : DetailsCheck(context, "VendorDetails", "Vendor", {suppliers::PartyType::vendor, code})
    {
        const Database& db = context.db();
        const auto found = db[BVTVEND].by(&Vendor::code).find(code);
        // An unknown code gives a blank vendor, so the findings and the fields still have a record
        // to work on.
        vendor_ = found ? Vendor(*found) : Vendor{};
        // The decision is taken once: narratives written from here on do not change it.
        const auto findings = findingsFor(vendor_, vendorRedCard(db, code) == Card::red);
        settle(findings.text, findings.blocks);
        // The missing assessment only colours its tick box here; `findings.blocks` is passed on
        // separately.
        if (findings.noHsAssessment)
            hsAssess_.setInk(QColor(192, 0, 0));
        layOut(Column{
            Row{Fields{shown_.code, shown_.desc, shown_.qaBy, shown_.qaRevw, shown_.qaStatus, shown_.vatNo, costCode_},
                Column{Fields{Row{shown_.contact, shown_.contPos}, Row{shown_.tfNo, shown_.tfNo2},
                              Row{shown_.mobNo, shown_.mobNo2}, shown_.faxNo, shown_.email},
                       hsAssess_, discount_, preferred_, Stretch{}}},
            findingsBox(),
            buttons(),
        });
    }

private:
    // Must stay ahead of the fields below: members are initialised in the order declared, and
    // these are built from it.
    Vendor vendor_;
    suppliers::PartyShown<Vendor> shown_{vendor_};
    Shown costCode_{"Cost Code", vendor_.costCode};
    // Ticking here changes nothing: the check only reads the vendor.
    TickField hsAssess_{"H&S Assessement Completed", vendor_.hsAssess};
    TickField discount_{"Discount Terms Agreed", vendor_.discount};
    TickField preferred_{"Preferred Supplier", vendor_.preferred};
};

} // namespace

bool vendorDetails(Context& context, const Text<10>& vendor)
{
    return VendorDetails(context, vendor).run();
}

} // namespace borvantis::vendors
