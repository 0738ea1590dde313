// borvantis-gallery FOLDER: writes NAME.png for every form (NAME-Page.png for each further page) and NAME.pdf for
// every printed layout, on the small sample firm.
//
// borvantis-gallery FOLDER --keys SECONDS [--seed N] [--only FORM]: instead lets random keys, typing and clicks loose
// on every form in turn, sixty steps at a time, for about that long, and reports each form that throws, with its seed
// and the steps that led there; --only FORM with that seed takes the same steps again. Each step is written to
// FOLDER/keys.log first, so that a crash or a hang shows the steps that reached it.
//
// To add a form or a layout, add one line to forms() or layouts() below.

#include "app/destinations.h"
#include "app/main_loop.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "common/forms/back_up_warning.h"
#include "common/forms/calendar.h"
#include "common/forms/notices.h"
#include "common/forms/print_output.h"
#include "common/layouts/code_list.h"
#include "common/layouts/letterhead.h"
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
#include "orders/forms/order_details.h"
#include "orders/forms/order_form.h"
#include "orders/forms/order_item_form.h"
#include "orders/forms/order_register.h"
#include "orders/forms/order_types.h"
#include "orders/forms/print_order.h"
#include "orders/layouts/order_documents.h"
#include "orders/layouts/receipt_history.h"
#include "orders/rules/items.h"
#include "platform/forms/messages.h"
#include "platform/forms/theme.h"
#include "platform/print/painting.h"
#include "sitting/sitting.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/export_values.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_form.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/layouts/supplier_exports.h"
#include "suppliers/layouts/supplier_lists.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_values.h"
#include "support/forms/driver.h"
#include "support/forms/grid_steps.h"
#include "support/print/printed.h"
#include "tables/companions.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/suppliers.h"
#include "tables/variations.h"
#include "tables/vendors.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <random>

namespace borvantis::gallery {
namespace {

/// The workstation on the sample firm, with the rows that the forms and the layouts are shown on.
class Sitting : public tools::Sitting {
public:
    explicit Sitting(const sample::Firm& firm) : tools::Sitting(firm, os::unsyncedFileSystem()) {}

    /// Runs the form as a director, for what only a signatory may open.
    void asSignatory(const std::function<void()>& form)
    {
        const User before = context.user;
        context.user = users::logIn(db(), "RHUGHES", "HARBOUR7").value_or(User{.nameRef = "RHUGHES"});
        users::refreshRights(db(), context.user); // in case the careless user reset his password
        form();
        context.user = before;
    }

