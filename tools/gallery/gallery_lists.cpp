/*
 * Builds the gallery's two long tables: the forms, each with a function that opens it on the
 * sitting, and the printed layouts, each with a function that makes its document. The helpers
 * before them pick rows of the sample firm that give a form or layout something to show, and throw
 * when a row they cannot do without is missing. Some forms are reached by opening another and
 * pressing buttons through the driver. The forms work on one changeable sitting, so an opener that
 * alters the user, project or version stamp puts it back, and the order of the forms matters. The
 * layouts get the sitting as const.
 */
#include "gallery/gallery.h"

#include "app/destinations.h"
#include "app/main_loop.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "common/companions.h"
#include "common/forms/back_up_warning.h"
#include "common/forms/calendar.h"
#include "common/forms/print_output.h"
#include "common/layouts/code_list.h"
#include "common/layouts/letterhead.h"
#include "common/product.h"
#include "contracts/forms/advanced_contracts.h"
#include "contracts/forms/contract_appendix.h"
#include "contracts/forms/contract_form.h"
#include "contracts/forms/contract_register.h"
#include "contracts/forms/contract_review.h"
#include "contracts/forms/contract_types.h"
#include "contracts/forms/final_account.h"
#include "contracts/forms/find_contract.h"
#include "contracts/forms/prn_contract.h"
#include "contracts/layouts/order_documents.h"
#include "contracts/layouts/payment_documents.h"
#include "contracts/layouts/variation_documents.h"
#include "contracts/rules/approval.h"
#include "database/forms/make_tabl.h"
#include "database/forms/pick_data.h"
#include "database/forms/project_forms.h"
#include "database/forms/sel_project.h"
#include "database/forms/structur.h"
#include "database/rules/defaults.h"
#include "database/rules/version.h"
#include "despatch/forms/despatch_forms.h"
#include "despatch/layouts/despatch_note.h"
#include "despatch/rules/despatch.h"
#include "goodsin/forms/exchanges.h"
#include "goodsin/forms/invoices.h"
#include "goodsin/forms/receipt_details.h"
#include "goodsin/forms/receipt_form.h"
#include "goodsin/forms/receipt_registers.h"
#include "goodsin/layouts/exchange_documents.h"
#include "goodsin/layouts/receipt_note.h"
#include "goodsin/rules/invoices.h"
#include "maintenance/forms/maintenance_forms.h"
#include "orders/forms/order_details.h"
#include "orders/forms/order_form.h"
#include "orders/forms/order_item_form.h"
#include "orders/forms/order_register.h"
#include "orders/forms/order_types.h"
#include "orders/forms/print_order.h"
#include "orders/layouts/order_documents.h"
#include "orders/layouts/receipt_history.h"
#include "orders/rules/items.h"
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
#include "reports/forms/reports_menu.h"
#include "reports/layouts/citb.h"
#include "reports/layouts/costs.h"
#include "reports/layouts/despatch_summary.h"
#include "reports/layouts/job_materials.h"
#include "reports/layouts/liabilities.h"
#include "reports/layouts/retentions.h"
#include "reports/layouts/reviews.h"
#include "reports/layouts/tender_summaries.h"
#include "reports/layouts/trade_directory.h"
#include "reports/rules/citb.h"
#include "reports/rules/costs.h"
#include "reports/rules/despatch_summary.h"
#include "reports/rules/job_materials.h"
#include "reports/rules/liabilities.h"
#include "reports/rules/retentions.h"
#include "reports/rules/reviews.h"
#include "reports/rules/tender_summaries.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_form.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/layouts/supplier_exports.h"
#include "suppliers/layouts/supplier_lists.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_trades.h"
#include "support/forms/driver.h"
#include "support/forms/grid_steps.h"
#include "support/print/printed.h"
#include "tables/companions.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/suppliers.h"
#include "tables/variations.h"
#include "tables/vendors.h"
#include "tenders/forms/choose_tenderers.h"
#include "tenders/forms/contract_tenders.h"
#include "tenders/forms/document_register.h"
#include "tenders/forms/email_tenderers.h"
#include "tenders/forms/enquiry_appendix.h"
#include "tenders/forms/enquiry_form.h"
#include "tenders/forms/enquiry_prints.h"
#include "tenders/forms/enquiry_templates.h"
#include "tenders/forms/portal_features.h"
#include "tenders/forms/sel_enquiry.h"
#include "tenders/forms/tender_register.h"
#include "tenders/forms/tenderer_details.h"
#include "tenders/layouts/tender_papers.h"
#include "tenders/layouts/tender_summary.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/tenderers.h"
#include "users/forms/approval_signatory.h"
#include "users/forms/security.h"
#include "users/forms/sel_user.h"
#include "users/forms/user_register.h"
#include "users/rules/users.h"
#include "variations/forms/variation_codes.h"
#include "variations/forms/variation_forms.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/prn_vend.h"
#include "vendors/forms/vendor_details.h"
#include "vendors/forms/vendor_form.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"
#include "vendors/layouts/material_directory.h"
#include "vendors/layouts/vendor_lists.h"

