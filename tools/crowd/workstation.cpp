// The acts of a crowd's workstation, each as the form that it stands for calls the rules, and the journal lines that
// tell the check what was tried and what the rules acknowledged.

#include "crowd/workstation.h"

#include "contracts/rules/approval.h"
#include "contracts/rules/deleting.h"
#include "contracts/rules/editing.h"
#include "contracts/rules/raising.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "crowd/journal.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"
#include "variations/rules/payments.h"
#include "variations/rules/valuation.h"
#include "variations/rules/variations.h"
#include "vendors/rules/vendor_writes.h"

#include <random>
#include <thread>

namespace borvantis::crowd {

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

/// Raised with the sample firm's people: those who sign, those who raise, those who buy.
struct People {
    std::vector<User> signatories;
    std::vector<User> surveyors;
    std::vector<User> buyers;
    User superUser;
};

template <class Row>
const Row& pickFrom(std::mt19937_64& random, const std::vector<Row>& rows)
{
    return rows[random() % rows.size()];
}

/// A workstation: one user at a time at the forms, choosing at random what to do next.
class Workstation {
public:
    Workstation(const sample::Firm& firm, int place, int generation, std::uint64_t seed, const QString& journal)
        : db_(firm.database, {.patience = 20s}),
          journal_(journal),
          random_(seed),
          place_(place),
          generation_(generation)
    {
        const auto login = [&](const char* id) {
            for (const sample::Login& known : firm.logins) {
                if (known.id == id)
                    return users::logIn(db_, known.id, known.password).value();
            }
            throw Failure(QString("No login ") + id);
        };
        people_.signatories = {login("RHUGHES"), login("KPATEL"), login("GPRITCH")};
        people_.surveyors = {login("TLEWIS"), login("HTURNER")};
        people_.buyers = {login("MWALKER"), login("DMORGAN")};
        people_.superUser = login("SUPER");
        if (auto quennick = db_.companion(QRVJOBS))
            jobs_ = (*quennick)[QRVJOBS].toVector();
    }

    void workUntil(Steady::time_point end)
    {
        using Act = void (Workstation::*)();
        static const std::pair<Act, int> acts[] = {
            {&Workstation::raiseContract, 8},  {&Workstation::signContract, 10},   {&Workstation::renumberContract, 3},
            {&Workstation::deleteContract, 2}, {&Workstation::raiseVariation, 12}, {&Workstation::signVariation, 8},
            {&Workstation::editVariation, 4},  {&Workstation::deleteVariation, 3}, {&Workstation::raisePayment, 14},
            {&Workstation::signPayment, 8},    {&Workstation::editPayment, 4},     {&Workstation::cancelPayment, 2},
            {&Workstation::deletePayment, 3},  {&Workstation::raiseOrder, 6},      {&Workstation::addItem, 8},
            {&Workstation::deleteItem, 2},     {&Workstation::deleteOrder, 2},     {&Workstation::renameSupplier, 2},
            {&Workstation::renameVendor, 2},
        };
        int weights = 0;
        for (const auto& [act, weight] : acts)
            weights += weight;
        while (Steady::now() < end) {
            int roll = static_cast<int>(random_() % static_cast<unsigned>(weights));
            for (const auto& [act, weight] : acts) {
                if ((roll -= weight) < 0) {
                    attempt(act);
                    break;
                }
            }
        }
    }

private:
    template <class Act>
    void attempt(Act act)
    {
        try {
            (this->*act)();
        } catch (const TableDamaged& damaged) {
            journal_.write({"fault", "damaged", damaged.text()}, true);
        } catch (const Refusal& refusal) {
            journal_.write({"refused", refusal.text()}, false);
        } catch (const TableInUse& busy) {
            journal_.write({"refused", busy.text()}, false);
        } catch (const NumberTooWide& wide) {
            journal_.write({"refused", wide.text()}, false);
        } catch (const Failure& failure) {
            // The rules tell the user in a Failure that a row has gone or must stay; the form shows it.
            journal_.write({"refused", failure.text()}, false);
        } catch (const std::exception& error) {
            journal_.write({"fault", "exception", error.what()}, true);
        }
    }

    /// What makes each of this workstation's rows its own, so that the check can find it again.
    QString token() { return QString("W%1.%2.%3").arg(place_).arg(generation_).arg(++made_); }

    void tried(const QStringList& fields) { journal_.write(QStringList{"try"} + fields, true); }
    void done(const QStringList& fields) { journal_.write(QStringList{"done"} + fields, true); }