    /// A contract that has got as far as payments, and its newest variation and payment.
    Stored<Contract> contract() const
    {
        return db()[BVTCONT].by("BVTCONT1").find(Text<10>::rightJustified("8")).value();
    }
    Stored<Variation> variation() const { return db()[BVTVARI].by("BVTVARI1").under(contract().code).last().value(); }
    Stored<Payment> payment() const { return db()[BVTPAYA].by("BVTPAYA1").under(contract().code).last().value(); }
    contracts::Papers papers() const { return {db(), contract(), today()}; }
    /// The first material order and its first item, and the first vendor.
    Stored<Order> order() const { return db()[BVTORDR].by("BVTORDR4").under(Text<3>("MAT")).first().value(); }
    Stored<OrderItem> item() const
    {
        return db()[BVTODET].by("BVTODET1").under(order().oType, order().code).first().value();
    }
    Stored<Vendor> vendor() const { return db()[BVTVEND].by(&Vendor::code).first().value(); }
    std::vector<Stored<Vendor>> vendors() const { return db()[BVTVEND].by(&Vendor::code).toVector(); }
    print::Letterhead letterhead() const { return letterheadOf(db(), today()); }
    std::vector<Supplier> suppliers() const
    {
        std::vector<Supplier> rows;
        for (const auto& row : db()[BVTSUPP].by(&Supplier::code))
            rows.push_back(row);
        return rows;
    }
};

struct Shown {
    const char* name; ///< for the report: the picture is named after the form itself
    std::function<void(Sitting&)> open;
    /// What the user does in the form that opens first to reach this one.
    std::function<void(test::Driver&)> reach = {};
};

/// Reaching a form by one press in the form before it.
std::function<void(test::Driver&)> pressing(const QString& button)
{
    return [button](test::Driver& user) { user.click(button); };
}

Text<10> firstNarrated(const Sitting& s)
{
    for (const auto& narrative : s.db()[BVTNARR].by("BVTNARR1")) {
        if (narrative.nType == suppliers::typeCode(suppliers::PartyType::supplier))
            return narrative.supplier;
    }
    throw std::logic_error("the sample firm has no narrative on a supplier");
}

/// A supplier with a contract whose health and safety has been rated.
Text<10> ratedSupplier(const Sitting& s)
{
    for (const auto& contract : s.db()[BVTCONT].by("BVTCONT1")) {
        if (!contract.hsRate.isBlank())
            return contract.supplier;
    }
    throw std::logic_error("the sample firm has no rated contract");
}

void showPerformance(Sitting& s)
{
    const auto quennick = s.db().companion(QRVPERF);
    const auto record = (*quennick)[QRVPERF].by("QRVPERF2").first().value();
    suppliers::showPerformance(s.context, suppliers::PartyType::supplier, record.supplier, "Previous Performance");
}

/// A contract that is being paid but has no final account yet, other than the one the other forms show: opening
/// its agreement starts one.
Stored<Contract> unsettledContract(const Sitting& s)
{
    for (const auto& contract : s.db()[BVTCONT].by("BVTCONT1")) {
        const auto variations = s.db()[BVTVARI].by("BVTVARI1").under(contract.code).toVector();
        const bool settled = std::ranges::any_of(variations, [](const auto& v) { return v.vType == Text<3>("FA"); });
        if (contract.appPay > 0 && !settled && contract.code != s.contract().code)
            return contract;
    }
    throw std::logic_error("the sample firm has no contract without a final account");
}

print::Document finalAccount(const Sitting& s)
{
    for (const auto& variation : s.db()[BVTVARI].by("BVTVARI1")) {
        if (variation.vType == Text<3>("FA")) {
            const auto contract = s.db()[BVTCONT].by("BVTCONT1").find(variation.contract).value();
            return contracts::finalAccountAgreement({s.db(), contract, s.today()}, variation);
        }
    }
    throw std::logic_error("the sample firm has no final account");
}

std::vector<Stored<Vendor>> vendorsOf(const Sitting& s, const Code& material)
{
    std::vector<Stored<Vendor>> found;
    for (const auto& vendor : s.vendors()) {
        if (s.db()[BVTVMAT].by("BVTVMAT2").contains(vendor.code, material))
            found.push_back(vendor);
    }
    return found;
}

QStringList labels(const Sitting& s)
{
    QStringList texts;
    for (const Supplier& supplier : s.suppliers())
        texts << supplier.desc.trimmed() + "\n" + supplier.invAddress.str().replace("\r\n", "\n");
    return texts.mid(0, 14);
}

// Every form, opened as its caller would open it. The picture is taken when it first waits for the user.
std::vector<Shown> forms()
{
    const auto contract = [](Sitting& s) { return s.contract(); };
    return {
        {"MenuMain", [](Sitting& s) { menuMain(s.context); }},
        {"OthUtils", [](Sitting& s) { othUtils(s.context); }},
        {"SelOrderType", [](Sitting& s) { menuMain(s.context); }, pressing("Contracts & Purchase Orders")},
        {"SelSupplierType", [](Sitting& s) { menuMain(s.context); }, pressing("Suppliers / Vendors")},
        {"AboutBorvantis", [](Sitting& s) { aboutBorvantis(s.context); }},
        {"Security", [](Sitting& s) { users::security(s.context); }},
        {"Calendar", [](Sitting& s) { calendar(s.context, s.today()); }},
        {"SelDates",
         [](Sitting& s) {
             selDates(s.context, {s.today().plusDays(-30), s.today()});
         }},
        {"WarnBack", [](Sitting& s) { warnBack(s.context); }},
        {"NotReadyYet", [](Sitting& s) { notReadyYet(s.context); }},
        {"PickData", [](Sitting& s) { to::database().pickData(s.context); }},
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
             const auto c = contract(s);
             suppliers::supplierDetails(s.context, {c.supplier, c.projectNo, c.code, {}});
         }},
        {"ShowComment",
         [](Sitting& s) { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, firstNarrated(s)); },
         [](test::Driver& user) { test::GridSteps(user).doubleClick(); }},
        {"Labels", [](Sitting& s) { suppliers::prnComp(s.context, s.contract().supplier); }, pressing("Label")},
        {"Narratives",
         [](Sitting& s) { suppliers::runNarratives(s.context, suppliers::PartyType::supplier, firstNarrated(s)); }},
        {"SuppHsRecord", [](Sitting& s) { suppliers::runSupplierHsRecord(s.context, ratedSupplier(s)); }},
        {"SupplierPerformance", [](Sitting& s) { showPerformance(s); }},
        {"ChangeSupplierRef", [](Sitting& s) { suppliers::changeSupplierRef(s.context, s.contract().supplier); }},
        {"SelSupplierByTrade", [](Sitting& s) { suppliers::selSupplierByTrade(s.context); }},
        {"PrnComp", [](Sitting& s) { suppliers::prnComp(s.context, s.contract().supplier); }},
        {"SelSupplier",
         [](Sitting& s) { suppliers::pickSupplier(s.context, {.startAt = Text<10>("?"), .enablePickBad = false}); }},
        {"SupplierValues",
         [](Sitting& s) {
             suppliers::exportValues(s.context,
                                     {.subject = "Supplier",
                                      .fileName = "SupplierValues.xls",
                                      .parties = {{"ASHTGR0015", "ASHTON GROUNDWORKS SERVICES LTD"}},
                                      .sums = suppliers::supplierValues,
                                      .sheet = [](const auto& sums) { return suppliers::valuesSheet(sums); }});
         }},
        {"CostCodes", [](Sitting& s) { suppliers::runCostCodes(s.context); }},
        {"AddCostCode", [](Sitting& s) { suppliers::runCostCodes(s.context); }, pressing("Add Cost Code")},
        {"Preview", [](Sitting& s) { suppliers::runCostCodes(s.context); }, pressing("Preview")},
        {"SelTrade", [](Sitting& s) { suppliers::selTrade(s.context); }},
        {"Materials", [](Sitting& s) { vendors::runMaterials(s.context); }},
        {"AddMatl", [](Sitting& s) { vendors::runMaterials(s.context); }, pressing("Add Plant / Materials")},
        {"SelMaterial", [](Sitting& s) { vendors::selMaterial(s.context); }},
        {"Contracts", [](Sitting& s) { contracts::runContracts(s.context); }},
        {"AddContract",
         [](Sitting& s) { contracts::addContract(s.context, contracts::typeOf(s.db(), s.contract()), {}); }},
        {"EditContract", [](Sitting& s) { contracts::editContract(s.context, s.contract(), {}); }},
        {"ContractReview", [](Sitting& s) { contracts::contractReview(s.context, contracts::freshReview(s.today())); }},
        {"PrnContract", [](Sitting& s) { contracts::prnContract(s.context, s.contract()); }},
        {"FindContract", [](Sitting& s) { contracts::findContract(s.context, {}); }},
        {"AdvancedContracts", [](Sitting& s) { contracts::advancedContracts(s.context, s.contract()); }},
        {"PrnOptions", [](Sitting& s) { prnOptions(s.context, 2); }},
        {"PrnCopies", [](Sitting& s) { prnCopies(s.context, 2); }},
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
        {"EditFinalAccountAgreement", [](Sitting& s) { contracts::finalAccountAgreement(s.context, s.contract()); }},
        {"Orders", [](Sitting& s) { orders::runOrders(s.context); }},
        {"LegendOrders", [](Sitting& s) { orders::legendOrders(s.context); }},
        {"AddOrder", [](Sitting& s) { orders::runAddOrder(s.context, "MAT"); }},
        {"EditOrder", [](Sitting& s) { orders::runEditOrder(s.context, s.order()); }},
        {"OrderDetails", [](Sitting& s) { orders::runOrderDetails(s.context, s.order()); }},
        {"AddOrderItem", [](Sitting& s) { orders::runAddOrderItem(s.context, s.order()); }},
        {"EditOrderItem", [](Sitting& s) { orders::runEditOrderItem(s.context, s.order(), s.item()); }},
        {"PrnOrder", [](Sitting& s) { orders::prnOrder(s.context, s.order().oType, s.order().code); }},
        {"Vendors", [](Sitting& s) { vendors::runVendors(s.context); }},
        {"AddVendor", [](Sitting& s) { vendors::addVendorDetails(s.context); }},
        {"EditVendor", [](Sitting& s) { vendors::editVendorDetails(s.context, s.vendor().code); }},
        {"VendorDetails", [](Sitting& s) { vendors::vendorDetails(s.context, s.vendor().code); }},
        {"SelVendorByMatl", [](Sitting& s) { vendors::selVendorByMatl(s.context); }},
        {"SelVendor", [](Sitting& s) { vendors::selVendor(s.context, "PLT"); }},
        {"PrnVend", [](Sitting& s) { vendors::prnVend(s.context); }},
        {"ExportSupplierValues",
         [](Sitting& s) { s.asSignatory([&] { suppliers::prnComp(s.context, s.contract().supplier); }); },
         [](test::Driver& user) {
             user.click("Export Supplier Contract Values to Excel");
             user.type("Password", "HARBOUR7");
             user.click("Ok");
         }},
        {"EditFinalAccountAgreement",
         [](Sitting& s) { contracts::finalAccountAgreement(s.context, unsettledContract(s)); }},
        {"OrderTypes", [](Sitting& s) { orders::runOrderTypes(s.context); }},
        {"AddOTyp", [](Sitting& s) { orders::runOrderTypes(s.context); }, pressing("Add Code")},
        {"SelectOType", [](Sitting& s) { orders::selectOType(s.context); }},
        // Last, since they would take the database away from the forms after them if they were answered.
        {"DataMake", [](Sitting& s) { database::makeDatabase(s.context); }},
        {"MakeTabl", [](Sitting& s) { database::makeTabl(s.context, database::TablesRun::pack); }},
    };
}

