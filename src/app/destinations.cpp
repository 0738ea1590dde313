/*
 * Joins the program's folders in one place, so that a form or menu can lead to another folder's
 * form without naming the code that opens it. fillDestinations gives the shared table its handlers
 * for buttons inside forms, database() packs the steps that mainLoop walks through, and the
 * constants in `to` are what the menus put behind their buttons. All of these only hold code to be
 * called later with the context; no form is opened here.
 */
#include "app/destinations.h"

#include "app/main_loop.h"
#include "common/forms/notices.h"
#include "common/forms/print_output.h"
#include "contracts/forms/contract_appendix.h"
#include "contracts/forms/contract_places.h"
#include "contracts/forms/contract_register.h"
#include "contracts/forms/contract_types.h"
#include "database/forms/make_tabl.h"
#include "database/forms/pick_data.h"
#include "database/forms/project_forms.h"
#include "database/forms/structur.h"
#include "despatch/forms/despatch_forms.h"
#include "goodsin/forms/exchanges.h"
#include "goodsin/forms/invoices.h"
#include "goodsin/forms/receipt_registers.h"
#include "maintenance/forms/maintenance_forms.h"
#include "orders/forms/order_places.h"
#include "orders/forms/order_register.h"
#include "orders/forms/order_types.h"
#include "reports/forms/reports_menu.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/suppliers.h"
#include "tenders/forms/choose_tenderers.h"
#include "tenders/forms/contract_tenders.h"
#include "tenders/forms/document_register.h"
#include "tenders/forms/draw_tender_chart.h"
#include "tenders/forms/enquiry_appendix.h"
#include "tenders/forms/enquiry_prints.h"
#include "tenders/forms/enquiry_templates.h"
#include "tenders/forms/portal_features.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tender_register.h"
#include "tenders/forms/tenderer_details.h"
#include "users/forms/security.h"
#include "users/forms/user_register.h"
#include "variations/forms/variation_codes.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/vendors.h"

namespace borvantis {

// The keys come from the `to` namespace of the folder whose forms ask, the handlers from the
// folder that does the work. A new button that leads into another folder thus takes a key on the
// asking side and a line here.
void fillDestinations(Destinations& table)
{
    // Tendering and its document registers, reached from a contract's advanced menu.
    table.set(contracts::to::tenderEnquiries, tenders::contractTenders);
    table.set(contracts::to::jobDocuments, tenders::jobDocuments);
    table.set(contracts::to::contractDocuments, tenders::contractDocuments);
    // The tender forms still to come, reached from the tender register and a contract's enquiries.
    table.set(tenders::to::chooseTenderers, tenders::chooseTenderers);
    table.set(tenders::to::tendererDetails, tenders::tendererDetails);
    table.set(tenders::to::appendix, tenders::enquiryAppendix);
    table.set(tenders::to::documentRegister, tenders::enquiryDocuments);
    // The wrapper drops whatever drawTenderChart may return. `say` is generic, so it takes the
    // type that the key passes.
    table.set(tenders::to::tenderChart,
              [](Context& context, const auto& say) { tenders::drawTenderChart(context, say); });
    table.set(tenders::to::schedule, tenders::enquirySchedule);
    table.set(tenders::to::enquiryPrints, tenders::enquiryPrints);
    table.set(tenders::to::appendixPreview, tenders::previewEnquiryAppendix);
    table.set(tenders::to::documentRegisterPreview, tenders::previewEnquiryDocuments);
    table.set(tenders::to::portal, tenders::portalFeatures);
    // The goods-in work, reached from the order register and an order's details.
    table.set(orders::to::receipts, goodsin::runOrderReceipts);
    table.set(orders::to::invoices, goodsin::runOrderInvoices);
    table.set(orders::to::exchanges, goodsin::runExchanges);
}

} // namespace borvantis

namespace borvantis::to {

// pickData is wrapped to hand maintenance::systemUpdates to the list of databases as a second
// argument; the other steps fit as they are. Designated initialisers have to keep the order in
// which Entrance declares its members.
Entrance database()
{
    return {
        .pickData = [](Context& context) { return database::pickData(context, maintenance::systemUpdates); },
        .makeDatabase = database::makeDatabase,
        .openForLogin = database::openForLogin,
        .security = users::security,
        .updateStru = database::updateStru,
        .menuProj = database::menuProj,
    };
}

// The `extern` in the header gives these constants external linkage, which a const at namespace
// scope does not have by itself. A Destination is a plain function pointer, so a lambda converts
// to it only as long as it captures nothing.
const Destination contracts = [](Context& context) { borvantis::contracts::runContracts(context); };
const Destination orders = [](Context& context) { orders::runOrders(context); };
// This is the menu's way in; the key orders::to::receipts leads to runOrderReceipts instead.
const Destination receipts = goodsin::runReceipts;
const Destination despatchNotes = despatch::runDespatchNotes;
const Destination suppliers = [](Context& context) { borvantis::suppliers::runSuppliers(context); };
const Destination vendors = vendors::runVendors;
// Not the same as contracts::to::tenderEnquiries, which leads from a contract to
// tenders::contractTenders.
const Destination tenderEnquiries = tenders::tenderEnquiries;
const Destination reports = reports::reportsMenu;

// The qualification is needed: a bare setPrinter would name the constant being defined, not the
// function.
const Destination setPrinter = borvantis::setPrinter;
const Destination setAcrobatPrinter = borvantis::setAcrobatPrinter;
const Destination password = borvantis::users::password;
const Destination packAndReindex = database::packAndReindex;
const Destination costCodes = suppliers::runCostCodes;
const Destination materials = vendors::runMaterials;
const Destination acrobatFileScanner = maintenance::acrobatFileScanner;
const Destination mailLoc = maintenance::mailLoc;

const Destination editProj = database::changeProjectDetails;
const Destination users = borvantis::users::userRegister;
// The inner lambda tells runContractTypes how to edit the default appendix of a type. It may
// capture the context because it is passed as an argument; the outer one has to stay without
// captures to become a Destination.
const Destination contractTypes = [](Context& context) {
    contracts::runContractTypes(context, [&](const Code& type) { contracts::editDefaultAppendix(context, type); });
};
const Destination variationTypes = variations::runVariationTypes;
const Destination initiatorTypes = variations::runInitiatorTypes;
const Destination variationCauses = variations::runVariationCauses;
const Destination tenderEnqTemplates = tenders::tenderEnqTemplates;
const Destination orderTypes = orders::runOrderTypes;
const Destination archive = maintenance::archive;
const Destination chanProj = database::chanProj;

const Destination backup = maintenance::backUpData;
const Destination restore = maintenance::restoreData;
const Destination zipLoc = maintenance::locateZipProgram;

const Destination checkUpdateLocation = maintenance::checkUpdateLocation;
const Destination onlineUpdate = maintenance::onlineUpdate;

} // namespace borvantis::to
