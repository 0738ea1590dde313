// The registers' actions of the forms bench: opening each register, sorting, jumping, selecting and finding, and
// editing, saving and adding contracts, payments and orders as a surveyor or a buyer does.

#include "player.h"

#include "common/colours.h"
#include "contracts/forms/contract_register.h"
#include "contracts/forms/contract_types.h"
#include "database/forms/pick_data.h"
#include "despatch/forms/despatch_forms.h"
#include "orders/forms/order_register.h"
#include "orders/forms/order_types.h"
#include "platform/forms/form.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/suppliers.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tenders/forms/choose_tenderers.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tender_register.h"
#include "tenders/rules/tenderers.h"
#include "users/forms/user_register.h"
#include "variations/forms/variation_codes.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/vendors.h"

#include <QComboBox>

#include <map>
#include <set>

namespace borvantis::bench {
namespace {

/// The contract register, whose supplier check accepts every supplier: the bench times the register, not the check.
void openContracts(Context& context)
{
    context.destinations.set(contracts::to::supplierDetails, [](Context&, const auto&) { return true; });
    contracts::runContracts(context);
}

/// The order type with the fewest orders.
QString rarestOrderType(const Database& db)
{
    QString rarest;
    std::size_t fewest = SIZE_MAX;
    for (const OrderType& type : db[BVTOTYP].by(tags::BVTOTYP1)) {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& order : db[BVTORDR].by(tags::BVTORDR4).under(type.code))
            ++count;
        if (count > 0 && count < fewest) {
            fewest = count;
            rarest = type.code.trimmed();
        }
    }
    return rarest;
}

/// Presses a form's save button and answers what the save asks, until the form is gone. Each press is an action
/// of its own, since the user waits for each before the next: the save, each answer to a question, the contract
/// review, the appendix closed. The user's typing is left out.
void saveAndAnswer(Player& p, Driver& user, const QString& name, const QString& save, const QWidget* back)
{
    const auto step = [&](const QString& action, const std::function<void()>& press) {
        Figure figure = p.measured(press);
        figure.wait = Wait::work;
        p.record(name + ": " + action, figure);
    };
    step("save", [&] { user.click(save); });
    for (int asked = 0, answered = 0; user.window() != back; ++asked) {
        const QString message = user.message();
        if (asked == 5) {
            throw std::runtime_error(
                qPrintable(name + ": the save did not return to the register, but shows\n" + user.describe()));
        } else if (user.window()->objectName() == "ContractReview") {
            if (user.has("Has a 2.5% MCD been taken"))
                user.tick("Has a 2.5% MCD been taken");
            user.tick("Has a 'Contract Review' been conducted");
            user.type("Contract Review conducted by", "ADMIN");
            step("save, then the contract review", [&] { user.click("Ok"); });
        } else if (user.window()->objectName() == "ContractAppendix") {
            // a new contract's appendix is offered for changes
            step("save, then the appendix closed", [&] { user.click("Close"); });
        } else if (!message.isEmpty()) {
            step(QString("save, then answer %1").arg(++answered),
                 [&] { user.expectMessage("", user.has("Yes") ? "Yes" : "OK"); });
        }
    }
}

/// Opens a row's edit form and saves it unchanged, timing both.
void editAndSave(Player& p, Driver& user, const QString& name, const QString& edit, const QString& save)
{
    const QWidget* before = user.window();
    p.time(name + ": open to edit", [&] { user.click(edit); });
    if (user.window() == before)
        throw std::runtime_error(qPrintable(name + ": no form opened to edit"));
    saveAndAnswer(p, user, name, save, before);
}

/// A supplier in good standing, whose papers stay valid for a while, who has no contract on the job.
QString supplierNewTo(const Context& context, const Text<10>& job)
{
    const Database& db = context.db();
    std::set<Text<10>> let;
    for (const Contract& contract : db[BVTCONT].by(tags::BVTCONT3).under(job))
        let.insert(contract.supplier);
    const Date later = context.today().plusDays(30);
    for (const Supplier& supplier : db[BVTSUPP].by(&Supplier::code)) {
        const bool papers = supplier.insurExp >= later && !supplier.taxSeenBy.isBlank() &&
                            (supplier.taxExp.isEmpty() || supplier.taxExp >= later);
        if (papers && !let.contains(supplier.code) && supplierRedCard(db, supplier.code, context.today()) == Card::none)
            return supplier.code.trimmed();
    }
    throw std::runtime_error("Every supplier has been let a contract on the job");
}

/// The first real choice of a drop-down.
QString firstChoice(Driver& user, const QString& field)
{
    const auto* box = user.control(field).widget()->findChild<QComboBox*>();
    for (int line = 0; box && line < box->count(); ++line) {
        if (const QString code = box->itemData(line).toString().trimmed(); !code.isEmpty())
            return code;
    }
    throw std::runtime_error(qPrintable(field + " offers nothing"));
}

void orderRegister(Player& p)
{
    auto user = p.open("Orders: open", [&p] { orders::runOrders(p.context()); });
    p.sortAndJump(*user, "Orders");
    p.selectRow(*user, "Orders: select");
    editAndSave(p, *user, "Orders", "Edit  Order", "Save Changes to Order");
    p.time("Orders: find a vendor", [&] { user->fill("Vendor", "M"); });

    const QString rare = rarestOrderType(p.context().db());
    p.time(
        "Orders: filter on the rarest type", [&] { user->choose("Order Type.", rare); }, Wait::wholeTable);
    p.sortAndJump(*user, "Orders of the rarest type", {}, Wait::wholeTable);
    // Each order type has numbers of its own, so the proposal walks the numbers of that type alone.
    user->click("Add Order");
    GridSteps(*user).select("MAT");
    p.time(
        "Orders: propose a number", [&] { user->click("Ok"); }, Wait::work);
    user->expectForm("AddOrder");
    user->abandon();
}

/// The despatch register, sorted and searched as the yard looks for a note, and a new note's number proposed.
void despatchRegister(Player& p)
{
    auto user = p.open("Despatch notes: open", [&p] { despatch::runDespatchNotes(p.context()); });
    p.sortAndJump(*user, "Despatch notes");
    p.selectRow(*user, "Despatch notes: select");
    p.time("Despatch notes: find a job", [&] { user->fill("Job/Project No.", "1001"); });
    p.time("Despatch notes: propose a number", [&] { user->click("Add Despatch"); });
    user->expectForm("AddDespatch");
    user->abandon();
}

/// The trade with the most suppliers linked to it, whose choice of tenderers offers the longest list.
Text<3> commonestTrade(const Database& db)
{
    std::map<Text<3>, int> suppliers;
    for (const auto& link : db[BVTSTRA])
        ++suppliers[link.trade];
    const auto most = std::ranges::max_element(suppliers, {}, [](const auto& trade) { return trade.second; });
    return most == suppliers.end() ? Text<3>() : most->first;
}

/// The tender register, moved through as a surveyor reads each enquiry's tenderers and papers, and the candidates of
/// an enquiry's trade gathered for the choice of its tenderers, whose form is timed on its own: on an enquiry of the
/// commonest trade, with every supplier linked to it offered.
void tenderRegister(Player& p)
{
    Context& context = p.context();
    p.context().destinations.set(tenders::to::chooseTenderers, [](Context&, const auto&, const auto&, bool) {});
    auto user = p.open("Tender enquiries: open", [&p] { tenders::tenderEnquiries(p.context()); });
    p.sortAndJump(*user, "Tender enquiries");
    p.selectRow(*user, "Tender enquiries: move to another enquiry", "Tender Enquiries");
    p.time(
        "Tender enquiries: offer the trade's tenderers", [&] { user->click("Add Tenderer"); }, Wait::work);
    // Its first opening copies the job's register, which a later run of the bench finds done.
    const QString documents = user->has("Document Register *") ? "Document Register *" : "Document Register";
    p.time("Tender enquiries: open the document register", [&] { user->click(documents); });
    user->expectForm("Documents");
    user->press(Qt::Key_Escape);
    user->expectForm("Tender Enquiries");
    user->abandon();

    const Text<3> trade = commonestTrade(context.db());
    std::optional<Stored<TenderEnquiry>> enquiry;
    for (const auto& row : context.db()[BVTTENQ].by(tags::BVTTENQ1).reversed()) {
        if (row.costCode == trade) {
            enquiry = row;
            break;
        }
    }
    if (!enquiry)
        return;
    p.open("Tender enquiries: choose tenderers of a common trade", [&] {
         tenders::chooseTenderers(
             context, *enquiry, tenders::candidatesFor(context.db(), trade, tenders::Candidates::linkedToTrade), false);
     })->abandon();
}

/// An approved payment can only be looked at, so the user looks up the list from the newest contracts for one with a
/// payment that awaits its second signature, and stands on it. On a large firm the newest contracts may have no
/// payment yet, so the user pages back a while.
bool standOnPendingPayment(Driver& user)
{
    const GridSteps contracts(user, "Contract List");
    const GridSteps payments(user, "Payment List");
    for (int page = 0; page < 40; ++page) {
        for (int line = wholeRowsOf(contracts.grid().view()) - 1; line >= 0; --line) {
            GridView& view = contracts.grid().view();
            user.perform([&] { view.revealColumn(0); });
            user.clickAt(*view.viewport(), view.cellRect(line, 0).center());
            if (payments.column("2nd Approval").isEmpty())
                continue;
            // The newest payment, the one that may await its signature, is the last, below the rows on screen
            // when a contract has been paid many times.
            GridView& list = payments.grid().view();
            user.clickAt(*list.viewport(), list.cellRect(0, 0).center());
            user.press(Qt::Key_End);
            const int pending = static_cast<int>(payments.column("2nd Approval").indexOf(""));
            if (pending >= 0) {
                user.clickAt(*list.viewport(), list.cellRect(pending, 0).center());
                return true;
            }
        }
        GridView& view = contracts.grid().view();
        user.clickAt(*view.viewport(), view.cellRect(0, 0).center());
        user.press(Qt::Key_PageUp);
    }
    return false;
}

/// Finds the selected contract again, as a surveyor finds one by its number or by its supplier.
void findContracts(Player& p, Driver& user)
{
    const GridSteps list(user, "Contract List");
    const QString number = list.cell("Order No.");
    const QString supplier = list.cell("Supplier");
    const auto find = [&](const QString& action, const QString& field, const QString& value) {
        const QWidget* back = user.window();
        p.time(action + ": open", [&] { user.click("Find Contract/Order"); });
        user.expectForm("FindContract");
        user.fill(field, value);
        p.time(action, [&] { user.click("Find Contract"); });
        if (user.window() != back)
            throw std::runtime_error(qPrintable(action + ": found nothing, but shows\n" + user.describe()));
    };
    find("Contracts: find by number", "Order No.", number);
    find("Contracts: find by supplier", "Supplier", supplier);
}

void contractRegister(Player& p)
{
    auto user = p.open("Contracts: open", [&p] { openContracts(p.context()); });
    p.sortAndJump(*user, "Contracts", "Contract List");
    p.selectRow(*user, "Contracts: select", "Contract List");
    findContracts(p, *user);
    // A contract with a signature can only be looked at, so the user goes to the unsigned ones, which that sort
    // puts last; a firm may have none.
    GridSteps(*user, "Contract List").clickHeading("App'd");
    user->press(Qt::Key_End);
    if (p.selectRow(*user, "Contracts: select one to approve", "Contract List", "App'd",
                    [](const QString& cell) { return cell == "cross"; }))
        editAndSave(p, *user, "Contracts", "Edit ", "Save  Changes");

    GridSteps(*user, "Contract List").clickHeading("Order No.");
    user->press(Qt::Key_End);
    p.selectRow(*user, "Contracts: select one with payments", "Contract List", "Payments",
                [](const QString& cell) { return !cell.isEmpty(); });
    p.time("Contracts: variations page", [&] { user->click("Variations"); });
    p.time("Contracts: payments page", [&] { user->click("Payments"); });
    if (standOnPendingPayment(*user))
        editAndSave(p, *user, "Payments", "Edit Payment", "Save  & Return");
    p.time("Contracts: certificate options", [&] { user->click("Payment Cert."); });
    p.time(
        "Contracts: preview a certificate", [&] { user->click("Preview"); }, Wait::work);
    user->expectForm("Preview");
    user->abandon();

    // A new contract on the job of the newest, which is known to be fit for one, with a supplier not yet let there.
    user = p.open("Contracts: open", [&p] { openContracts(p.context()); });
    const QString job = GridSteps(*user, "Contract List").cell("Job/Project");
    const QString supplier = supplierNewTo(p.context(), Text<10>::rightJustified(job));
    const QWidget* back = user->window();
    user->click("Add Contract");
    GridSteps(*user).select("SC");
    p.time(
        "Contracts: propose a number", [&] { user->click("Ok"); }, Wait::work);
    user->expectForm("Add Sub-Contract");
    user->fill("Project/Job No.", job);
    user->fill("Supplier", supplier);
    user->fill("'Sell Cost'", "12,500");
    user->fill("Let Value", "10,000");
    user->choose("Dir. Responsible", firstChoice(*user, "Dir. Responsible"));
    user->choose("Cost Code", firstChoice(*user, "Cost Code"));
    user->fill("Description", "groundworks to the car park");
    user->fill("Complete Works", "30/09/2026");
    saveAndAnswer(p, *user, "Contracts: a new one", "Save  New Contract", back);
    user->abandon();
}

} // namespace