struct Printed {
    const char* name;
    std::function<print::Document(const Sitting&)> make;
};

// Every printed layout.
std::vector<Printed> layouts()
{
    return {
        {"Subcontract", [](const Sitting& s) { return contracts::contractOrOrder(s.papers(), 1); }},
        {"PurchaseOrder", [](const Sitting& s) { return contracts::purchaseOrder(s.papers(), 1); }},
        {"DesignResp", [](const Sitting& s) { return contracts::designResp(s.papers()); }},
        {"ContractConditions", [](const Sitting& s) { return contracts::contractConditions(s.papers()); }},
        {"Appendix", [](const Sitting& s) { return contracts::appendix(s.papers(), 1); }},
        {"CisVerification", [](const Sitting& s) { return contracts::cisVerification(s.papers()); }},
        {"BlankSubcontract",
         [](const Sitting& s) {
             return contracts::contractOrOrder(contracts::Papers::blank(s.db(), "SC", s.today()), 1);
         }},
        {"PaymentCertificate",
         [](const Sitting& s) { return contracts::paymentCertificate(s.papers(), s.payment(), 1, false); }},
        {"PaymentCertificateLog", [](const Sitting& s) { return contracts::paymentCertificateLog(s.papers()); }},
        {"VariationNote", [](const Sitting& s) { return contracts::variationNote(s.papers(), s.variation()); }},
        {"VariationLog", [](const Sitting& s) { return contracts::variationLog(s.papers()); }},
        {"FinalAccountAgreement", [](const Sitting& s) { return finalAccount(s); }},
        {"MaterialOrder",
         [](const Sitting& s) {
             return orders::orderDocument(s.db(), "MAT", Text<10>::rightJustified("1"), 1, s.today());
         }},
        {"RentalOrder",
         [](const Sitting& s) {
             return orders::orderDocument(s.db(), "PLT", Text<10>::rightJustified("1"), 1, s.today());
         }},
        {"ReceiptHistory",
         [](const Sitting& s) {
             return orders::receiptHistoryDocument(
                 s.db(), s.order(), orders::receiptHistory(s.db(), s.order().oType, s.order().code), s.today());
         }},
        {"VendorDetails",
         [](const Sitting& s) {
             return vendors::vendorDetails(s.letterhead(), s.db(), "Vendor Details", s.vendors());
         }},
        {"VendorRegister",
         [](const Sitting& s) { return vendors::vendorRegister(s.letterhead(), "Vendor Register", s.vendors()); }},
        {"VendorsByMaterial",
         [](const Sitting& s) {
             return vendors::vendorsByMaterial(s.letterhead(), "Vendors of Plant Hire", vendorsOf(s, "PLT"));
         }},
        {"SupplierList",
         [](const Sitting& s) { return suppliers::supplierList(s.letterhead(), "Suppliers Report", s.suppliers()); }},
        {"SupplierLogs",
         [](const Sitting& s) {
             return suppliers::supplierLogs(s.letterhead(), s.db(), "Supplier Logs", s.suppliers(), true);
         }},
        {"SupplierTrades",
         [](const Sitting& s) {
             return suppliers::supplierTrades(s.letterhead(), s.db(), "Suppliers Trades/Skills Report", s.suppliers());
         }},
        {"AddressLabels", [](const Sitting& s) { return suppliers::addressLabels(labels(s)); }},
        {"CostCodeList", [](const Sitting& s) { return codeList(s.letterhead(), "Cost Codes", s.db(), BVTCCOD); }},
        {"MaterialDirectory", [](const Sitting& s) { return vendors::materialDirectory(s.letterhead(), s.db()); }},
    };
}

