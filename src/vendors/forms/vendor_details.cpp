#include "vendors/forms/vendor_details.h"

#include "common/colours.h"
#include "common/context.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/party_form.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"
#include "vendors/rules/vendor_findings.h"

namespace borvantis::vendors {
namespace {

class VendorDetails : public Form {
public:
    VendorDetails(Context& context, const Text<10>& code)
        : Form(context, "VendorDetails", "Vendor Details"), context_(context), asked_(code)
    {
        const Database& db = context.db();
        const auto found = db[BVTVEND].by(&Vendor::code).find(code);
        vendor_ = found ? Vendor(*found) : Vendor{};
        // The decision is taken once: narratives written from here on do not change it.
        const bool redCard = vendorRedCard(db, code) == Card::red;
        const auto findings = findingsFor(vendor_, redCard);
        findingsText_ = findings.text;
        findingsBox_.setReadOnly();
        findingsBox_.setBold();
        findingsBox_.setInk(findings.blocks ? QColor(192, 0, 0) : QColor(0, 0, 255));
        if (findings.noHsAssessment)
            hsAssess_.setInk(QColor(192, 0, 0));
        accept_.setEnabled(!findings.blocks);
        suppliers::markNarratives(narratives_, redCard, "*Narratives*");
        layOut(Column{
            Row{Fields{shown_.code, shown_.desc, shown_.qaBy, shown_.qaRevw, shown_.qaStatus, shown_.vatNo, costCode_},
                Column{Fields{Row{shown_.contact, shown_.contPos}, Row{shown_.tfNo, shown_.tfNo2},
                              Row{shown_.mobNo, shown_.mobNo2}, shown_.faxNo, shown_.email},
                       hsAssess_, discount_, preferred_, Stretch{}}},
            findingsBox_,
            Buttons{accept_, reject_, Stretch{}, narratives_},
        });
    }

private:
    Context& context_;
    Text<10> asked_;
    Vendor vendor_;
    suppliers::PartyShown<Vendor> shown_{vendor_};
    QString findingsText_;

    Shown costCode_{"Cost Code", vendor_.costCode};
    // Ticking here changes nothing: the check only reads the vendor.
    TickField hsAssess_{"H&S Assessement Completed", vendor_.hsAssess};
    TickField discount_{"Discount Terms Agreed", vendor_.discount};
    TickField preferred_{"Preferred Supplier", vendor_.preferred};
    MemoField findingsBox_{"Findings", findingsText_, plainStyle, 6};
    Button accept_{"Accept Vendor", [this] { accept(); }, {.key = 'A', .primary = true}};
    Button reject_{"Reject Vendor", [this] { close(); }, {.key = 'R', .discards = true, .escape = true}};
    Button narratives_{"Narratives",
                       [this] { suppliers::runNarratives(context_, suppliers::PartyType::vendor, asked_); },
                       {.icon = "narratives"}};
};

} // namespace

bool vendorDetails(Context& context, const Text<10>& vendor)
{
    return VendorDetails(context, vendor).run();
}

} // namespace borvantis::vendors