    const User& anyone()
    {
        return random_() % 3 == 0 ? pickFrom(random_, people_.signatories) : pickFrom(random_, people_.surveyors);
    }
    const User& signatory() { return pickFrom(random_, people_.signatories); }

    /// The form shows a row, and the user takes a moment before pressing the button: the rule then decides on the
    /// row as it is by then.
    void dither() { std::this_thread::sleep_for(std::chrono::milliseconds(random_() % 20)); }

    /// The user presses Save again after a refusal, with what the rule left in the form, at most a few times.
    template <class Save>
    auto saveAgain(Save save, const std::function<void(const Refusal&)>& amend = {})
    {
        for (int tries = 1;; ++tries) {
            try {
                return save();
            } catch (const Refusal& refusal) {
                if (tries == 3)
                    throw;
                journal_.write({"refused", refusal.text()}, false);
                if (amend)
                    amend(refusal);
                dither();
            }
        }
    }

    Decimal pounds(int low, int high)
    {
        return Decimal::fromUnits(100 * (low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1))), 2);
    }

    std::optional<Stored<Contract>> someContract()
    {
        const auto contracts = db_[BVTCONT].by(tags::BVTCONT1).toVector();
        if (contracts.empty())
            return std::nullopt;
        // Half the day goes on a few busy contracts, where the workstations meet.
        if (random_() % 2)
            return contracts[random_() % std::min<std::size_t>(contracts.size(), 6)];
        return pickFrom(random_, contracts);
    }

    /// The contract's totals, as the register stores them whenever a contract is selected.
    void selectContract(const Stored<Contract>& contract)
    {
        try {
            if (const auto fresh = db_.reread(contract))
                contracts::storeTotals(db_, *fresh);
        } catch (const NumberTooWide&) {
        }
    }

    void raiseContract()
    {
        const auto suppliers = db_[BVTSUPP].by(&Supplier::code).toVector();
        if (jobs_.empty() || suppliers.empty())
            return;
        static const char* const types[] = {"SC", "SC", "LO", "SO", "DC"};
        const User& raiser = anyone();
        const Text<3> type = types[random_() % std::size(types)];
        const Date today = Date(2026, 6, 15);
        Contract entered = contracts::newContract(db_, type, raiser, today);
        const Job& job = pickFrom(random_, jobs_);
        entered.projectNo = job.code;
        entered.supplier = pickFrom(random_, suppliers).code;
        entered.signatory = signatory().nameRef;
        entered.iType = "SM";
        entered.initiator = "SITE";
        entered.startDt = today.plusDays(14);
        entered.endDt = today.plusDays(140);
        entered.letValue = pounds(20000, 90000);
        entered.budget = entered.letValue + pounds(1000, 9000);
        entered.retPercent = type == Text<3>("SO") ? 0 : 5;
        entered.retPeriod = 12;
        const QString mark = token();
        entered.descrip = "Crowd works " + mark;
        entered.workscope = "Supply all labour, materials and plant (" + mark + ").";
        entered.contact = "Site manager";
        entered.contactNo = "07700 900123";
        entered.costCode = "110";
        entered.labour = type == Text<3>("LO");
        const ContractType contractType = contracts::typeOf(db_, entered);
        enforce(contracts::newContractChecks(db_, entered, contractType));
        dither();
        tried({"contract", entered.descrip.trimmed()});
        const auto raised = saveAgain([&] { return contracts::raiseContract(db_, entered, raiser, today); });
        done({"contract", raised.descrip.trimmed(), raised.code.trimmed()});
    }

    void signContract()
    {
        const auto shown = someContract();
        if (!shown)
            return;
        const User& signer = signatory();
        const ContractType type = contracts::typeOf(db_, *shown);
        if (contracts::actOn(*shown, type, signer) != contracts::Act::sign)
            return;
        dither();
        const QString mark = shown->descrip.trimmed();
        tried({"sign-contract", mark, signer.nameRef.trimmed()});
        if (contracts::sign(db_, *shown, signer, Date(2026, 6, 15), contracts::SupplierCheck::passed) ==
            contracts::Signing::done)
            done({"sign-contract", mark, signer.nameRef.trimmed()});
        selectContract(*shown);
    }

    /// A contract not yet signed is given the next free number, as the edit form allows.
    void renumberContract()
    {
        const auto shown = someContract();
        if (!shown || !shown->approvedBy.isBlank())
            return;
        Contract edited = *shown;
        edited.code = contracts::proposeOrderNo(db_);
        const QString mark = shown->descrip.trimmed();
        dither();
        tried({"renumber-contract", mark, edited.code.trimmed()});
        const auto saved = contracts::saveContract(db_, *shown, edited, anyone());
        done({"renumber-contract", mark, saved.code.trimmed()});
    }

    void deleteContract()
    {
        const auto shown = someContract();
        if (!shown)
            return;
        const User& user = random_() % 2 ? signatory() : people_.superUser;
        dither();
        const QString mark = shown->descrip.trimmed();
        tried({"delete-contract", mark, shown->code.trimmed()});
        contracts::deleteContract(db_, *shown, user);
        done({"delete-contract", mark});
    }

    void raiseVariation()
    {
        const auto contract = someContract();
        if (!contract)
            return;
        static const char* const types[] = {"VO", "DW", "CI"};
        const User& raiser = anyone();
        const Date today(2026, 6, 15);
        Variation entered = variations::newVariation(db_, *contract, types[random_() % 3], raiser, today);
        const QString mark = token();
        entered.cause = "SI";
        entered.descrip = "Crowd change " + mark;
        entered.iType = "ARC";
        entered.initiator = "AI 1";
        entered.origCost = entered.reptCost = pounds(100, 3000);
        entered.suppCost = entered.reptCost + pounds(10, 300);
        entered.reptDate = entered.startDt = today;
        entered.endDt = today.plusDays(5);
        entered.workscope = "As instructed (" + mark + ").";
        dither();
        tried({"variation", entered.descrip.trimmed()});
        const auto raised =
            saveAgain([&] { return variations::raiseVariation(db_, *contract, entered, raiser, today); });
        done({"variation", raised.descrip.trimmed(), raised.serialNo.trimmed()});
        selectContract(*contract);
    }

    template <class Row>
    std::optional<Stored<Row>> someRow(const TableOf<Row>& table, const TagOf<Row>& tag)
    {
        const auto rows = db_[table].by(tag).toVector();
        if (rows.empty())
            return std::nullopt;
        return pickFrom(random_, rows);
    }

    std::optional<Stored<Variation>> someVariation() { return someRow(BVTVARI, tags::BVTVARI2); }

    /// A signatory signs a variation or a payment that waits for his signature; `act` and `mark` name it in the log.
    template <class Row>
    /// `figures` are what the signer saw, where the check holds a signature to them.
    void signRow(const std::optional<Stored<Row>>& shown, const QString& act,
                 const std::function<QString(const Row&)>& mark, const std::function<QString(const Row&)>& figures = {})
    {
        if (!shown)
            return;
        const User& signer = signatory();
        if (contracts::actOn(*shown, signer) != contracts::Act::sign)
            return;
        dither();
        QStringList line{act, mark(*shown), signer.nameRef.trimmed()};
        if (figures)
            line << figures(*shown);
        tried(line);
        if (contracts::sign(db_, *shown, signer, Date(2026, 6, 16)) == contracts::Signing::done)
            done(line);
    }

    void signVariation()
    {
        signRow<Variation>(someVariation(), "sign-variation",
                           [](const Variation& row) { return row.serialNo.trimmed(); });
    }

    void editVariation()
    {
        const auto shown = someVariation();
        if (!shown)
            return;
        Variation edited = *shown;
        const QString mark = token();
        edited.descrip = "Crowd change " + mark;
        dither();
        const QString serial = shown->serialNo.trimmed();
        tried({"edit-variation", serial, edited.descrip.trimmed()});
        variations::saveVariation(db_, *shown, edited, anyone());
        done({"edit-variation", serial, edited.descrip.trimmed()});
    }

    /// A row that the register's checks let go is deleted; `act` and `marks` name it in the log.
    template <class Row, class Remove>
    void deleteRow(const std::optional<Stored<Row>>& shown, const QString& act, const QStringList& marks, Remove remove)
    {
        if (!shown)
            return;
        enforce(contracts::deletionChecks(db_, *shown));
        dither();
        tried(QStringList{act} + marks);
        remove(db_, *shown);
        done(QStringList{act} + marks);
    }

    void deleteVariation()
    {
        const auto shown = someVariation();
        // A serial freed by the deletion may be given again, so the check knows the row by its description too.
        deleteRow(shown, "delete-variation",
                  shown ? QStringList{shown->serialNo.trimmed(), shown->descrip.trimmed()} : QStringList(),
                  [](Database& db, const Stored<Variation>& row) { contracts::deleteVariation(db, row); });
    }

    void raisePayment()
    {
        const auto shown = someContract();
        if (!shown)
            return;
        const User& raiser = anyone();
        const Date today(2026, 6, 15);
        selectContract(*shown);
        const auto contract = db_.reread(*shown);
        if (!contract)
            return;
        Payment entered = variations::newPayment(db_, *contract, raiser, today);
        const QString mark = token();
        entered.invoiceNo = mark;
        entered.notesVal = QString::number(5 + random_() % 90) + "%";
        variations::applyValuationNote(entered, variations::approvedValue(*contract));
        variations::applyDiscountNote(entered);
        entered.notesRet = contract->retPercent == Decimal() ? "" : contract->retPercent.toText() + "%";
        variations::applyRetentionNote(entered);
        enforce(variations::newPaymentChecks(entered, *contract, true));
        dither();
        tried({"payment", mark});
        // A number taken meanwhile is typed again by the user; the amounts stay as the form shows them.
        saveAgain([&] { return variations::raisePayment(db_, *contract, entered, raiser, today); },
                  [&](const Refusal& refusal) {
                      if (refusal.member == MemberName(&Payment::identNo))
                          entered.identNo = variations::newPayment(db_, *contract, raiser, today).identNo;
                  });
        done({"payment", mark});
        selectContract(*contract);
    }

    std::optional<Stored<Payment>> somePayment() { return someRow(BVTPAYA, tags::BVTPAYA1); }

    void signPayment()
    {
        signRow<Payment>(
            somePayment(), "sign-payment", [](const Payment& row) { return row.invoiceNo.trimmed(); },
            [](const Payment& row) { return variations::toDate(row).value.toText(); });
    }

    /// A surveyor revalues an application that nobody has approved yet.
    void editPayment()
    {
        const auto shown = somePayment();
        if (!shown)
            return;
        const auto contract = db_[BVTCONT].by(tags::BVTCONT1).find(shown->contract);
        if (!contract)
            return;
        Payment edited = *shown;
        edited.notesVal = QString::number(5 + random_() % 90) + "%";
        variations::applyValuationNote(edited, variations::approvedValue(*contract));
        variations::applyDiscountNote(edited);
        variations::applyRetentionNote(edited);
        dither();
        const QStringList line{"edit-payment", shown->invoiceNo.trimmed(), variations::toDate(edited).value.toText()};
        tried(line);
        variations::savePayment(db_, *shown, edited, anyone());
        done(line);
        selectContract(*contract);
    }

    /// A payment raised in error is cancelled rather than deleted once it has been printed or signed once: it keeps
    /// its number and pays nothing.
    void cancelPayment()
    {
        const auto shown = somePayment();
        if (!shown || variations::isCancelled(*shown))
            return;
        Payment edited = *shown;
        edited.pStatus = "CAN";
        dither();
        const QStringList line{"cancel-payment", shown->invoiceNo.trimmed()};
        tried(line);
        variations::savePayment(db_, *shown, edited, anyone());
        done(line);
        if (const auto contract = db_[BVTCONT].by(tags::BVTCONT1).find(shown->contract))
            selectContract(*contract);
    }

    void deletePayment()
    {
        const auto shown = somePayment();
        deleteRow(shown, "delete-payment", shown ? QStringList{shown->invoiceNo.trimmed()} : QStringList(),
                  [](Database& db, const Stored<Payment>& row) { contracts::deletePayment(db, row); });
    }

    void raiseOrder()
    {
        const auto vendors = db_[BVTVEND].by(&Vendor::code).toVector();
        if (jobs_.empty() || vendors.empty())
            return;
        static const char* const types[] = {"MAT", "MAT", "PLT", "SKP"};
        const Text<3> type = types[random_() % std::size(types)];
        const Date today(2026, 6, 15);
        Order order = orders::newOrder(db_, type, today);
        order.code = orders::proposeOrderCode(db_, type);
        const Job& job = pickFrom(random_, jobs_);
        order.projectNo = job.code;
        order.raisedBy = pickFrom(random_, people_.buyers).nameRef;
        order.raisedTel = "0117 496 0100";
        order.supplier = pickFrom(random_, vendors).code;
        orders::copyVendorDetails(db_, order);
        order.suppCont = "Sales Office";
        order.dateReqd = today.plusDays(3);
        const QString mark = token();
        order.descrip = "Crowd order " + mark;
        order.delAddr = job.location;
        order.contact = "Site manager";
        order.contactNo = "07700 900123";
        order.costCode = "700";
        order.terms = "INVOICE";
        if (type == Text<3>("PLT"))
            order.reqdUntil = order.dateReqd.plusDays(14);
        enforce(orders::orderChecks(db_, order, orders::OrderAct::save));
        dither();
        tried({"order", order.descrip.trimmed()});
        // The form offers the next number when the one shown has been taken meanwhile; the user saves again.
        for (int tries = 0; tries < 3; ++tries) {
            const auto added = orders::addOrder(db_, order, orders::OrderAct::save);
            if (const auto* stored = std::get_if<Stored<Order>>(&added)) {
                done({"order", stored->descrip.trimmed(), stored->oType.trimmed(), stored->code.trimmed()});
                return;
            }
            order.code = std::get<orders::NumberTaken>(added).next;
        }
    }

    std::optional<Stored<Order>> someOrder()
    {
        const auto rows = db_[BVTORDR].by(tags::BVTORDR4).toVector();
        if (rows.empty())
            return std::nullopt;
        return pickFrom(random_, rows);
    }

    void addItem()
    {
        const auto order = someOrder();
        if (!order)
            return;
        const bool hire = order->oType == Text<3>("PLT");
        OrderItem item;
        item.orderNo = order->code;
        item.oType = order->oType;
        item.itemNo = orders::proposeItemNo(db_, order->oType, order->code);
        item.required = order->dateReqd;
        item.qty = Decimal(1 + static_cast<int>(random_() % 20));
        const QString mark = token();
        item.descrip = "Crowd goods " + mark;
        item.fixedPrice = hire && random_() % 2;
        item.unitCost = pounds(2, 300);
        item.reqdUntil = order->reqdUntil;
        if (orders::recordsLocations(order->oType))
            item.location = "Plot 1";
        enforce(orders::itemChecks(item, *order, hire));
        dither();
        tried({"item", item.descrip.trimmed(), order->descrip.trimmed()});
        orders::addItem(db_, item);
        done({"item", item.descrip.trimmed(), order->descrip.trimmed()});
        orders::storeNetTotal(db_, *order);
    }

    void deleteItem()
    {
        const auto rows = db_[BVTODET].by(tags::BVTODET1).toVector();
        if (rows.empty())
            return;
        const auto& shown = pickFrom(random_, rows);
        if (const auto why = orders::whyNotDeleteItem(db_, shown))
            return;
        dither();
        const QString mark = shown.descrip.trimmed();
        tried({"delete-item", mark});
        orders::deleteItem(db_, shown);
        done({"delete-item", mark});
        if (const auto order = db_[BVTORDR].by(tags::BVTORDR4).find(shown.oType, shown.orderNo))
            orders::storeNetTotal(db_, *order);
    }

    void deleteOrder()
    {
        const auto shown = someOrder();
        if (!shown)
            return;
        if (const auto why = orders::whyNotDeleteOrder(db_, *shown))
            return;
        dither();
        const QString mark = shown->descrip.trimmed();
        tried({"delete-order", mark});
        orders::deleteOrder(db_, *shown, pickFrom(random_, people_.buyers));
        done({"delete-order", mark});
    }

    /// A new reference for a supplier or a vendor, as a buyer types it in capitals.
    void renameSupplier()
    {
        const auto suppliers = db_[BVTSUPP].by(&Supplier::code).toVector();
        if (suppliers.empty())
            return;
        const Text<10> from = pickFrom(random_, suppliers).code;
        const Text<10> to = token().toUpper();
        dither();
        tried({"rename-supplier", from.trimmed(), to.trimmed()});
        suppliers::changeSupplierReference(db_, people_.superUser, from, to, false);
        done({"rename-supplier", from.trimmed(), to.trimmed()});
    }

    void renameVendor()
    {
        const auto vendors = db_[BVTVEND].by(&Vendor::code).toVector();
        if (vendors.empty())
            return;
        const Text<10> from = pickFrom(random_, vendors).code;
        const Text<10> to = token().toUpper();
        dither();
        tried({"rename-vendor", from.trimmed(), to.trimmed()});
        vendors::changeVendorReference(db_, from, to);
        done({"rename-vendor", from.trimmed(), to.trimmed()});
    }

    Database db_;
    Journal journal_;
    std::mt19937_64 random_;
    int place_;
    int generation_;
    int made_ = 0;
    People people_;
    std::vector<Stored<Job>> jobs_;
};

} // namespace

void workUntil(const sample::Firm& firm, int place, int generation, std::uint64_t seed, const QString& journal,
               std::chrono::steady_clock::time_point end)
{
    Workstation(firm, place, generation, seed, journal).workUntil(end);
}

} // namespace borvantis::crowd