/// Opens the form, takes its pictures, and closes whatever is open. A form that fails is reported, not fatal.
bool picture(const Sitting& sitting, const Shown& form, const QString& folder)
{
    try {
        Sitting& s = const_cast<Sitting&>(sitting);
        test::Driver user([&] { form.open(s); });
        if (form.reach)
            form.reach(user);
        if (user.finished()) {
            std::printf("%-24s ended without waiting\n", form.name);
            return false;
        }
        user.screenshot(folder);
        std::printf("%-24s %s.png\n", form.name, qPrintable(user.window()->objectName()));
        user.abandon();
        return true;
    } catch (const std::exception& error) {
        std::printf("%-24s FAILED: %s\n", form.name, error.what());
        return false;
    }
}

/// Plays a careless user on one form for a while: keys, typing and clicks at random. False if the form threw.
class Monkey {
public:
    /// The firm's files lie under `root`; each form is played on them as they were at the start.
    Monkey(const sample::Firm& firm, const QString& root, const QString& log)
        : firm_(firm), root_(root), log_(std::fopen(qPrintable(log), "a"))
    {
        copyTree(root_, pristine_.path());
    }
    ~Monkey() { std::fclose(log_); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    int steps = 0;

    /// The same form, seed and count of steps take the same steps, so that a finding can be played again.
    bool play(const Shown& form, std::uint64_t seed, int count)
    {
        random_.seed(seed);
        QStringList done;
        // What the careless user deleted or renamed on the form before must not change what this one opens on, or
        // the same seed would not take the same steps again.
        QDir(root_).removeRecursively();
        copyTree(pristine_.path(), root_);
        // A fresh workstation each time: a careless user may well have quit the program on the last one.
        Sitting sitting(firm_);
        // A fault that a handler throws goes to the error handler, whose message the next random key would dismiss
        // unseen: it is caught here as a finding, and shown as the program would show it.
        QString fault;
        sitting.context.errorHook = [&](const std::exception_ptr& error) {
            fault = natureOf(error);
            warn(sitting.context, fault, "Error");
        };
        note(QString("open ") + form.name);
        try {
            test::Driver user([&] { form.open(sitting); });
            if (form.reach)
                form.reach(user);
            while (!user.finished() && done.size() < count && fault.isEmpty()) {
                const QString step = takeStep(user);
                done << step;
                ++steps;
            }
            user.abandon();
        } catch (const test::DriverError&) { // NOLINT(bugprone-empty-catch)
            // a step that could not be taken: the form had ended or its control gone
        } catch (const std::exception& error) {
            return report(form, seed, "THREW", error.what(), done);
        }
        return fault.isEmpty() || report(form, seed, "TRIPPED THE ERROR HANDLER", fault, done);
    }

private:
    static QString natureOf(const std::exception_ptr& error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& known) {
            return QString::fromUtf8(known.what());
        } catch (...) {
            return "an exception that is no std::exception";
        }
    }

