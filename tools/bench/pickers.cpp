// The pickers of the forms bench, each opened on its own, as a form opens it, and closed again.

#include "player.h"

#include "contracts/forms/contract_types.h"
#include "database/forms/sel_project.h"
#include "orders/forms/order_types.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/supplier_trades.h"
#include "tenders/forms/sel_enquiry.h"
#include "users/forms/sel_user.h"
#include "variations/forms/variation_codes.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"

namespace borvantis::bench {

// Only the opening counts towards each figure: pick() times it until the picker waits for the
// user, then abandons it outside the timing. A picker that ends without waiting makes open()
// throw, so the ones after it are not played.
void pickers(Player& p)
{
    Context& c = p.context();
    // The label is the key in Figures, where a repeated action keeps only its quickest time, so
    // each label here must differ from the others.
    p.pick("Pick a job", [&c] { database::selProject(c); });
    p.pick("Pick an enquiry", [&c] { tenders::selEnquiry(c); });
    p.pick("Pick a trade", [&c] { suppliers::pickSupplierByTrade(c); });
    p.pick("Pick a supplier of a trade",
           [&c] { suppliers::selSupplier(c, "110", {}, suppliers::TradeSearch::withDefaultCostCode); });
    p.pick("Pick a supplier", [&c] { suppliers::pickSupplier(c, {.startAt = Text<10>("?")}); });
    p.pick("Pick a supplier by trade", [&c] { suppliers::selSupplierByTrade(c); });
    p.pick("Pick a user", [&c] { users::selUser(c); });
    p.pick("Pick a material", [&c] { vendors::selMaterial(c); });
    p.pick("Pick a vendor", [&c] { vendors::pickVendor(c, {}); });
    p.pick("Pick a vendor by material", [&c] { vendors::pickVendorByMaterial(c); });
    p.pick("Pick a contract type", [&c] { contracts::selectCType(c); });
    p.pick("Pick a variation type", [&c] { variations::selectVType(c); });
    // pick() takes no Wait, so this is recorded as Wait::look like the rest.
    p.pick("Pick an order type", [&c] { orders::selectOType(c); });
}

} // namespace borvantis::bench