void registers(Player& p)
{
    const auto simple = [&p](const QString& name, const std::function<void(Context&)>& form, Wait wait = Wait::look) {
        auto user = p.open(
            name + ": open", [&p, form] { form(p.context()); }, wait);
        p.sortAndJump(*user, name);
        user->abandon();
    };
    simple("Cost codes", suppliers::runCostCodes);
    simple("Variation types", variations::runVariationTypes);
    simple("Variation causes", variations::runVariationCauses);
    simple("Initiator types", variations::runInitiatorTypes);
    simple("Order types", orders::runOrderTypes);
    simple("Contract types", [](Context& context) { contracts::runContractTypes(context, {}); });
    simple("Materials", vendors::runMaterials);
    simple("Users", users::userRegister, Wait::wholeTable);
    simple(
        "Database list", [](Context& context) { database::pickData(context, {}); }, Wait::wholeTable);

    {
        auto user = p.open("Vendors: open", [&p] { vendors::runVendors(p.context()); });
        p.sortAndJump(*user, "Vendors");
        p.selectRow(*user, "Vendors: select");
        p.time("Vendors: find", [&] { user->type("Find (by Ref.)", "M"); });
        user->abandon();
    }
    {
        auto user = p.open("Suppliers: open", [&p] { suppliers::runSuppliers(p.context()); });
        p.sortAndJump(*user, "Suppliers");
        p.selectRow(*user, "Suppliers: select");
        p.time("Suppliers: find", [&] { user->type("Find (by Ref.)", "M"); });
        user->abandon();
    }
    orderRegister(p);
    despatchRegister(p);
    tenderRegister(p);
    contractRegister(p);
}

} // namespace borvantis::bench