    /// Prints the finding with the steps that led to it, and gives false.
    static bool report(const Shown& form, std::uint64_t seed, const char* what, const QString& nature,
                       const QStringList& done)
    {
        std::printf("%-24s seed %llu %s %s\n  after: %s\n", form.name, static_cast<unsigned long long>(seed), what,
                    qPrintable(nature), qPrintable(done.mid(std::max<qsizetype>(0, done.size() - 40)).join(", ")));
        std::fflush(stdout);
        return false;
    }

    /// Writes the step down before taking it, so that a crash or a hang leaves it in the log.
    QString note(const QString& step)
    {
        std::fprintf(log_, "%s\n", qPrintable(step));
        std::fflush(log_);
        alarm(120); // a step that takes this long is a hang: the default action ends the run
        return step;
    }

    QString takeStep(test::Driver& user)
    {
        static const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_Tab, "Tab"},
            {Qt::Key_Backtab, "Shift+Tab"},
            {Qt::Key_Return, "Enter"},
            {Qt::Key_Space, "Space"},
            {Qt::Key_Escape, "Esc"},
            {Qt::Key_Up, "Up"},
            {Qt::Key_Down, "Down"},
            {Qt::Key_Left, "Left"},
            {Qt::Key_Right, "Right"},
            {Qt::Key_PageDown, "PgDn"},
            {Qt::Key_PageUp, "PgUp"},
            {Qt::Key_Home, "Home"},
            {Qt::Key_End, "End"},
            {Qt::Key_Delete, "Del"},
            {Qt::Key_Backspace, "Backspace"},
            {Qt::Key_F2, "F2"},
            {Qt::Key_F4, "F4"},
        };
        const int roll = static_cast<int>(random_() % 100);
        if (roll < 55) {
            const auto& [key, name] = keys[random_() % std::size(keys)];
            user.press(QKeyCombination(key));
            return note(name);
        }
        if (roll < 65) {
            const auto letter = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(random_() % 26));
            const QString step = note(QString("Alt+") + QChar('A' + (letter - Qt::Key_A)));
            user.press(QKeyCombination(Qt::AltModifier, letter));
            return step;
        }
        if (roll < 85) {
            static const char* const texts[] = {
                "0",   "12",         "-5",         "99999999999", "1.5", "%",  "50%", "A",
                "x y", "31/02/2026", "01/01/1900", "*",           "'",   "\"", "  ",  "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"};
            const QString text = texts[random_() % std::size(texts)];
            note("type \"" + text + "\"");
            user.typeText(text);
            return "type \"" + text + "\"";
        }
        std::vector<QWidget*> targets;
        for (QWidget* widget : user.window()->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
                targets.push_back(widget);
        }
        if (targets.empty())
            return note("nothing to click");
        QWidget* target = targets[random_() % targets.size()];
        const QString name =
            target->accessibleName().isEmpty() ? target->metaObject()->className() : target->accessibleName();
        const QString step = note("click " + name);
        const QPoint place(static_cast<int>(random_() % static_cast<unsigned>(std::max(1, target->width()))),
                           static_cast<int>(random_() % static_cast<unsigned>(std::max(1, target->height()))));
        if (random_() % 5 == 0)
            user.doubleClickAt(*target, place);
        else
            user.clickAt(*target, place);
        return step;
    }

    static void copyTree(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        QDirIterator files(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file = files.nextFileInfo();
            const QString target = to + '/' + QDir(from).relativeFilePath(file.filePath());
            if (file.isDir() ? !QDir().mkpath(target) : !QFile::copy(file.filePath(), target))
                throw std::runtime_error("cannot copy the sample firm to " + target.toStdString());
        }
    }

    const sample::Firm& firm_;
    const QString root_;
    const QTemporaryDir pristine_;
    std::mt19937_64 random_;
    std::FILE* log_;
};