namespace borvantis::gallery {
namespace {

/// Reaching a form by one press in the form before it.
/// The sitting's back-up folder, with an archive of its database in it, so that the warnings show.
Sitting& withBackUp(Sitting& s)
{
    // The folder name is joined on without a separator, so tempDir must end in a slash: "/t/"
    // gives "/t/backups/". The slash at the end here is needed in the same way when the archive's
    // name is added below.
    const QString folder = s.context.places.tempDir + "backups/";
    // QFile::open does not create folders, so the path has to exist first. mkpath succeeds when
    // the folder is already there, so several forms can call this on one sitting.
    QDir().mkpath(folder);
    // Opening for writing is enough to create the file, which stays empty, since only its presence
    // and name are wanted here. A project number of " 12 " gives "12(Borvantis).ZIP". An archive
    // left by an earlier call is emptied again, and the temporary QFile closes at the end of the
    // statement.
    QFile(folder + s.context.project.number.trimmed() + "(Borvantis).ZIP").open(QIODevice::WriteOnly);
    // The setting still points here after the form has closed. BackWarn, Restore and WarnRest each
    // call this function for themselves, so none of them relies on another having run first.
    s.context.settings.exportPath = folder;
    return s;
}

// Reaches a form by one press in the form that the entry's opener brings up. The returned function
// keeps its own copy of the button's text, because it runs long after the table has been built.
std::function<void(test::Driver&)> pressing(const QString& button)
{
    return [button](test::Driver& user) { user.click(button); };
}

// Finds the supplier of the first narrative in tag order whose type is the supplier's. The table
// also holds narratives of other types, and the code of such a party would be wrong for a form
// opened on PartyType::supplier.
Text<10> firstNarrated(const Sitting& s)
{
    for (const auto& narrative : s.db()[BVTNARR].by(tags::BVTNARR1)) {
        if (narrative.nType == suppliers::typeCode(suppliers::PartyType::supplier))
            return narrative.supplier;
    }
    // A sample firm without such a row is an error in the data. Throwing names the cause, where a
    // blank code would open the form on no supplier at all.
    throw std::logic_error("the sample firm has no narrative on a supplier");
}

/// Reaching a form by a press that the signatory's password guards, as the director whom asSignatory() seats.
std::function<void(test::Driver&)> signingAfter(const QString& button)
{
    // The three steps must stay in this order: the press brings up the password prompt, and only
    // then is there a field to type in and an Ok to click. The password has to be that of the
    // director in asSignatory(), so a change to it in the sample firm must be made in both places.
    return [button](test::Driver& user) {
        user.click(button);
        user.type("Password", "HARBOUR7");
        user.click("Ok");
    };
}

/// A supplier with narratives whose newest carries no red card, so that adding and editing ask no password; with
/// an author, one whose newest narrative is his.
Text<10> uncarded(const Sitting& s, const QString& author = {})
{
    // Holds the supplier whose newest row was looked at last. It starts without a value, so the
    // first supplier row can never be mistaken for a repeat.
    std::optional<Text<10>> previous;
    for (const auto& narrative : s.db()[BVTNARR].by(tags::BVTNARR1)) {
        // The tag runs newest first within each supplier, so the first row of each is its card.
        if (narrative.nType != suppliers::typeCode(suppliers::PartyType::supplier) || narrative.supplier == previous)
            continue;
        // Set before the status is tested, so a supplier who fails on his newest row is done with.
        // If his newest narrative is a red card and the one before it is not, the older row is
        // skipped here as a repeat and cannot let him through.
        previous = narrative.supplier;
        // The status is trimmed, so that padding in the field cannot hide a red card. An empty
        // author accepts anybody's narrative; a given one is first made into a Text<8>, the type
        // that raisedBy is compared as.
        if (narrative.nStatus.trimmed() != suppliers::redCardStatus &&
            (author.isEmpty() || narrative.raisedBy == Text<8>(author)))
            return narrative.supplier;
    }
    // Also reached when an author is given and no supplier without a red card has a newest
    // narrative of his.
    throw std::logic_error("the sample firm has no supplier with narratives and no red card");
}

/// A supplier with a contract whose health and safety has been rated.
Text<10> ratedSupplier(const Sitting& s)
{
    for (const auto& contract : s.db()[BVTCONT].by(tags::BVTCONT1)) {
        // A blank rating means that nobody has rated the contract yet. The first rated contract in
        // tag order decides, so a supplier with several contracts needs only one of them rated.
        if (!contract.hsRate.isBlank())
            return contract.supplier;
    }
    throw std::logic_error("the sample firm has no rated contract");
}

// Opens the previous performance of the supplier named in the first record of the companion table.
// Taking the supplier from that table, and not from the sample contract, ensures that there is a
// record for the form to show.
void showPerformance(Sitting& s)
{
    // The table is not in the sitting's own database but in a companion reached through it. The
    // result is dereferenced straight away, so the sample firm must come with that companion.
    const auto quennick = s.db().companion(QRVPERF);
    const auto record = (*quennick)[QRVPERF].by(tags::QRVPERF2).first().value();
    // The namespace is needed: it picks the form in suppliers, while the plain name would mean
    // this helper.
    suppliers::showPerformance(s.context, suppliers::PartyType::supplier, record.supplier, "Previous Performance");
}

/// A contract that is being paid but has no final account yet, other than the one the other forms show: opening
/// its agreement starts one.
Stored<Contract> unsettledContract(const Sitting& s)
{
    for (const auto& contract : s.db()[BVTCONT].by(tags::BVTCONT1)) {
        const auto variations = s.db()[BVTVARI].by(tags::BVTVARI1).under(contract.code).toVector();
        // One variation of type "FA" among the contract's variations is enough to count it as
        // settled. A contract with no variations is not settled, since any_of is false for an
        // empty range.
        const bool settled = std::ranges::any_of(variations, [](const auto& v) { return v.vType == Text<3>("FA"); });
        // The usual contract is left out because a final account started on it would add to its
        // variations, and Sitting::variation() takes the last of those. The test stands at the end
        // of the condition, so that the usual contract is looked up only for a candidate that has
        // passed the other two.
        if (contract.appPay > 0 && !settled && contract.code != s.contract().code)
            return contract;
    }
    throw std::logic_error("the sample firm has no contract without a final account");
}

// Prints the agreement for the first "FA" variation of any contract. The layout needs an account
// that exists already, whereas the form EditFinalAccountAgreement is opened on a contract that has
// none.
print::Document finalAccount(const Sitting& s)
{
    for (const auto& variation : s.db()[BVTVARI].by(tags::BVTVARI1)) {
        if (variation.vType == Text<3>("FA")) {
            // The contract is found from the variation itself. The sitting's papers() would bring
            // the usual contract, which need not be the one that this final account belongs to.
            const auto contract = s.db()[BVTCONT].by(tags::BVTCONT1).find(variation.contract).value();
            return contracts::finalAccountAgreement({s.db(), contract, s.today()}, variation);
        }
    }
    throw std::logic_error("the sample firm has no final account");
}

// Lists the vendors who are linked to the material, in order of vendor code because s.vendors()
// runs by code. When nobody supplies the material the list is empty and nothing is thrown, so the
// layout is then made with no vendors.
std::vector<Stored<Vendor>> vendorsOf(const Sitting& s, const Code& material)
{
    std::vector<Stored<Vendor>> found;
    for (const auto& vendor : s.vendors()) {
        // The key of this tag is the vendor and then the material, so the two arguments cannot be
        // swapped. Each vendor costs one lookup in the link table.
        if (s.db()[BVTVMAT].by(tags::BVTVMAT2).contains(vendor.code, material))
            found.push_back(vendor);
    }
    return found;
}

/// The first hire order: a hire order's history is of what went off hire and came back.
Stored<Order> hireOrder(const Sitting& s)
{
    // The tag's key is the order type and then the number, so under("PLT") leaves only the hire
    // orders, just as Sitting::order() takes the first under "MAT". The sample firm must hold at
    // least one, or value() throws.
    return s.db()[BVTORDR].by(tags::BVTORDR4).under(Text<3>("PLT")).first().value();
}

// Serves both histories: ReceiptsHistory passes the material order and ReturnsHistory the hire
// order. The type goes with the number to the rules function because a number alone does not
// identify an order: the layouts below print a number 1 of "MAT" and a number 1 of "PLT".
print::Document historyOf(const Sitting& s, const Order& order)
{
    return orders::receiptHistoryDocument(s.db(), order, orders::receiptHistory(s.db(), order.oType, order.code),
                                          s.today());
}

/// The first note of the order.
Stored<Receipt> noteOf(const Sitting& s, const Order& order)
{
    // Used with the first material order and with the first hire order, so both need at least one
    // note in the sample firm; without one value() throws.
    return s.db()[BVTRECP].by(tags::BVTRECP2).under(order.oType, order.code).first().value();
}

/// The first despatch note, which has lines.
Stored<DespatchNote> despatchNote(const Sitting& s)
{
    // Nothing here tests for lines. EditDespatchItem presses "Edit Item" on this note, so a note
    // without lines that came first in the tag would leave that form nothing to edit.
    return s.db()[BVTDESP].by(tags::BVTDESP1).first().value();
}

/// An enquiry on a job with its tenderers, some of whom have sent a price back.
Stored<TenderEnquiry> tenderEnquiry(const Sitting& s)
{
    // The first enquiry in tag order is taken untested, and what is said of it above rests on the
    // sample data. An enquiry that sorts ahead of it would change every tender form and layout
    // that uses this helper, and several of them need it to have a tenderer.
    return s.db()[BVTTENQ].by(tags::BVTTENQ1).first().value();
}

/// A contract on whose job an enquiry was put out for its trade; else the usual one.
Stored<Contract> contractWithTenders(const Sitting& s)
{
    // The table is walked without a tag, so which contract comes first is up to the table's own
    // order. Both the job and the cost code have to match an enquiry for the contract to be
    // chosen.
    for (const auto& contract : s.db()[BVTCONT]) {
        if (!tenders::enquiriesFor(s.db(), contract.projectNo, contract.costCode).empty())
            return contract;
    }
    // Having no match is not an error here: the form still opens, on the usual contract, but then
    // without an enquiry for that job and trade.
    return s.contract();
}

/// The enquiry's appendix as it stands, or as it will start if it has not been opened yet.
print::Document enquiryAppendixPrinted(const Sitting& s)
{
    const auto enquiry = tenderEnquiry(s);
    std::vector<EnquiryAppendixRow> rows;
    // Binding each stored row to a plain EnquiryAppendixRow lets the stored rows and the built-in
    // ones below share one vector.
    for (const EnquiryAppendixRow& row : tenders::appendixOf(s.db(), enquiry.code))
        rows.push_back(row);
    // An enquiry whose appendix has never been opened has no rows yet. The built-in rows are then
    // turned into rows of this enquiry, in the vector only, so printing the layout does not start
    // the appendix in the database.
    if (rows.empty()) {
        for (const AppendixRow& row : database::builtInTenderAppendix())
            rows.push_back(tenders::enquiryAppendixRow(enquiry.code, row));
    }
    return tenders::tenderAppendix(tenders::enquiryHeading(s.db(), enquiry, s.today()), rows);
}

/// The first exchange of the firm, with its order and item.
Stored<Exchange> anExchange(const Sitting& s)
{
    // The order and the item of this exchange are looked up by orderOf() and itemOf(), which throw
    // if either is missing, so the first exchange must belong to an order and an item that the
    // sample firm holds.
    return s.db()[BVTODEX].by(tags::BVTODEX1).first().value();
}

Stored<Order> orderOf(const Sitting& s, const Exchange& exchange)
{
    // Takes the full key, type and then number, from the exchange. The usual material order cannot
    // stand in for it, since the exchange may belong to another order.
    return s.db()[BVTORDR].by(tags::BVTORDR4).find(exchange.oType, exchange.orderNo).value();
}

Stored<OrderItem> itemOf(const Sitting& s, const Exchange& exchange)
{
    // The item's key is the order's two fields followed by the item number. Sitting::item() gives
    // only the first two and takes the first item under them; here all three are given, so exactly
    // the exchanged item is found.
    return s.db()[BVTODET].by(tags::BVTODET1).find(exchange.oType, exchange.orderNo, exchange.itemNo).value();
}

// Lists the orders that share both the vendor and the type of the usual material order, as the
// choice that SelOrder offers. The tag's key is the vendor and then the type, so orders of another
// type from the same vendor are left out.
std::vector<Stored<Order>> ordersOfVendor(const Sitting& s)
{
    return s.db()[BVTORDR].by(tags::BVTORDR5).under(s.order().supplier, s.order().oType).toVector();
}

QStringList labels(const Sitting& s)
{
    QStringList texts;
    // The name becomes the first line and the address follows it. The address keeps its lines
    // apart with "\r\n", which is reduced to "\n" so that the whole label breaks in one way: name
    // N with address "A\r\nB" becomes "N\nA\nB".
    for (const Supplier& supplier : s.suppliers())
        texts << supplier.desc.trimmed() + "\n" + supplier.invAddress.str().replace("\r\n", "\n");
    // At most the first fourteen labels are kept, in order of supplier code. With fewer suppliers
    // mid() returns what there is, and with none an empty list.
    return texts.mid(0, 14);
}

/// Every contract still owing anything, pending variations included, in one of the three orders.
print::Document liabilities(const Sitting& s, int sort)
{
    reports::Unstopped tally;
    // Only the first tick and the sort option are set; the other filters keep their initial
    // values. The same filters go to the rules and to the layout, so the order that the report is
    // told of is the order that its rows were gathered in.
    const reports::Filters filters{.ticks = {true}, .option = sort};
    return reports::liabilities(s.letterhead(), s.db(), filters,
                                reports::outstandingLiabilities(s.db(), filters, s.today(), tally));
}

} // namespace

// Every form, opened as its caller would open it. The picture is taken when it first waits for the user.
std::vector<Shown> forms()
{
    // Captured by value in the two entries that use it, since the table is returned and its
    // functions run after this local has gone. A reference would dangle.
    const auto contract = [](Sitting& s) { return s.contract(); };
    // Several entries may share one opener and differ only in the press that follows. MenuMain
    // shows the menu itself, while SelOrderType and SelSupplierType open the same menu and press a
    // different button in it. The button's text must match the one on the form, so renaming a
    // button there means changing it here.
    return {
        {"MenuMain", [](Sitting& s) { menuMain(s.context); }},
        {"OthUtils", [](Sitting& s) { othUtils(s.context); }},
        {"SelOrderType", [](Sitting& s) { menuMain(s.context); }, pressing("Contracts & Purchase Orders")},
        {"SelSupplierType", [](Sitting& s) { menuMain(s.context); }, pressing("Suppliers / Vendors")},
        {"AaSplash", [](Sitting&) { aaSplash(); }},
        {"AboutBorvantis", [](Sitting& s) { aboutBorvantis(s.context); }},
        {"Security",
         [](Sitting& s) {
             // The login form empties the user as it opens; the forms pictured after it need the user back.
             const auto user = s.context.user;
             users::security(s.context);
             s.context.user = user;
         }},
        {"Calendar", [](Sitting& s) { calendar(s.context, s.today()); }},
        {"SelDates",
         [](Sitting& s) {
             // The first date is counted back from the sitting's today, so the period moves with
             // it: for 31 March it runs from 1 March to 31 March.
             selDates(s.context, {s.today().plusDays(-30), s.today()});
         }},
        {"WarnBack", [](Sitting& s) { warnBack(s.context); }},
        {"ZipLoc", [](Sitting& s) { maintenance::locateZipProgram(s.context); }},
        {"MailLoc", [](Sitting& s) { maintenance::mailLoc(s.context); }},
        {"BackUp", [](Sitting& s) { maintenance::backUpData(s.context); }},
        {"BackWarn", [](Sitting& s) { maintenance::backUpData(withBackUp(s).context); }, pressing("Back-Up Data")},
        {"Restore", [](Sitting& s) { maintenance::restoreData(withBackUp(s).context); }},
        {"WarnRest", [](Sitting& s) { maintenance::restoreData(withBackUp(s).context); }, pressing("Restore Data")},
        {"Archive", [](Sitting& s) { maintenance::archive(s.context); }},
        {"AcrobatFileScanner", [](Sitting& s) { maintenance::acrobatFileScanner(s.context); }},
        {"SystemUpdates", [](Sitting& s) { maintenance::systemUpdates(s.context, s.context.settings.dataLocation); }},
        {"CheckUpdateLocation", [](Sitting& s) { maintenance::checkUpdateLocation(s.context); }},
        {"OnlineUpdate", [](Sitting& s) { maintenance::onlineUpdate(s.context); }},
        {"PickData", [](Sitting& s) { to::database().pickData(s.context); }},
        {"NewProj", [](Sitting& s) { to::database().pickData(s.context); }, pressing("Add")},
        {"FindData", [](Sitting& s) { to::database().pickData(s.context); }, pressing("Find")},
        {"SelProject", [contract](Sitting& s) { database::selProject(s.context, contract(s).projectNo); }},
        {"Users", [](Sitting& s) { users::userRegister(s.context); }},
        {"AddUser", [](Sitting& s) { users::userRegister(s.context); }, pressing("Add User")},
        {"EditUser", [](Sitting& s) { users::userRegister(s.context); }, pressing("Edit User")},
        {"Password", [](Sitting& s) { users::password(s.context); }},
        {"SelUser", [](Sitting& s) { users::selUser(s.context); }},
        {"ApprovalSignatory", [](Sitting& s) { users::approvalSignatory(s.context); }},
        {"Suppliers", [](Sitting& s) { suppliers::runSuppliers(s.context); }},
        {"AddSupplier", [](Sitting& s) { suppliers::addSupplierDetails(s.context); }},
        {"EditSupplier", [](Sitting& s) { suppliers::editSupplierDetails(s.context, s.contract().supplier); }},
        {"SupplierDetails",
         [contract](Sitting& s) {
             // The contract is read once, so the supplier, the job and the contract number handed
             // over all come from the same row. The last field is left empty.
             const auto c = contract(s);
             suppliers::supplierDetails(s.context, {c.supplier, c.projectNo, c.code, {}});
         }},
        {"ShowComment",
         [](Sitting& s) { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, firstNarrated(s)); },
         [](test::Driver& user) { test::GridSteps(user).doubleClick(); }},
        {"Labels", [](Sitting& s) { suppliers::prnComp(s.context, s.contract().supplier); }, pressing("Label")},
        {"Narratives",
         [](Sitting& s) { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, firstNarrated(s)); }},
        {"AddNarrative",
         [](Sitting& s) { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, uncarded(s)); },
         pressing("Add Comment")},
        {"SpellCheck",
         [](Sitting& s) { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, uncarded(s)); },
         [](test::Driver& user) {
             // A new comment has to be open before there is a "Narrative" field to type in, and
             // the text has to be there before its spelling is checked.
             user.click("Add Comment");
             // The two misspelt words are there for the spelling check to stop on. Corrected, the
             // text would leave it nothing to show.
             user.type("Narrative", "Scaffold adaptions not compleated before the roofers arived.");
             user.click("Check Spelling");
         }},
        {"EditNarrative",
         [](Sitting& s) {
             // Only its author may edit a narrative.
             s.as("TLEWIS", "QUANTS21",
                  [&] { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, uncarded(s, "TLEWIS")); });
         },
         pressing("Edit Comment")},
        {"SuppHsRecord", [](Sitting& s) { suppliers::runSupplierHsRecord(s.context, ratedSupplier(s)); }},
        {"SupplierPerformance", [](Sitting& s) { showPerformance(s); }},
        {"ChangeSupplierRef", [](Sitting& s) { suppliers::changeSupplierRef(s.context, s.contract().supplier); }},
        {"SelSupplierByTrade", [](Sitting& s) { suppliers::selSupplierByTrade(s.context); }},
        {"PrnComp", [](Sitting& s) { suppliers::prnComp(s.context, s.contract().supplier); }},
        {"SelSupplier",
         [](Sitting& s) { suppliers::selSupplier(s.context, "110", {}, suppliers::TradeSearch::linksOnly); }},
        {"CostCodes", [](Sitting& s) { suppliers::runCostCodes(s.context); }},
        {"AddCostCode", [](Sitting& s) { suppliers::runCostCodes(s.context); }, pressing("Add Cost Code")},
        {"Preview", [](Sitting& s) { suppliers::runCostCodes(s.context); }, pressing("Preview")},
        {"SelTrade", [](Sitting& s) { suppliers::selTrade(s.context); }},
        {"Materials", [](Sitting& s) { vendors::runMaterials(s.context); }},
        {"AddMatl", [](Sitting& s) { vendors::runMaterials(s.context); }, pressing("Add Plant / Materials")},
        {"SelMaterial", [](Sitting& s) { vendors::selMaterial(s.context); }},
        {"Contracts", [](Sitting& s) { contracts::runContracts(s.context); }},
        {"AddContract", [](Sitting& s) { contracts::addContract(s.context, contracts::typeOf(s.db(), s.contract())); }},
        {"EditContract", [](Sitting& s) { contracts::editContract(s.context, s.contract()); }},
        {"ContractReview", [](Sitting& s) { contracts::contractReview(s.context, contracts::freshReview(s.today())); }},
        {"PrnContract", [](Sitting& s) { contracts::prnContract(s.context, s.contract()); }},
        {"FindContract", [](Sitting& s) { contracts::findContract(s.context); }},
        {"AdvancedContracts", [](Sitting& s) { contracts::advancedContracts(s.context, s.contract()); }},
        {"PrnOptions", [](Sitting& s) { prnOptions(s.context, 2); }},
        {"PrnCopies", [](Sitting& s) { prnCopies(s.context, 2); }},
        {"SelectPrinter", [](Sitting& s) { setPrinter(s.context); }},
        {"PrnHsCopies", [](Sitting& s) { prnHsCopies(s.context, 2); }},
        {"EditProj", [](Sitting& s) { database::editProj(s.context); }},
        {"ChanProj", [](Sitting& s) { database::chanProj(s.context); }},
        {"ContractTypes", [](Sitting& s) { to::contractTypes(s.context); }},
        {"AddCTyp", [](Sitting& s) { to::contractTypes(s.context); }, pressing("Add Code")},
        {"SelectCType", [](Sitting& s) { contracts::selectCType(s.context); }},
        {"DefaContAppendix", [](Sitting& s) { contracts::editDefaultAppendix(s.context, "SC"); }},
        {"ContractAppendix", [](Sitting& s) { contracts::editContractAppendix(s.context, s.contract()); }},
        {"VariationTypes", [](Sitting& s) { variations::runVariationTypes(s.context); }},
        {"AddVTyp", [](Sitting& s) { variations::runVariationTypes(s.context); }, pressing("Add Code")},
        {"VariationCauses", [](Sitting& s) { variations::runVariationCauses(s.context); }},
        {"AddCause", [](Sitting& s) { variations::runVariationCauses(s.context); }, pressing("Add Code")},
        {"InitiatorTypes", [](Sitting& s) { variations::runInitiatorTypes(s.context); }},
        {"AddITyp", [](Sitting& s) { variations::runInitiatorTypes(s.context); }, pressing("Add Code")},
        {"SelectVType", [](Sitting& s) { variations::selectVType(s.context); }},
        {"AddVariation", [](Sitting& s) { variations::addVariation(s.context, s.contract(), "VO"); }},
        {"EditVariation", [](Sitting& s) { variations::editVariation(s.context, s.variation()); }},
        {"AddPayment", [](Sitting& s) { variations::addPayment(s.context, s.contract()); }},
        {"EditPayment", [](Sitting& s) { variations::editPayment(s.context, s.payment()); }},
        {"Orders", [](Sitting& s) { orders::runOrders(s.context); }},
        {"LegendOrders", [](Sitting& s) { orders::legendOrders(s.context); }},
        {"AddOrder", [](Sitting& s) { orders::runAddOrder(s.context, "MAT"); }},
        {"EditOrder", [](Sitting& s) { orders::runEditOrder(s.context, s.order()); }},
        {"OrderDetails", [](Sitting& s) { orders::runOrderDetails(s.context, s.order()); }},
        {"AddOrderItem", [](Sitting& s) { orders::runAddOrderItem(s.context, s.order()); }},
        {"EditOrderItem", [](Sitting& s) { orders::runEditOrderItem(s.context, s.order(), s.item()); }},
        {"PrnOrder", [](Sitting& s) { orders::prnOrder(s.context, s.order().oType, s.order().code); }},
        {"Receipts", [](Sitting& s) { goodsin::runReceipts(s.context); }},
        {"OrderReceipts", [](Sitting& s) { goodsin::runOrderReceipts(s.context, hireOrder(s)); }},
        {"AddReceipt", [](Sitting& s) { goodsin::runAddReceipt(s.context, "MAT"); }},
        {"EditReceipt", [](Sitting& s) { goodsin::runEditReceipt(s.context, noteOf(s, s.order())); }},
        {"SelOrder", [](Sitting& s) { goodsin::selOrder(s.context, ordersOfVendor(s)); }},
        {"ReceiptDetails", [](Sitting& s) { goodsin::receiptDetails(s.context, noteOf(s, s.order())); }},
        {"ReturnDetails", [](Sitting& s) { goodsin::receiptDetails(s.context, noteOf(s, hireOrder(s))); }},
        {"PrnReceipt", [](Sitting& s) { goodsin::prnReceipt(s.context, noteOf(s, s.order())); }},
        {"OrderInvoices", [](Sitting& s) { goodsin::runOrderInvoices(s.context, s.order()); }},
        {"HireInvoices", [](Sitting& s) { goodsin::runOrderInvoices(s.context, hireOrder(s)); }},
        {"AddOrderInvoice", [](Sitting& s) { goodsin::runAddInvoice(s.context, hireOrder(s), std::nullopt); }},
        {"AddMatlOrderInvoice", [](Sitting& s) { goodsin::runAddInvoice(s.context, s.order(), std::nullopt); }},
        {"EditOrderInvoice",
         [](Sitting& s) {
             // The order is kept in a local, so the invoice looked up is one of the very order
             // that the form is opened with. The first hire order needs at least one invoice, or
             // value() throws.
             const auto order = hireOrder(s);
             goodsin::runEditInvoice(s.context, order, goodsin::invoicesOf(s.db(), order).first().value());
         }},
        {"EditMatlOrderInvoice",
         [](Sitting& s) {
             // The material order needs an invoice of its own as well. Both calls of s.order() run
             // the same lookup, so the invoice and the order belong together.
             goodsin::runEditInvoice(s.context, s.order(), goodsin::invoicesOf(s.db(), s.order()).first().value());
         }},
        {"SelOrderItem", [](Sitting& s) { goodsin::selOrderItem(s.context, s.order()); }},
        {"OdExchanges",
         [](Sitting& s) {
             // One exchange is picked first, and its order and item are both found from it, so the
             // three always belong together.
             const auto exchange = anExchange(s);
             goodsin::runExchanges(s.context, orderOf(s, exchange), itemOf(s, exchange));
         }},
        {"AddExchange",
         [](Sitting& s) {
             // The exchange supplies the order and the item and is then passed on itself, unlike
             // in OdExchanges, which hands over only the first two.
             const auto exchange = anExchange(s);
             goodsin::runAddExchange(s.context, orderOf(s, exchange), itemOf(s, exchange), exchange);
         }},
        {"EditExchange", [](Sitting& s) { goodsin::runEditExchange(s.context, anExchange(s)); }},
        {"PrnExchange", [](Sitting& s) { goodsin::prnExchange(s.context, anExchange(s)); }},
        {"PrnExchangeSummary", [](Sitting& s) { goodsin::prnExchangeSummary(s.context, orderOf(s, anExchange(s))); }},
        {"DespatchNotes", [](Sitting& s) { despatch::runDespatchNotes(s.context); }},
        {"AddDespatch", [](Sitting& s) { despatch::runAddDespatch(s.context); }},
        {"EditDespatch", [](Sitting& s) { despatch::runEditDespatch(s.context, despatchNote(s)); }},
        {"DespatchDetails", [](Sitting& s) { despatch::despatchDetails(s.context, despatchNote(s)); }},
        {"AddDespatchItem", [](Sitting& s) { despatch::despatchDetails(s.context, despatchNote(s)); },
         pressing("Add Item")},
        {"EditDespatchItem", [](Sitting& s) { despatch::despatchDetails(s.context, despatchNote(s)); },
         pressing("Edit Item")},
        {"PrnDespatch", [](Sitting& s) { despatch::prnDespatch(s.context, despatchNote(s)); }},
        {"TenderEnquiries", [](Sitting& s) { tenders::tenderEnquiries(s.context); }},
        {"TenderAppendix", [](Sitting& s) { tenders::enquiryAppendix(s.context, tenderEnquiry(s)); }},
        {"Documents", [](Sitting& s) { tenders::enquiryDocuments(s.context, tenderEnquiry(s)); }},
        {"AddDocument", [](Sitting& s) { tenders::enquiryDocuments(s.context, tenderEnquiry(s)); },
         pressing("Add Document")},
        {"EditDocument", [](Sitting& s) { tenders::enquiryDocuments(s.context, tenderEnquiry(s)); },
         pressing("Edit Document")},
        {"AddTenderEnquiry", [](Sitting& s) { tenders::addTenderEnquiry(s.context); }},
        {"EditTenderEnquiry", [](Sitting& s) { tenders::editTenderEnquiry(s.context, tenderEnquiry(s)); }},
        {"CopyTenderEnquiry", [](Sitting& s) { tenders::copyTenderEnquiry(s.context, tenderEnquiry(s)); }},
        {"SelEnquiry", [](Sitting& s) { tenders::selEnquiry(s.context, Text<10>::rightJustified("481")); }},
        {"AddTenderer",
         [](Sitting& s) {
             const auto enquiry = tenderEnquiry(s);
             // The candidates are those for the enquiry's own cost code, so the suppliers offered
             // fit the trade that the enquiry is for. The sample firm needs preferred suppliers of
             // that trade for the list to have anything in it.
             tenders::chooseTenderers(
                 s.context, enquiry,
                 tenders::candidatesFor(s.db(), enquiry.costCode, tenders::Candidates::preferredOfTrade), true);
         }},
        {"EditTenderer",
         [](Sitting& s) {
             const auto enquiry = tenderEnquiry(s);
             // This form edits one tenderer, so there must be one: value() throws for an enquiry
             // that has none.
             tenders::tendererDetails(s.context, enquiry, tenders::tenderersOf(s.db(), enquiry.code).first().value());
         }},
        {"ContractTenders", [](Sitting& s) { tenders::contractTenders(s.context, contractWithTenders(s)); }},
        {"PrnTenderEnq",
         [](Sitting& s) {
             const auto enquiry = tenderEnquiry(s);
             // The result of first() is passed on without value(), unlike in EditTenderer, so it
             // is left to the form to deal with an enquiry that has no tenderer.
             tenders::enquiryPrints(s.context, enquiry, tenders::tenderersOf(s.db(), enquiry.code).first());
         }},
        {"TenderEnqTemplates", [](Sitting& s) { tenders::tenderEnqTemplates(s.context); }},
        {"Zelvaport",
         [](Sitting& s) {
             const auto enquiry = tenderEnquiry(s);
             // Takes the same enquiry and tenderer as the print form before it, again without
             // insisting that a tenderer exists.
             tenders::portalFeatures(s.context, enquiry, tenders::tenderersOf(s.db(), enquiry.code).first());
         }},
        {"EmailTenderers", [](Sitting& s) { tenders::emailTenderers(s.context, tenderEnquiry(s)); }},
        {"EmailTenderer",
         [](Sitting& s) {
             const auto enquiry = tenderEnquiry(s);
             // The tenderer's supplier is the only difference from the EmailTenderers entry, which
             // names nobody. The arrow reads the first tenderer without a test, so the enquiry
             // must have one.
             tenders::emailTenderers(s.context, enquiry, tenders::tenderersOf(s.db(), enquiry.code).first()->supplier);
         }},
        {"Vendors", [](Sitting& s) { vendors::runVendors(s.context); }},
        {"AddVendor", [](Sitting& s) { vendors::addVendorDetails(s.context); }},
        {"EditVendor", [](Sitting& s) { vendors::editVendorDetails(s.context, s.vendor().code); }},
        {"VendorDetails", [](Sitting& s) { vendors::vendorDetails(s.context, s.vendor().code); }},
        {"SelVendorByMatl", [](Sitting& s) { vendors::selVendorByMatl(s.context); }},
        {"SelVendor", [](Sitting& s) { vendors::selVendor(s.context, "PLT"); }},
        {"PrnVend", [](Sitting& s) { vendors::prnVend(s.context); }},
        {"ChangeVendorRef", [](Sitting& s) { s.asSignatory([&] { vendors::runVendors(s.context); }); },
         signingAfter("Change Vendor Reference")},
        {"ExportVendorValues", [](Sitting& s) { s.asSignatory([&] { vendors::prnVend(s.context); }); },
         signingAfter("Export Vendor Order Values to Excel")},
        {"ExportSupplierValues",
         [](Sitting& s) { s.asSignatory([&] { suppliers::prnComp(s.context, s.contract().supplier); }); },
         signingAfter("Export Supplier Contract Values to Excel")},
        {"EditFinalAccountAgreement",
         [](Sitting& s) { contracts::finalAccountAgreement(s.context, unsettledContract(s)); }},
        {"OrderTypes", [](Sitting& s) { orders::runOrderTypes(s.context); }},
        {"AddOTyp", [](Sitting& s) { orders::runOrderTypes(s.context); }, pressing("Add Code")},
        {"SelectOType", [](Sitting& s) { orders::selectOType(s.context); }},
        {"MenuProj",
         [](Sitting& s) {
             // It asks only of a database without its record, and shows what it asks of one whose record it does
             // not find; the sample firm's record stays where it is.
             const auto project = s.context.project;
             // std::exchange puts in the new name and hands back the old one in a single step, so
             // the old one is saved before it is lost.
             const QString described = std::exchange(s.context.settings.lastProject, "KINGSMEAD CONSTRUCTION LTD");
             // Only the copy of the project in the context is changed. The whole project was saved
             // beforehand, so the real number can be put back.
             s.context.project.number = "NONE";
             database::menuProj(s.context);
             // Runs once the form has closed. The project and the last project's name are both
             // restored, because the context is shared with the forms that follow, and a project
             // numbered "NONE" would still be there when they read it.
             s.context.project = project;
             s.context.settings.lastProject = described;
         }},
        {"Structur",
         [](Sitting& s) {
             // As it greets a database last opened by an older copy of the program: the update is offered, and
             // declined when the picture has been taken.
             database::updateStpm(s.db(), "1.20");
             // Must run between the two stamps: with the database still stamped with the program's
             // own version there would be no update to offer.
             database::updateStru(s.context);
             // Puts the database back to the current version for the forms that follow. The stamp
             // is programVersion itself and not a value remembered from before, so this relies on
             // the sample database having been current to begin with.
             database::updateStpm(s.db(), programVersion);
         }},
        {"Reports", [](Sitting& s) { reports::reportsMenu(s.context); }},
        {"PrnRetention", [](Sitting& s) { reports::prnRetention(s.context); }},
        {"PrnLiabilities", [](Sitting& s) { reports::prnLiabilities(s.context); }},
        {"PrnCosts", [](Sitting& s) { reports::prnCosts(s.context); }},
        {"PrnCostsByCostCode", [](Sitting& s) { reports::prnCostsByCostCode(s.context); }},
        {"PrnTradeDirectory", [](Sitting& s) { reports::prnTradeDirectory(s.context); }},
        {"PrnCitbReport", [](Sitting& s) { reports::prnCitbReport(s.context); }},
        {"PrnContRevwContract", [](Sitting& s) { reports::prnContRevwContract(s.context); }},
        {"PrnContRevwOrders", [](Sitting& s) { reports::prnContRevwOrders(s.context); }},
        {"PrnJobMaterials", [](Sitting& s) { reports::prnJobMaterials(s.context); }},
        {"PrnSupplierQaStatusSummary", [](Sitting& s) { reports::prnSupplierQaStatusSummary(s.context); }},
        {"PrnVendorQaStatusSummary", [](Sitting& s) { reports::prnVendorQaStatusSummary(s.context); }},
        {"PrnDespatchNoteSummary", [](Sitting& s) { reports::prnDespatchNoteSummary(s.context); }},
        {"PrnTenderEnquirySummary", [](Sitting& s) { reports::prnTenderEnquirySummary(s.context); }},
        {"PrnTenderEnquiryVendorSummary", [](Sitting& s) { reports::prnTenderEnquiryVendorSummary(s.context); }},
        {"PrnSupplierAllocation", [](Sitting& s) { reports::prnSupplierAllocation(s.context); }},
        {"PrnSupplierNarratives", [](Sitting& s) { reports::prnSupplierNarratives(s.context); }},
        {"PrnHsAssessmentSummary", [](Sitting& s) { reports::prnHsAssessmentSummary(s.context); }},
        {"PrnVariationsByJobNo", [](Sitting& s) { reports::prnVariationsByJobNo(s.context); }},
        {"PrnOmmOrderItems", [](Sitting& s) { reports::prnOmmOrderItems(s.context); }},
        // Last, since they would take the database away from the forms after them if they were answered.
        {"DataMake", [](Sitting& s) { database::makeDatabase(s.context); }},
        {"MakeTabl", [](Sitting& s) { database::makeTabl(s.context, database::TablesRun::pack); }},
    };
}