bool print(const Sitting& sitting, const Printed& layout, const QString& folder)
{
    try {
        const print::Document document = layout.make(sitting);
        print::writePdf(document, folder + '/' + layout.name + ".pdf");
        std::printf("%-24s %s.pdf, %zu pages\n", layout.name, layout.name, document.pages.size());
        return true;
    } catch (const std::exception& error) {
        std::printf("%-24s FAILED: %s\n", layout.name, error.what());
        return false;
    }
}

} // namespace
} // namespace borvantis::gallery

int main(int argc, char* argv[])
{
    using namespace borvantis;
    // The pictures show what the smallest screen that the firm supports shows: 1366 x 768.
    QTemporaryDir screenFolder;
    const QString screenFile = screenFolder.filePath("screen.json");
    if (QFile file(screenFile); file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenFile).toLocal8Bit());
    // The offscreen screen says this of every window, which would bury the list of pictures.
    static const QtMessageHandler usual = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (!text.contains("propagateSizeHints"))
            usual(type, where, text);
    });
    const QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    int seconds = 0;
    std::uint64_t seed = 1;
    QString only; // one form, with the seed that the report gave
    bool understood = !arguments.isEmpty();
    const QString given = understood ? arguments.takeFirst() : QString();
    while (understood && !arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        bool number = !arguments.isEmpty();
        if (option == "--keys" && number)
            seconds = arguments.takeFirst().toInt(&number);
        else if (option == "--seed" && number)
            seed = arguments.takeFirst().toULongLong(&number);
        else if (option == "--only" && number)
            only = arguments.takeFirst();
        else
            number = false;
        understood = number;
    }
    if (!understood || given.startsWith('-')) {
        std::fprintf(stderr, "usage: borvantis-gallery FOLDER [--keys SECONDS [--seed N] [--only FORM]]\n");
        return 2;
    }
    const QString folder = QDir(given).absolutePath();
    QDir().mkpath(folder);
    applyTheme();

    const QTemporaryDir firmFolder;
    const sample::Firm firm = sample::writeFirm(firmFolder.path(), sample::Size::small);
    int failed = 0;
    if (seconds > 0) {
        // The two forms that would take the database away from the others are left out.
        std::vector<gallery::Shown> forms = gallery::forms();
        std::erase_if(forms, [](const gallery::Shown& form) {
            return QString(form.name) == "DataMake" || QString(form.name) == "MakeTabl";
        });
        // What the careless user types as a file or folder name lands here, not where the tool was started.
        QDir::setCurrent(folder);
        gallery::Monkey monkey(firm, firmFolder.path(), folder + "/keys.log");
        QElapsedTimer timer;
        timer.start();
        for (std::uint64_t round = 0; timer.elapsed() < 1000LL * seconds; ++round) {
            for (std::size_t place = 0; place < forms.size() && timer.elapsed() < 1000LL * seconds; ++place) {
                if (!only.isEmpty() && only != forms[place].name)
                    continue;
                const std::uint64_t formSeed = only.isEmpty() ? seed + round * 1000 + place : seed;
                std::fprintf(stderr, "%s seed %llu\n", forms[place].name, static_cast<unsigned long long>(formSeed));
                failed += monkey.play(forms[place], formSeed, 60) ? 0 : 1;
            }
            if (!only.isEmpty())
                break;
        }
        std::printf("%d steps on %zu forms in %.0f s, %d throws\n", monkey.steps, forms.size(),
                    timer.elapsed() / 1000.0, failed);
        return failed == 0 ? 0 : 1;
    }
    gallery::Sitting sitting(firm);
    for (const auto& form : gallery::forms())
        failed += gallery::picture(sitting, form, folder) ? 0 : 1;
    for (const auto& layout : gallery::layouts())
        failed += gallery::print(sitting, layout, folder) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