// Every printed layout.
std::vector<Printed> layouts()
{
    // No entry alters the sitting, and each looks up its own rows, so the layouts do not depend on
    // their order as the forms do. An entry that needs a changed row works on a copy of it.
    return {
        {"Subcontract", [](const Sitting& s) { return contracts::subcontract(s.papers(), 1); }},
        {"PurchaseOrder", [](const Sitting& s) { return contracts::purchaseOrder(s.papers(), 1); }},
        {"DesignResp", [](const Sitting& s) { return contracts::designResp(s.papers()); }},
        {"ContractConditions", [](const Sitting& s) { return contracts::contractConditions(s.papers()); }},
        {"Appendix", [](const Sitting& s) { return contracts::appendix(s.papers(), 1); }},
        {"CisVerification", [](const Sitting& s) { return contracts::cisVerification(s.papers()); }},
        {"BlankSubcontract",
         [](const Sitting& s) {
             // The papers are made from the contract type "SC" and the date, with no contract
             // behind them, so the same layout comes out as an empty form to be filled in by hand.
             return contracts::contractOrOrder(contracts::Papers::blank(s.db(), "SC", s.today()), 1);
         }},
        {"PaymentCertificate",
         [](const Sitting& s) { return contracts::paymentCertificate(s.papers(), s.payment(), 1, false); }},
        {"PaymentCertificateLog", [](const Sitting& s) { return contracts::paymentCertificateLog(s.papers()); }},
        {"Variation", [](const Sitting& s) { return contracts::variationNote(s.papers(), s.variation()); }},
        {"VariationLog", [](const Sitting& s) { return contracts::variationLog(s.papers()); }},
        {"FinalAccountAgreement", [](const Sitting& s) { return finalAccount(s); }},
        {"MaterialOrder",
         [](const Sitting& s) {
             // Order numbers are held right-justified in ten places, so "1" becomes nine spaces
             // and a 1. An unpadded number would not match the stored key.
             return orders::orderDocument(s.db(), "MAT", Text<10>::rightJustified("1"), 1, s.today());
         }},
        {"RentalOrder",
         [](const Sitting& s) {
             // The same number as the material order above, but of type "PLT": the type and the
             // number together name the order.
             return orders::orderDocument(s.db(), "PLT", Text<10>::rightJustified("1"), 1, s.today());
         }},
        {"Receipt",
         [](const Sitting& s) {
             return goodsin::receiptDocument(goodsin::ReceiptPapers(s.db(), noteOf(s, s.order()), s.today()), 1);
         }},
        {"Returns",
         [](const Sitting& s) {
             // Returns are printed by the same function as receipts. What makes it a return is the
             // note, which belongs to a hire order; the last argument differs as well.
             return goodsin::receiptDocument(goodsin::ReceiptPapers(s.db(), noteOf(s, hireOrder(s)), s.today()), 2);
         }},
        {"TenderAppendix", [](const Sitting& s) { return enquiryAppendixPrinted(s); }},
        {"DocumentRegister",
         [](const Sitting& s) {
             const auto enquiry = tenderEnquiry(s);
             const DocumentRegister documents(s.db());
             // Looks first for documents filed under the enquiry itself. The list is not const,
             // because the next step may replace it.
             auto rows = documents.of(tenders::documentType(enquiry), enquiry.code).toVector();
             // An enquiry with no documents of its own falls back on those filed under its type
             // and job number, so the register still has rows to print. If neither has any, the
             // layout gets an empty list.
             if (rows.empty())
                 rows = documents.of(enquiry.type, enquiry.projectNo).toVector();
             // The pair of iterators builds the list that the layout takes from the rows found, so
             // both sources end in the same call.
             return tenders::documentRegister(tenders::enquiryHeading(s.db(), enquiry, s.today()),
                                              {rows.begin(), rows.end()});
         }},
        {"DespatchNote",
         [](const Sitting& s) {
             return despatch::despatchDocument(despatch::DespatchPapers(s.db(), despatchNote(s), s.today()), 2);
         }},
        {"BlankDespatchNote",
         [](const Sitting& s) {
             // Assigning to a plain DespatchNote makes a copy apart from the stored row, so the
             // change of number below never reaches the database. Apart from the number, the
             // fields stay those of the real note.
             DespatchNote blank = despatchNote(s);
             blank.code = Text<10>::rightJustified("99999"); // a number without lines
             // The papers are built after the number has been changed, so that they are made for
             // the number without lines. Built before, they would be those of the real note.
             return despatch::despatchDocument(despatch::DespatchPapers(s.db(), blank, s.today()), 0);
         }},
        {"BlankReceipt",
         [](const Sitting& s) {
             // A copy again, and of a real note, so the fields other than the number are filled as
             // on the printed receipt.
             Receipt blank = noteOf(s, s.order());
             // This works only while the sample firm has no receipt lines under this number; a
             // note given it would put its lines on the blank form.
             blank.code = Text<10>::rightJustified("99999"); // a number without lines
             return goodsin::receiptDocument(goodsin::ReceiptPapers(s.db(), blank, s.today()), 0);
         }},
        {"ReceiptsHistory", [](const Sitting& s) { return historyOf(s, s.order()); }},
        {"ExchangeOrder", [](const Sitting& s) { return goodsin::exchangeOrder(s.db(), anExchange(s), 1, s.today()); }},
        {"ExchangeSummary",
         [](const Sitting& s) {
             // The order is looked up once, so that the type and the number passed on belong to
             // the same order.
             const auto order = orderOf(s, anExchange(s));
             return goodsin::exchangeSummary(s.db(), order.oType, order.code, 0, s.today());
         }},
        {"ReturnsHistory", [](const Sitting& s) { return historyOf(s, hireOrder(s)); }},
        {"TenderSummary",
         [](const Sitting& s) {
             return tenders::tenderSummary(tenders::SummaryPapers(s.db(), tenderEnquiry(s), s.today()));
         }},
        {"VendDetl",
         [](const Sitting& s) {
             return vendors::vendorDetails(s.letterhead(), s.db(), "Vendor Details", s.vendors());
         }},
        {"FullVendorRegister",
         [](const Sitting& s) { return vendors::vendorRegister(s.letterhead(), "Vendor Register", s.vendors()); }},
        {"PrnVendorByMaterial",
         [](const Sitting& s) {
             // The title is fixed text and is not derived from the code beside it, so choosing
             // another material means changing both.
             return vendors::vendorsByMaterial(s.letterhead(), "Vendors of Plant Hire", vendorsOf(s, "PLT"));
         }},
        {"SuppDetl",
         [](const Sitting& s) { return suppliers::supplierList(s.letterhead(), "Suppliers Report", s.suppliers()); }},
        {"SuppLogs",
         [](const Sitting& s) {
             return suppliers::supplierLogs(s.letterhead(), s.db(), "Supplier Logs", s.suppliers(), true);
         }},
        {"SuppTrade",
         [](const Sitting& s) {
             return suppliers::supplierTrades(s.letterhead(), s.db(), "Suppliers Trades/Skills Report", s.suppliers());
         }},
        {"LastOrders",
         [](const Sitting& s) {
             // The rule takes the stored supplier rows, while the plain lists before it are given
             // copies from s.suppliers(). Both run in order of supplier code.
             return suppliers::lastOrders(s.letterhead(), s.db(),
                                          suppliers::lastOrdersOf(s.db(), s.storedSuppliers(), s.today()));
         }},
        {"Labels", [](const Sitting& s) { return suppliers::addressLabels(labels(s)); }},
        {"PrnSupplierByTrade",
         [](const Sitting& s) {
             // The trade's name in the title is typed in, not looked up from the code "110" below,
             // so the two have to be changed together.
             return suppliers::suppliersOfTradeList(s.letterhead(), "Suppliers of/ Skilled in Groundworks",
                                                    suppliers::suppliersOfTradePruned(s.db(), "110"));
         }},
        {"CostCodes", [](const Sitting& s) { return codeList(s.letterhead(), "Cost Codes", s.db(), BVTCCOD); }},
        {"Materials", [](const Sitting& s) { return codeList(s.letterhead(), "Plant / Materials", s.db(), BVTMATL); }},
        {"MaterialDirectory", [](const Sitting& s) { return vendors::materialDirectory(s.letterhead(), s.db()); }},
        {"Retention",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // The empty filters are given twice, to the rule that gathers the rows and to the
             // layout. They must stay alike, or the report would be told of a selection other than
             // the one its rows come from.
             return reports::retention(s.letterhead(), s.db(), {},
                                       reports::retentionsHeld(s.db(), {}, s.today(), tally));
         }},
        {"Liabilities1", [](const Sitting& s) { return liabilities(s, reports::byOrderNo); }},
        {"Liabilities2", [](const Sitting& s) { return liabilities(s, reports::byJobNo); }},
        {"Liabilities3", [](const Sitting& s) { return liabilities(s, reports::bySupplier); }},
        {"Costs",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const reports::Filters filters;
             // One filters object serves both calls, so what the layout is told matches how the
             // costs were gathered.
             return reports::costsReport(s.letterhead(), s.db(), filters,
                                         reports::costs(s.db(), filters, s.today(), tally));
         }},
        {"CostsByCostCode",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // The first tick is cleared in so many words here, where the costs report above
             // leaves its filters as they start.
             const reports::Filters filters{.ticks = {false}};
             return reports::costsByCostCodeReport(s.letterhead(), s.db(), filters,
                                                   reports::costsByCostCode(s.db(), filters, s.today(), tally));
         }},
        {"TradeDirectory",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // This layout is given no filters, only the rows, so the empty filters matter solely
             // to the rule that gathers them.
             return reports::tradeDirectoryList(s.letterhead(), s.db(),
                                                reports::tradeDirectory(s.db(), {}, s.today(), tally));
         }},
        {"CitbReport",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const reports::Filters filters;
             // The payments are gathered and laid out with the same untouched filters; the report
             // takes no period from the sitting beyond its today().
             return reports::citbReport(s.letterhead(), s.db(), filters,
                                        reports::citbPayments(s.db(), filters, s.today(), tally));
         }},
        // With the box cleared, so that the reviewed show beside the rest.
        {"ContractReview",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // Untouched filters are what leave the box clear. The dialog's own defaults are not
             // applied here, as they are for the workbooks made with defaulted().
             const reports::Filters filters;
             return reports::contractReview(s.letterhead(), s.db(), filters,
                                            reports::contractsForReview(s.db(), filters, s.today(), tally));
         }},
        {"OrderReview",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const reports::Filters filters;
             // Gathered and printed with one set of untouched filters, as the contract review is,
             // so the two reviews are made on the same terms.
             return reports::orderReview(s.letterhead(), s.db(), filters,
                                         reports::ordersForReview(s.db(), filters, s.today(), tally));
         }},
        // Every order, so that materials stand beside the plant.
        {"JobMaterials",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // No job is set in these filters, unlike in the workbooks that use ofTheJob(), which
             // confine themselves to the job of the usual contract.
             const reports::Filters filters;
             return reports::jobMaterialsReport(s.letterhead(), s.db(), filters,
                                                reports::jobMaterials(s.db(), filters, s.today(), tally));
         }},
        {"DespatchNoteSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // The empty filters appear in both calls and have to be kept alike. This layout takes
             // no database, so all that it prints of the notes must come with the rows.
             return reports::despatchNoteSummary(s.letterhead(), {},
                                                 reports::despatchSummary(s.db(), {}, s.today(), tally));
         }},
        // With both boxes cleared, so that returned bids show too.
        {"PrnTenderSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // Both boxes are clear because nothing sets them; setting a tick here would narrow
             // the rows and bring the summary nearer to what its dialog asks for.
             const reports::Filters filters;
             return reports::tenderEnquirySummary(s.letterhead(), s.db(), filters,
                                                  reports::tenderSummary(s.db(), filters, s.today(), tally));
         }},
        {"PrnTenderEnquiryVendorSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const reports::Filters filters;
             // The vendor summary gets its rows from a rule of its own, with the same untouched
             // filters as the summary above, so neither picture is narrower than the other by its
             // filters.
             return reports::tenderEnquiryVendorSummary(
                 s.letterhead(), s.db(), filters, reports::tenderVendorSummary(s.db(), filters, s.today(), tally));
         }},
    };
}

} // namespace borvantis::gallery
