// The acts of a crowd's workstation, each as the form that it stands for calls the rules, and the journal lines that
// tell the check what was tried and what the rules acknowledged.

#include "crowd/workstation.h"

#include "common/colours.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/deleting.h"
#include "contracts/rules/editing.h"
#include "contracts/rules/raising.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "crowd/journal.h"
#include "database/rules/lock_file.h"
#include "despatch/rules/despatch.h"
#include "goodsin/rules/exchanges.h"
#include "goodsin/rules/invoices.h"
#include "goodsin/rules/receipts.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "suppliers/rules/supplier_findings.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/removal.h"
#include "tenders/rules/tenderers.h"
#include "users/rules/consent.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"
#include "variations/rules/payments.h"
#include "variations/rules/valuation.h"
#include "variations/rules/variations.h"
#include "vendors/rules/vendor_findings.h"
#include "vendors/rules/vendor_writes.h"

#include <QFileInfo>

#include <random>
#include <thread>

namespace borvantis::crowd {

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

/// Raised with the sample firm's people: those who sign, those who raise, those who buy.
struct People {
    // The lists are filled by the first successful enter; pickFrom needs them to hold somebody.
    std::vector<User> signatories;
    std::vector<User> surveyors;
    std::vector<User> buyers;
    // Also the mark that the people are logged in: enter sets it last and looks at its nameRef to
    // decide whether the logins are still to be done.
    User superUser;
};

// The list must not be empty, since the remainder would divide by zero; callers test for that
// first where the rows come from a table. The result refers into the list, so the list has to
// outlive it.
template <class Row>
const Row& pickFrom(std::mt19937_64& random, const std::vector<Row>& rows)
{
    return rows[random() % rows.size()];
}

/// A workstation: one user at a time at the forms, choosing at random what to do next.
class Workstation {
public:
    // Opens the journal but not the database, which waits for enter. The firm is kept by reference
    // and must outlive the workstation. The same seed gives the same sequence of random numbers,
    // though what the acts meet still depends on the other processes.
    Workstation(const sample::Firm& firm, int place, int generation, std::uint64_t seed, const QString& journal,
                const QString& notice)
        : firm_(firm), notice_(notice), journal_(journal), random_(seed), place_(place), generation_(generation)
    {}

    // Alternates between being at the program and away from it. While db_ is open, acts are drawn
    // and run through attempt one after another; then the database is closed for a short while,
    // which gives a back-up its chance to lock it.
    void workUntil(Steady::time_point end)
    {
        using Act = void (Workstation::*)();
        // The number beside an act is its weight. The weights add up to 172, so raisePayment with
        // 14 comes up about once in twelve draws. A new act needs an entry here to be drawn at
        // all.
        static const std::pair<Act, int> acts[] = {
            {&Workstation::raiseContract, 8},  {&Workstation::signContract, 10},   {&Workstation::renumberContract, 3},
            {&Workstation::deleteContract, 2}, {&Workstation::raiseVariation, 12}, {&Workstation::signVariation, 8},
            {&Workstation::editVariation, 4},  {&Workstation::deleteVariation, 3}, {&Workstation::raisePayment, 14},
            {&Workstation::signPayment, 8},    {&Workstation::editPayment, 4},     {&Workstation::cancelPayment, 2},
            {&Workstation::deletePayment, 3},  {&Workstation::raiseOrder, 6},      {&Workstation::addItem, 8},
            {&Workstation::deleteItem, 2},     {&Workstation::deleteOrder, 2},     {&Workstation::renameSupplier, 2},
            {&Workstation::renameVendor, 2},   {&Workstation::receive, 8},         {&Workstation::changeLine, 6},
            {&Workstation::deleteLine, 2},     {&Workstation::deleteReceipt, 2},   {&Workstation::invoice, 6},
            {&Workstation::deleteInvoice, 2},  {&Workstation::exchange, 5},        {&Workstation::deleteExchange, 2},
            {&Workstation::despatchGoods, 6},  {&Workstation::addToDespatch, 4},   {&Workstation::deleteDespatch, 2},
            {&Workstation::raiseEnquiry, 6},   {&Workstation::chooseTenderer, 8},  {&Workstation::recordReturn, 6},
            {&Workstation::archiveEnquiry, 2}, {&Workstation::deleteEnquiry, 2},
        };
        // Summed from the table, so that a weight can be changed there without touching the draw
        // below.
        int weights = 0;
        for (const auto& [act, weight] : acts)
            weights += weight;
        while (Steady::now() < end) {
            // Without a database no act can run, so after a failed entry the user waits 100 to 399
            // ms and asks again.
            if (!enter()) {
                pause(100, 400);
                continue;
            }
            // A user stays at the program for a while and then quits it, as he must for a back-up to be made.
            const auto leaving = std::min(end, Steady::now() + std::chrono::milliseconds(500 + random_() % 2000));
            // The notice is looked at between acts, not during one: an act under way runs to its
            // end before the user leaves. Without a notice he stays 500 to 2499 ms, or until the
            // end if that comes sooner.
            while (Steady::now() < leaving && !QFileInfo::exists(notice_)) {
                // The roll is worn down by each weight until it falls below zero. A roll of 17
                // becomes 9 after raiseContract (8) and -1 after signContract (10), so
                // signContract is run; rolls 0 to 7 give raiseContract.
                int roll = static_cast<int>(random_() % static_cast<unsigned>(weights));
                for (const auto& [act, weight] : acts) {
                    if ((roll -= weight) < 0) {
                        attempt(act);
                        break;
                    }
                }
            }
            // Closes the database. A workstation that kept it open here would stand in the way of
            // the one waiting to lock it.
            db_.reset();
            pause(20, 200);
        }
    }

private:
    // Sleeps from fromMs up to but not including toMs, which must be the greater of the two.
    void pause(int fromMs, int toMs)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(fromMs + static_cast<int>(random_() % (toMs - fromMs))));
    }

    /// Starts the program on the database, as the user would: not while someone holds it locked for a back-up or
    /// a restore, and after a while in vain he tries again later. The first time he logs in the firm's people.
    bool enter()
    {
        // Staying out because of the notice is not journalled; it is what the notice asks for, not
        // a refusal by the rules.
        if (QFileInfo::exists(notice_))
            return false;
        // Being locked out is an expected answer on such a day, so it goes down as refused and
        // unsynced, not as a fault.
        if (database::isLocked(firm_.database)) {
            journal_.write({"refused", "System Is Locked - Try Later"}, false);
            return false;
        }
        try {
            // Opening is given a patience of 20 seconds; a Failure after that counts as refused,
            // and workUntil tries again later. Damage to a table is the one outcome here that is
            // journalled as a fault.
            db_.emplace(firm_.database, FolderOptions{.patience = 20s});
        } catch (const TableDamaged& damaged) {
            journal_.write({"fault", "damaged", damaged.text()}, true);
            return false;
        } catch (const Failure& busy) {
            journal_.write({"refused", busy.text()}, false);
            db_.reset();
            return false;
        }
        // Later entries stop here: the users and jobs_ read the first time are kept for the life
        // of the process, although the database itself is opened anew.
        if (!people_.superUser.nameRef.isBlank())
            return true;
        try {
            // Finds the id among the firm's sample logins and logs in with the password kept
            // there. An id that is not listed throws a Failure, which the handlers below journal.
            const auto login = [&](const char* id) {
                for (const sample::Login& known : firm_.logins) {
                    if (known.id == id)
                        return users::logIn(*db_, known.id, known.password).value();
                }
                throw Failure(QString("No login ") + id);
            };
            people_.signatories = {login("RHUGHES"), login("KPATEL"), login("GPRITCH")};
            people_.surveyors = {login("TLEWIS"), login("HTURNER")};
            people_.buyers = {login("MWALKER"), login("DMORGAN")};
            // Stays the last of the logins. Were it set earlier and another login then failed, a
            // filled nameRef would stand for a people_ that is incomplete.
            people_.superUser = login("SUPER");
            // When there is no companion holding the jobs, jobs_ stays empty, and raising
            // contracts, orders, despatch notes and enquiries returns at once without a journal
            // line.
            if (auto quennick = db_->companion(QRVJOBS))
                jobs_ = (*quennick)[QRVJOBS].toVector();
            return true;
        } catch (const TableDamaged& damaged) {
            journal_.write({"fault", "damaged", damaged.text()}, true);
        } catch (const Failure& busy) {
            journal_.write({"refused", busy.text()}, false);
        }
        // Drops whatever logins did succeed and closes the database, so the next entry begins
        // again from nothing.
        people_ = {};
        db_.reset();
        return false;
    }

    // Runs one act and turns what it throws into a journal line, so that a refusal ends the act
    // and not the workstation. Table damage and exceptions of no expected kind are faults and are
    // synced; refusals, busy tables, numbers too wide and other Failures are part of the day.
    // Handlers are tried from the top, so the particular types must stay above Failure, and
    // Failure above std::exception.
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

    // Written before the rule is called and synced, so a process killed inside the rule has still
    // left word of what it was doing. A try with no done after it may have been refused, answered
    // otherwise than done, or cut off by a kill.
    void tried(const QStringList& fields) { journal_.write(QStringList{"try"} + fields, true); }
    // Written after the rule has returned, with the same first fields as the try so that the two
    // can be matched.
    void done(const QStringList& fields) { journal_.write(QStringList{"done"} + fields, true); }

    // A signatory one time in three, else a surveyor.
    const User& anyone()
    {
        return random_() % 3 == 0 ? pickFrom(random_, people_.signatories) : pickFrom(random_, people_.surveyors);
    }
    const User& signatory() { return pickFrom(random_, people_.signatories); }

    // Compares as Text<8>, the form in which the user row holds its reference, and not as the
    // plain login id.
    QString passwordOf(const User& user) const
    {
        for (const sample::Login& known : firm_.logins) {
            if (Text<8>(known.id) == user.nameRef)
                return known.password;
        }
        return {};
    }

    /// The form shows a row, and the user takes a moment before pressing the button: the rule then decides on the
    /// row as it is by then.
    void dither() { std::this_thread::sleep_for(std::chrono::milliseconds(random_() % 20)); }

    /// The user presses Save again after a refusal, with what the rule left in the form, at most a few times.
    template <class Save>
    auto saveAgain(Save save, const std::function<void(const Refusal&)>& amend = {})
    {
        // Calls save at most three times. The first two refusals are journalled here and followed
        // by amend and a short wait; the third is thrown on to attempt, which journals it.
        // Exceptions other than Refusal leave at once. The save lambdas capture the entered row by
        // reference, so a change made by the rule or by amend is in the next try.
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

    // A whole number of pounds, both ends included, held as hundredths. For 20000 to 90000 the
    // remainder runs from 0 to 70000; a remainder of 5 gives 2000500 units, that is 20005.00. The
    // product is worked out in int, so high has to stay below about 21 million.
    Decimal pounds(int low, int high)
    {
        return Decimal::fromUnits(100 * (low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1))), 2);
    }

    // With ten contracts, each of the first six in tag order is chosen with a chance of 1/12 +
    // 1/20, about 13 in 100, and each of the other four with 5 in 100. Nothing is returned while
    // there are no contracts.
    std::optional<Stored<Contract>> someContract()
    {
        const auto contracts = (*db_)[BVTCONT].by(tags::BVTCONT1).toVector();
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
        // Works on the row as it now stands, since the caller's copy may be older than its own
        // save. A contract deleted meanwhile is passed over, and a total too wide to store is
        // dropped here so that it does not turn an act already journalled as done into a refused
        // one.
        try {
            if (const auto fresh = db_->reread(contract))
                contracts::storeTotals(*db_, *fresh);
        } catch (const NumberTooWide&) {
        }
    }

    // Fills in a whole contract as the form would, checks it, journals the try, then saves. The
    // token goes into the description, and the later acts on contracts name the row by that
    // description because renumberContract can change its code.
    void raiseContract()
    {
        const Date today = Date(2026, 6, 15);
        // Those whom the details check lets the user accept, as the form offers them.
        auto suppliers = (*db_)[BVTSUPP].by(&Supplier::code).toVector();
        // Takes out the suppliers for whom the rule gives a reason to refuse, the red card being
        // part of the question. With nobody left the act ends without a journal line.
        std::erase_if(suppliers, [&](const Supplier& supplier) {
            return suppliers::refusalToRaise(supplier, supplierRedCard(*db_, supplier.code, today), today).has_value();
        });
        if (jobs_.empty() || suppliers.empty())
            return;
        // SC stands twice, so it is drawn two times in five and the others once each.
        static const char* const types[] = {"SC", "SC", "LO", "SO", "DC"};
        const User& raiser = anyone();
        const Text<3> type = types[random_() % std::size(types)];
        Contract entered = contracts::newContract(*db_, type, raiser, today);
        const Job& job = pickFrom(random_, jobs_);
        entered.projectNo = job.code;
        entered.supplier = pickFrom(random_, suppliers).code;
        entered.signatory = signatory().nameRef;
        entered.iType = "SM";
        entered.initiator = "SITE";
        entered.startDt = today.plusDays(14);
        entered.endDt = today.plusDays(140);
        entered.letValue = pounds(20000, 90000);
        // At least 1000 above the let value, so the budget covers it whatever the two draws give.
        entered.budget = entered.letValue + pounds(1000, 9000);
        // A percentage of zero has a consequence later: raisePayment then leaves the retention
        // note empty.
        entered.retPercent = type == Text<3>("SO") ? 0 : 5;
        entered.retPeriod = 12;
        const QString mark = token();
        entered.descrip = "Crowd works " + mark;
        entered.workscope = "Supply all labour, materials and plant (" + mark + ").";
        entered.contact = "Site manager";
        entered.contactNo = "07700 900123";
        entered.costCode = "110";
        entered.labour = type == Text<3>("LO");
        const ContractType contractType = contracts::typeOf(*db_, entered);
        // The checks stand before the try line, so an entry turned down here leaves a refusal in
        // the journal but no try. The other acts keep the same order.
        enforce(contracts::newContractChecks(*db_, entered, contractType));
        dither();
        tried({"contract", entered.descrip.trimmed()});
        const auto raised = saveAgain([&] { return contracts::raiseContract(*db_, entered, raiser, today); });
        // Taken from the row that the rule returned, since the code stored may differ from the one
        // first entered.
        done({"contract", raised.descrip.trimmed(), raised.code.trimmed()});
    }

    // The contract is read first and then a signatory is drawn. If signing is not what he can do
    // with it, the act ends unjournalled; otherwise the row as shown is passed to the rule after a
    // wait, in which another workstation may have signed or deleted it.
    void signContract()
    {
        const auto shown = someContract();
        if (!shown)
            return;
        const User& signer = signatory();
        const ContractType type = contracts::typeOf(*db_, *shown);
        if (contracts::actOn(*shown, type, signer) != contracts::Act::sign)
            return;
        dither();
        const QString mark = shown->descrip.trimmed();
        tried({"sign-contract", mark, signer.nameRef.trimmed()});
        // A result other than done gets no acknowledgement, so the try stands alone in the
        // journal.
        if (contracts::sign(*db_, *shown, signer, Date(2026, 6, 15), contracts::SupplierCheck::passed) ==
            contracts::Signing::done)
            done({"sign-contract", mark, signer.nameRef.trimmed()});
        // Runs whether or not the signing was done, and rereads the contract first, as the shown
        // copy does not carry the new signature.
        selectContract(*shown);
    }

    /// A contract not yet signed is given the next free number, as the edit form allows.
    void renumberContract()
    {
        const auto shown = someContract();
        if (!shown || !shown->approvedBy.isBlank())
            return;
        Contract edited = *shown;
        // Proposed before the wait, so another workstation may be offered the same number and use
        // it first. The done line therefore gives the code from the saved row.
        edited.code = contracts::proposeOrderNo(*db_);
        const QString mark = shown->descrip.trimmed();
        dither();
        tried({"renumber-contract", mark, edited.code.trimmed()});
        const auto saved = contracts::saveContract(*db_, *shown, edited, anyone());
        done({"renumber-contract", mark, saved.code.trimmed()});
    }

    // Does not look first whether the contract may go: the rule is left to decide, and its refusal
    // reaches attempt. The user is a signatory or the superuser, half the time each.
    void deleteContract()
    {
        const auto shown = someContract();
        if (!shown)
            return;
        const User& user = random_() % 2 ? signatory() : people_.superUser;
        dither();
        const QString mark = shown->descrip.trimmed();
        tried({"delete-contract", mark, shown->code.trimmed()});
        contracts::deleteContract(*db_, *shown, user);
        done({"delete-contract", mark});
    }

    // Raises a variation of a random type on one contract, then has that contract's totals stored
    // again. The token goes into both the description and the work scope.
    void raiseVariation()
    {
        const auto contract = someContract();
        if (!contract)
            return;
        static const char* const types[] = {"VO", "DW", "CI"};
        const User& raiser = anyone();
        const Date today(2026, 6, 15);
        Variation entered = variations::newVariation(*db_, *contract, types[random_() % 3], raiser, today);
        const QString mark = token();
        entered.cause = "SI";
        entered.descrip = "Crowd change " + mark;
        entered.iType = "ARC";
        entered.initiator = "AI 1";
        // One draw serves both costs, so they start equal; the supplier's cost is then set 10 to
        // 300 above it.
        entered.origCost = entered.reptCost = pounds(100, 3000);
        entered.suppCost = entered.reptCost + pounds(10, 300);
        entered.reptDate = entered.startDt = today;
        entered.endDt = today.plusDays(5);
        entered.workscope = "As instructed (" + mark + ").";
        dither();
        tried({"variation", entered.descrip.trimmed()});
        const auto raised =
            saveAgain([&] { return variations::raiseVariation(*db_, *contract, entered, raiser, today); });
        // The serial number is journalled with the description, because signing and editing name a
        // variation by its serial alone.
        done({"variation", raised.descrip.trimmed(), raised.serialNo.trimmed()});
        selectContract(*contract);
    }

    // Any row of the table with equal chance, or nothing when the table is empty. The whole table
    // is read each time, so a choice reflects what the other workstations have done up to now.
    template <class Row>
    std::optional<Stored<Row>> someRow(const TableOf<Row>& table, const TagOf<Row>& tag)
    {
        const auto rows = (*db_)[table].by(tag).toVector();
        if (rows.empty())
            return std::nullopt;
        return pickFrom(random_, rows);
    }

    /// Half the time one of the few rows added last, where the workstations meet; else any.
    template <class Row>
    std::optional<Stored<Row>> someBusyRow(const TableOf<Row>& table, const TagOf<Row>& tag)
    {
        if (random_() % 2)
            return someRow(table, tag);
        const auto rows = (*db_)[table].toVector();
        if (rows.empty())
            return std::nullopt;
        // Counts back from the end. With ten rows the index runs from 9 down to 4; with three rows
        // the remainder is at most 2, so it stops at 0 and cannot go below the start.
        return rows[rows.size() - 1 - random_() % std::min<std::size_t>(rows.size(), 6)];
    }

    // Read afresh by each act on variations, so two workstations can come away with the same one.
    std::optional<Stored<Variation>> someVariation() { return someRow(BVTVARI, tags::BVTVARI2); }

    /// A signatory signs a variation or a payment that waits for his signature; `act` and `mark` name it in the log.
    template <class Row>
    /// `figures` are what the signer saw, where the check holds a signature to them.
    void signRow(const std::optional<Stored<Row>>& shown, const QString& act,
                 const std::function<QString(const Row&)>& mark, const std::function<QString(const Row&)>& figures = {})
    {
        if (!shown)
            return;
        // Drawn without regard to whose turn it is. If the row does not wait for him the act ends
        // here with no journal line, so a good part of these draws come to nothing.
        const User& signer = signatory();
        if (contracts::actOn(*shown, signer) != contracts::Act::sign)
            return;
        dither();
        QStringList line{act, mark(*shown), signer.nameRef.trimmed()};
        // Appended from the row as shown, before the wait, so the journal holds what the signer
        // had before him even if the row has changed since.
        if (figures)
            line << figures(*shown);
        // The same line serves for the try and the done, so the two agree field by field.
        tried(line);
        if (contracts::sign(*db_, *shown, signer, Date(2026, 6, 16)) == contracts::Signing::done)
            done(line);
    }

    // Gives no figures, so its line holds the act, the serial and the signer.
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
        // A copy of the whole row with a new description. Both the shown and the edited row go to
        // the rule, and the new token in the description tells this edit from others made to the
        // same serial.
        Variation edited = *shown;
        const QString mark = token();
        edited.descrip = "Crowd change " + mark;
        dither();
        const QString serial = shown->serialNo.trimmed();
        tried({"edit-variation", serial, edited.descrip.trimmed()});
        variations::saveVariation(*db_, *shown, edited, anyone());
        done({"edit-variation", serial, edited.descrip.trimmed()});
    }

    /// A row that the register's checks let go is deleted; `act` and `marks` name it in the log.
    template <class Row, class Remove>
    void deleteRow(const std::optional<Stored<Row>>& shown, const QString& act, const QStringList& marks, Remove remove)
    {
        // An empty choice is dealt with here, which lets the callers pass on what they drew; they
        // still have to test it themselves before reading the marks from it.
        if (!shown)
            return;
        // Looks at the row before the wait, so what it finds may be out of date by the time remove
        // is called.
        enforce(contracts::deletionChecks(*db_, *shown));
        dither();
        tried(QStringList{act} + marks);
        remove(*db_, *shown);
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

    // Raises an application for payment at a random percentage of the contract's approved value.
    // The token is the invoice number, by which signing, editing, cancelling and deleting name the
    // payment later.
    void raisePayment()
    {
        const auto shown = someContract();
        if (!shown)
            return;
        const User& raiser = anyone();
        const Date today(2026, 6, 15);
        // Stores the totals first; the reread below then picks them up, so approvedValue works
        // from current figures. Working from shown would value the payment on the totals as they
        // were when the contract was chosen.
        selectContract(*shown);
        const auto contract = db_->reread(*shown);
        if (!contract)
            return;
        Payment entered = variations::newPayment(*db_, *contract, raiser, today);
        const QString mark = token();
        entered.invoiceNo = mark;
        // A remainder by 90 runs from 0 to 89, so the note reads from 5% to 94%.
        entered.notesVal = QString::number(5 + random_() % 90) + "%";
        variations::applyValuationNote(entered, variations::approvedValue(*contract));
        variations::applyDiscountNote(entered);
        entered.notesRet = contract->retPercent == Decimal() ? "" : contract->retPercent.toText() + "%";
        variations::applyRetentionNote(entered);
        enforce(variations::newPaymentChecks(entered, *contract, true));
        dither();
        tried({"payment", mark});
        // A number taken meanwhile is typed again by the user; the amounts stay as the form shows them.
        saveAgain([&] { return variations::raisePayment(*db_, *contract, entered, raiser, today); },
                  [&](const Refusal& refusal) {
                      // A new number is asked for when the refusal is about identNo; after any
                      // other refusal the same entry is offered again as the rule left it.
                      if (refusal.member == MemberName(&Payment::identNo))
                          entered.identNo = variations::newPayment(*db_, *contract, raiser, today).identNo;
                  });
        done({"payment", mark});
        selectContract(*contract);
    }

    // Evenly among all payments, signed and cancelled ones included; the acts and their rules sort
    // out which can be used.
    std::optional<Stored<Payment>> somePayment() { return someRow(BVTPAYA, tags::BVTPAYA1); }

    void signPayment()
    {
        // Gives the payment's value to date as the figures, so the journal line ends with the
        // amount that the signature was put to.
        signRow<Payment>(
            somePayment(), "sign-payment", [](const Payment& row) { return row.invoiceNo.trimmed(); },
            [](const Payment& row) { return variations::toDate(row).value.toText(); });
    }

    /// A surveyor revalues an application that nobody has approved yet.
    void editPayment()
    {
        // The act does not itself ask whether the payment is approved; it leaves that answer to
        // savePayment.
        const auto shown = somePayment();
        if (!shown)
            return;
        // The payment holds no more than its contract's key, and the valuation needs the contract
        // row. If that has gone since, there is nothing to value against.
        const auto contract = (*db_)[BVTCONT].by(tags::BVTCONT1).find(shown->contract);
        if (!contract)
            return;
        Payment edited = *shown;
        edited.notesVal = QString::number(5 + random_() % 90) + "%";
        variations::applyValuationNote(edited, variations::approvedValue(*contract));
        variations::applyDiscountNote(edited);
        variations::applyRetentionNote(edited);
        dither();
        // Worked out after the three notes have been applied, so the line carries the new value to
        // date and not the one shown.
        const QStringList line{"edit-payment", shown->invoiceNo.trimmed(), variations::toDate(edited).value.toText()};
        tried(line);
        variations::savePayment(*db_, *shown, edited, anyone());
        done(line);
        selectContract(*contract);
    }

    /// A payment raised in error is cancelled rather than deleted once it has been printed or signed once: it keeps
    /// its number and pays nothing.
    void cancelPayment()
    {
        // One cancelled already is passed over, so that the same cancellation is not tried and
        // journalled twice from a row read as cancelled.
        const auto shown = somePayment();
        if (!shown || variations::isCancelled(*shown))
            return;
        Payment edited = *shown;
        edited.pStatus = "CAN";
        dither();
        const QStringList line{"cancel-payment", shown->invoiceNo.trimmed()};
        tried(line);
        variations::savePayment(*db_, *shown, edited, anyone());
        done(line);
        // Looked up after the save, since the saving itself needs no contract; if it is not found
        // there are no totals to store.
        if (const auto contract = (*db_)[BVTCONT].by(tags::BVTCONT1).find(shown->contract))
            selectContract(*contract);
    }

    void deletePayment()
    {
        // May be empty; the marks are then left empty as well and deleteRow returns at once.
        const auto shown = somePayment();
        deleteRow(shown, "delete-payment", shown ? QStringList{shown->invoiceNo.trimmed()} : QStringList(),
                  [](Database& db, const Stored<Payment>& row) { contracts::deletePayment(db, row); });
    }

    // Builds an order for a vendor who may be used, checks it and adds it under a number that may
    // have to change. The later acts know the order by its description.
    void raiseOrder()
    {
        // Those whom the details check lets the user accept, as the form offers them.
        auto vendors = (*db_)[BVTVEND].by(&Vendor::code).toVector();
        std::erase_if(vendors, [&](const Vendor& vendor) {
            return vendors::refusalToOrder(vendor, vendorRedCard(*db_, vendor.code) == Card::red).has_value();
        });
        if (jobs_.empty() || vendors.empty())
            return;
        // MAT stands twice among the four, so half of the orders are of that type. PLT is the type
        // that the item and order code here treats as hire.
        static const char* const types[] = {"MAT", "MAT", "PLT", "SKP"};
        const Text<3> type = types[random_() % std::size(types)];
        const Date today(2026, 6, 15);
        Order order = orders::newOrder(*db_, type, today);
        order.code = orders::proposeOrderCode(*db_, type);
        const Job& job = pickFrom(random_, jobs_);
        order.projectNo = job.code;
        order.raisedBy = pickFrom(random_, people_.buyers).nameRef;
        order.raisedTel = "0117 496 0100";
        order.supplier = pickFrom(random_, vendors).code;
        // Works on the vendor just put into the order, so it has to come after the supplier is
        // set.
        orders::copyVendorDetails(*db_, order);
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
        enforce(orders::orderChecks(*db_, order, orders::OrderAct::save));
        dither();
        tried({"order", order.descrip.trimmed()});
        // The form offers the next number when the one shown has been taken meanwhile; the user saves again.
        for (int tries = 0; tries < 3; ++tries) {
            // Answers with the stored order or with NumberTaken and the next number to offer.
            // After three numbers taken in a row the act ends quietly, with a try and no done.
            const auto added = orders::addOrder(*db_, order, orders::OrderAct::save);
            if (const auto* stored = std::get_if<Stored<Order>>(&added)) {
                done({"order", stored->descrip.trimmed(), stored->oType.trimmed(), stored->code.trimmed()});
                return;
            }
            order.code = std::get<orders::NumberTaken>(added).next;
        }
    }

    std::optional<Stored<Order>> someOrder()
    {
        // Half the day goes on the few orders raised last, where receipts, invoices and deletions meet.
        const auto rows = random_() % 2 ? (*db_)[BVTORDR].toVector() : (*db_)[BVTORDR].by(tags::BVTORDR4).toVector();
        if (rows.empty())
            return std::nullopt;
        // This is a second toss, apart from the one for the order of the rows. Half of the choices
        // fall on the last six rows of whichever list was read, counting back as in someBusyRow,
        // and half on any row.
        if (random_() % 2)
            return rows[rows.size() - 1 - random_() % std::min<std::size_t>(rows.size(), 6)];
        return pickFrom(random_, rows);
    }

    // Adds an item with a random quantity of 1 to 20 to one order, then stores the order's net
    // total again.
    void addItem()
    {
        const auto order = someOrder();
        if (!order)
            return;
        const bool hire = order->oType == Text<3>("PLT");
        OrderItem item;
        item.orderNo = order->code;
        item.oType = order->oType;
        // Offered before the wait. Another workstation adding to the same order may be shown the
        // same number, and addItem has to settle it.
        item.itemNo = orders::proposeItemNo(*db_, order->oType, order->code);
        item.required = order->dateReqd;
        item.qty = Decimal(1 + static_cast<int>(random_() % 20));
        const QString mark = token();
        item.descrip = "Crowd goods " + mark;
        // Stays false for anything but hire; on hire it is true half the time.
        item.fixedPrice = hire && random_() % 2;
        item.unitCost = pounds(2, 300);
        item.reqdUntil = order->reqdUntil;
        if (orders::recordsLocations(order->oType))
            item.location = "Plot 1";
        enforce(orders::itemChecks(item, *order, hire));
        dither();
        // The order's description goes in as a third field, which ties the item to its order in
        // the journal.
        tried({"item", item.descrip.trimmed(), order->descrip.trimmed()});
        orders::addItem(*db_, item);
        done({"item", item.descrip.trimmed(), order->descrip.trimmed()});
        orders::storeNetTotal(*db_, *order);
    }

    void deleteItem()
    {
        const auto item = someItem();
        if (!item)
            return;
        const auto& shown = *item;
        // A reason against deleting ends the act without a line. The question is put before the
        // wait, so deleteItem can still meet a different state.
        if (const auto why = orders::whyNotDeleteItem(*db_, shown))
            return;
        dither();
        const QString mark = shown.descrip.trimmed();
        tried({"delete-item", mark});
        // The same deletion under its key of type, order number and item number, where the line
        // above gives the description. This second try gets no done of its own; the one below is
        // for the description.
        tried(
            {"delete-item-key", shown.oType.trimmed() + "/" + shown.orderNo.trimmed() + "/" + shown.itemNo.trimmed()});
        orders::deleteItem(*db_, shown);
        done({"delete-item", mark});
        // The order is found by type and number together. If it has gone meanwhile, there is no
        // total left to store.
        if (const auto order = (*db_)[BVTORDR].by(tags::BVTORDR4).find(shown.oType, shown.orderNo))
            orders::storeNetTotal(*db_, *order);
    }

    void deleteOrder()
    {
        const auto shown = someOrder();
        if (!shown)
            return;
        // Orders that the rule would keep are dropped here, before the try, so the journal shows
        // those that looked deletable when read.
        if (const auto why = orders::whyNotDeleteOrder(*db_, *shown))
            return;
        dither();
        const QString mark = shown->descrip.trimmed();
        tried({"delete-order", mark});
        orders::deleteOrder(*db_, *shown, pickFrom(random_, people_.buyers));
        done({"delete-order", mark});
    }

    /// A new reference for a supplier or a vendor, as a buyer types it in capitals.
    void renameSupplier()
    {
        const auto suppliers = (*db_)[BVTSUPP].by(&Supplier::code).toVector();
        if (suppliers.empty())
            return;
        const Text<10> from = pickFrom(random_, suppliers).code;
        // A reference holds ten characters. A token such as W12.3.1234 fills all ten, so the parts
        // of the token cannot grow much further.
        const Text<10> to = token().toUpper();
        dither();
        tried({"rename-supplier", from.trimmed(), to.trimmed()});
        // The old reference was read before the wait, and another workstation may have renamed the
        // same supplier by now; the rule is then asked for a code that is no longer there.
        suppliers::changeSupplierReference(*db_, people_.superUser, from, to, false);
        done({"rename-supplier", from.trimmed(), to.trimmed()});
    }

    // The same steps as for a supplier, but on the vendors' table, and the rule takes no user.
    void renameVendor()
    {
        const auto vendors = (*db_)[BVTVEND].by(&Vendor::code).toVector();
        if (vendors.empty())
            return;
        const Text<10> from = pickFrom(random_, vendors).code;
        const Text<10> to = token().toUpper();
        dither();
        tried({"rename-vendor", from.trimmed(), to.trimmed()});
        vendors::changeVendorReference(*db_, from, to);
        done({"rename-vendor", from.trimmed(), to.trimmed()});
    }

    // Goods in: receipts and returns, invoices and exchanges against the orders.

    std::optional<Stored<OrderItem>> someItem()
    {
        // Half the time an order is drawn first and the item comes from it, which favours the busy
        // orders. If that order has no items the result is empty; if no order was drawn, any item
        // in the table may come.
        const auto order = random_() % 2 ? someOrder() : std::nullopt;
        const auto rows = order ? (*db_)[BVTODET].by(tags::BVTODET1).under(order->oType, order->code).toVector()
                                : (*db_)[BVTODET].by(tags::BVTODET1).toVector();
        if (rows.empty())
            return std::nullopt;
        return pickFrom(random_, rows);
    }

    /// A storeman books a delivery, or for a hire order what came off hire, on a new note for everything still
    /// outstanding.
    void receive()
    {
        const auto order = someOrder();
        if (!order)
            return;
        // The number is proposed now and may be taken during the wait; the comment holds the token
        // and stays the same through the retries, so it names the receipt in the try and the done.
        Receipt note{.code = goodsin::proposeReceiptNo(*db_),
                     .raisedBy = pickFrom(random_, people_.buyers).nameRef,
                     .date = Date(2026, 6, 15),
                     .supplier = order->supplier,
                     .comments = "Crowd delivery " + token()};
        enforce(goodsin::numberChecks(*db_, note) + goodsin::dateChecks(note));
        dither();
        tried({"receipt", note.comments.trimmed()});
        for (int tries = 0; tries < 3; ++tries) {
            const auto added = goodsin::addReceipt(*db_, note, *order);
            if (const auto* stored = std::get_if<Stored<Receipt>>(&added)) {
                done({"receipt", stored->comments.trimmed(), stored->code.trimmed()});
                // Three notes in four get their lines. The rest stay empty, which leaves
                // deleteReceipt something to work on, as it passes over notes that have lines. The
                // receipt itself is acknowledged before the lines are added.
                if (random_() % 4 != 0)
                    goodsin::addOutstandingLines(*db_, *stored);
                return;
            }
            // Takes the number offered in the answer and goes round again, at most three times in
            // all.
            note.code = std::get<orders::NumberTaken>(added).next;
        }
    }

    /// Some of a line's goods go back, or more came than the note first said; on a hire order some are hired again.
    void changeLine()
    {
        const auto line = someBusyRow(BVTRDET, tags::BVTRDET1);
        if (!line)
            return;
        const auto& shown = *line;
        ReceiptLine edited = shown;
        edited.qty = Decimal(static_cast<int>(random_() % 25));
        // Adding one lets the whole quantity come back and keeps the divisor above zero. For a
        // quantity of 7 the remainder by 8 gives 0 to 7; for a quantity of 0 the divisor is 1 and
        // the result 0.
        edited.returned =
            Decimal(static_cast<int>(random_() % (1 + static_cast<unsigned>(Decimal(edited.qty).toInt()))));
        edited.retNo = Text<20>("RN" + token());
        enforce(goodsin::lineChecks(edited, goodsin::isReturnNote(*db_, shown.oType)));
        dither();
        // A line has no token of its own, so it is named by receipt number and item number, and
        // several workstations may journal the same name.
        tried({"change-line", shown.recpNo.trimmed() + "/" + shown.itemNo.trimmed()});
        goodsin::changeLine(*db_, shown, edited);
        done({"change-line", shown.recpNo.trimmed() + "/" + shown.itemNo.trimmed()});
    }

    // Leaves it to the rule whether the line can go; this act asks nothing beforehand, unlike
    // deleteItem and deleteOrder.
    void deleteLine()
    {
        const auto line = someBusyRow(BVTRDET, tags::BVTRDET1);
        if (!line)
            return;
        const auto& shown = *line;
        dither();
        tried({"delete-line", shown.recpNo.trimmed() + "/" + shown.itemNo.trimmed()});
        goodsin::deleteLine(*db_, shown);
        done({"delete-line", shown.recpNo.trimmed() + "/" + shown.itemNo.trimmed()});
    }

    void deleteReceipt()
    {
        const auto shown = someBusyRow(BVTRECP, tags::BVTRECP1);
        // Seen before the wait: another workstation may add lines to the note afterwards, and
        // deleteReceipt is then called on a note that is no longer empty.
        if (!shown || !goodsin::linesOf(*db_, shown->code).isEmpty())
            return;
        dither();
        tried({"delete-receipt", shown->code.trimmed()});
        goodsin::deleteReceipt(*db_, *shown);
        done({"delete-receipt", shown->code.trimmed()});
    }

    /// A vendor's invoice against an order, or against one of its items, as its type asks.
    void invoice()
    {
        const auto order = someOrder();
        if (!order)
            return;
        OrderInvoice bill = goodsin::newInvoice(*order, std::nullopt, Date(2026, 6, 15));
        // The order's type settles the shape, and the shape settles which fields are filled below:
        // an item number, two amounts as text, a ticket number, or none of these.
        const goodsin::InvoiceShape shape = goodsin::invoiceShapeOf(order->oType);
        if (goodsin::hasItem(shape)) {
            // Needs one of this order's own items, so an order without any cannot have this kind
            // of invoice and the act ends.
            const auto items = (*db_)[BVTODET].by(tags::BVTODET1).under(order->oType, order->code).toVector();
            if (items.empty())
                return;
            bill.orderItem = pickFrom(random_, items).itemNo;
        }
        const QString mark = token();
        bill.invoiceNo = "INV " + mark;
        // In this shape the ticket and exchange fields hold amounts written as text, the second
        // being zero. Other shapes with tickets get T and a number from 0 to 89999, which may
        // repeat; the invoice number holds the token.
        if (shape == goodsin::InvoiceShape::material) {
            bill.ticketNo = Text<15>(goodsin::amountText(pounds(10, 900), "This Invoice Value"));
            bill.exchangeNo = Text<30>(goodsin::amountText(Decimal(), "Balance"));
        } else if (goodsin::hasTickets(shape)) {
            bill.ticketNo = Text<15>("T" + QString::number(random_() % 90000));
        }
        enforce(goodsin::invoiceChecks(bill, true));
        dither();
        tried({"invoice", bill.invoiceNo.trimmed()});
        goodsin::addInvoice(*db_, *order, bill);
        done({"invoice", bill.invoiceNo.trimmed()});
    }

    void deleteInvoice()
    {
        // Half the time one of the last six rows, so invoices just added by other workstations are
        // among those deleted.
        const auto shown = someBusyRow(BVTOINV, tags::BVTOINV1);
        if (!shown)
            return;
        dither();
        tried({"delete-invoice", shown->invoiceNo.trimmed()});
        goodsin::deleteInvoice(*db_, *shown);
        done({"delete-invoice", shown->invoiceNo.trimmed()});
    }

    void exchange()
    {
        const auto item = someItem();
        if (!item)
            return;
        // An item carries just its order's type and number, and newExchange needs the order row.
        // The order may have been deleted since the item was read.
        const auto order = (*db_)[BVTORDR].by(tags::BVTORDR4).find(item->oType, item->orderNo);
        if (!order)
            return;
        Exchange more = goodsin::newExchange(*db_, *order, *item, std::nullopt,
                                             pickFrom(random_, people_.buyers).nameRef, Date(2026, 6, 15));
        // A blank number means that there is none to give this exchange, so it ends before the
        // try.
        if (more.exchNo.isBlank())
            return;
        more.qty = Decimal(1 + static_cast<int>(random_() % 9));
        more.required = Date(2026, 6, 29);
        more.comments = "Crowd exchange " + token();
        // Worked out from the row, so it follows the setting of the quantity; before that it would
        // be the total for another quantity.
        more.totalCost = goodsin::exchangeTotal(more);
        enforce(goodsin::exchangeChecks(more));
        dither();
        tried({"exchange", more.comments.trimmed()});
        const auto raised = goodsin::raiseExchange(*db_, more);
        done({"exchange", raised.comments.trimmed()});
    }

    void deleteExchange()
    {
        // Named in the journal by its comments, where exchange put the token.
        const auto shown = someBusyRow(BVTODEX, tags::BVTODEX1);
        if (!shown)
            return;
        dither();
        tried({"delete-exchange", shown->comments.trimmed()});
        goodsin::deleteExchange(*db_, *shown);
        done({"delete-exchange", shown->comments.trimmed()});
    }

    // Despatch: notes of goods sent from the yard to the jobs.

    void despatchGoods()
    {
        if (jobs_.empty())
            return;
        // A buyer raises the note, from the same list that receipts and exchanges draw on.
        const User& raiser = pickFrom(random_, people_.buyers);
        DespatchNote note = despatch::newDespatchNote(*db_, raiser.nameRef, Date(2026, 6, 15));
        note.projectNo = pickFrom(random_, jobs_).code;
        note.raisedTel = "0117 496 0100";
        note.descrip = "Crowd despatch " + token();
        note.delAddr = "The site compound";
        note.contact = "Site manager";
        note.contactNo = "07700 900123";
        note.costCode = "700";
        enforce(despatch::despatchChecks(*db_, note, true));
        dither();
        tried({"despatch", note.descrip.trimmed()});
        // The same three tries as for orders and receipts, with the next number taken from
        // NumberTaken.
        for (int tries = 0; tries < 3; ++tries) {
            const auto added = despatch::addDespatch(*db_, note);
            if (const auto* stored = std::get_if<Stored<DespatchNote>>(&added)) {
                done({"despatch", stored->descrip.trimmed(), stored->code.trimmed()});
                // From 0 to 3 items. The note is acknowledged before them, so an exception from
                // one of them ends the act without touching the done already written.
                for (int n = 0, lines = static_cast<int>(random_() % 4); n < lines; ++n)
                    addDespatchItem(*stored);
                return;
            }
            note.code = std::get<orders::NumberTaken>(added).next;
        }
    }

    // Shared by despatchGoods, for a note just stored, and addToDespatch, for one picked from the
    // table. The callers do the waiting, so nothing here delays between proposing the number and
    // adding the item.
    void addDespatchItem(const DespatchNote& note)
    {
        const auto number = despatch::proposeItemNo(*db_, note.code);
        // The proposal may be empty; no item is added to that note then.
        if (!number)
            return;
        const DespatchItem item{.despNo = note.code,
                                .itemNo = *number,
                                .qty = Decimal(1 + static_cast<int>(random_() % 40)),
                                .descrip = "Crowd goods " + token()};
        enforce(despatch::itemChecks(item, true));
        // Gives the note's description too, which ties the item to its note as addItem does with
        // its order.
        tried({"despatch-item", item.descrip.trimmed(), note.descrip.trimmed()});
        despatch::addItem(*db_, item);
        done({"despatch-item", item.descrip.trimmed(), note.descrip.trimmed()});
    }

    void addToDespatch()
    {
        if (const auto note = someBusyRow(BVTDESP, tags::BVTDESP1)) {
            dither();
            addDespatchItem(*note);
        }
    }

    void deleteDespatch()
    {
        // Takes notes with or without items, and leaves it to the rule to decide on the
        // signatory's request.
        const auto shown = someBusyRow(BVTDESP, tags::BVTDESP1);
        if (!shown)
            return;
        dither();
        tried({"delete-despatch", shown->descrip.trimmed()});
        despatch::deleteDespatch(*db_, *shown, signatory());
        done({"delete-despatch", shown->descrip.trimmed()});
    }

    // Tendering: enquiries, their tenderers and what came back.

    void raiseEnquiry()
    {
        if (jobs_.empty())
            return;
        // An enquiry needs a cost code from the table, so with none there is nothing to raise.
        const auto codes = (*db_)[BVTCCOD].by(tags::BVTCCOD1).toVector();
        if (codes.empty())
            return;
        const User& raiser = anyone();
        TenderEnquiry enquiry = tenders::newEnquiry(*db_, raiser, Date(2026, 6, 15));
        enquiry.type = tenders::onJob;
        enquiry.projectNo = pickFrom(random_, jobs_).code;
        enquiry.descrip = "Crowd enquiry " + token();
        enquiry.costCode = pickFrom(random_, codes).code;
        enquiry.signatory = signatory().nameRef;
        enquiry.reqDate = Date(2026, 7, 1);
        enquiry.workscope = "Supply and fix as drawn.";
        // Checked as an addition, the same act that addEnquiry is given below.
        enforce(tenders::enquiryChecks(enquiry, tenders::EnquiryAct::add));
        dither();
        tried({"enquiry", enquiry.descrip.trimmed()});
        for (int tries = 0; tries < 3; ++tries) {
            const auto added = tenders::addEnquiry(*db_, enquiry, tenders::EnquiryAct::add, raiser);
            if (const auto* stored = std::get_if<Stored<TenderEnquiry>>(&added)) {
                done({"enquiry", stored->descrip.trimmed(), stored->code.trimmed()});
                return;
            }
            enquiry.code = std::get<orders::NumberTaken>(added).next;
        }
    }

    // Half the draws fall on the last six enquiries, so choosing tenderers, archiving and deleting
    // often meet on the same one.
    std::optional<Stored<TenderEnquiry>> someEnquiry() { return someBusyRow(BVTTENQ, tags::BVTTENQ1); }

    void chooseTenderer()
    {
        const auto enquiry = someEnquiry();
        const auto suppliers = (*db_)[BVTSUPP].by(&Supplier::code).toVector();
        if (!enquiry || suppliers.empty())
            return;
        // Any supplier at all: unlike raiseContract, nothing here takes out those with a red card,
        // nor those already chosen for this enquiry.
        const Text<10> supplier = pickFrom(random_, suppliers).code;
        dither();
        const QStringList line{"tenderer", enquiry->code.trimmed(), supplier.trimmed()};
        tried(line);
        // False means that the tenderer was not added, and the try is then left without a done.
        if (tenders::addTenderer(*db_, enquiry->code, supplier))
            done(line);
    }

    /// A tender comes back: its date, its condition and its price, as the register's grid records them.
    void recordReturn()
    {
        const auto shown = someBusyRow(BVTTDETL, tags::BVTTDET1);
        if (!shown)
            return;
        Tenderer edited = *shown;
        // One tender in five is declined and gets D in both fields and a price of zero; the others
        // get O and S and a price of 5000 to 90000.
        const bool declined = random_() % 5 == 0;
        edited.retnDt = Date(2026, 6, 15);
        edited.retnCond = declined ? "D" : "O";
        edited.status = declined ? "D" : "S";
        edited.bidPrice = declined ? Decimal() : pounds(5000, 90000);
        dither();
        const QStringList line{"return", shown->tenqNo.trimmed() + "/" + shown->supplier.trimmed(),
                               Decimal(edited.bidPrice).toText()};
        tried(line);
        // Takes the row as shown together with the edited one. As with addTenderer, a false answer
        // leaves the try alone in the journal.
        if (tenders::changeTenderer(*db_, {*shown, edited}))
            done(line);
    }

    void archiveEnquiry()
    {
        const auto shown = someEnquiry();
        if (!shown)
            return;
        dither();
        tried({"archive-enquiry", shown->code.trimmed()});
        // The enquiry was read before the wait and may have been archived or deleted by now;
        // without a true answer no done is written.
        if (tenders::archiveEnquiry(*db_, *shown))
            done({"archive-enquiry", shown->code.trimmed()});
    }

    void deleteEnquiry()
    {
        const auto shown = someEnquiry();
        // An enquiry with tenderers is passed over. One may still be added during the wait, and
        // the decision is then up to deleteEnquiry.
        if (!shown || !tenders::tenderersOf(*db_, shown->code).isEmpty())
            return;
        // A signatory gives his own password at the prompt, as the register asks.
        const User& user = signatory();
        // The consent is obtained before the wait and moved into the deletion, so it serves for
        // one call and must not be used after it. Without it the act ends before any try.
        auto consent = users::checkSignatoryPassword(*db_, user.nameRef, {}, passwordOf(user));
        if (!consent)
            return;
        dither();
        tried({"delete-enquiry", shown->code.trimmed()});
        if (tenders::deleteEnquiry(*db_, *shown, user, std::move(*consent)))
            done({"delete-enquiry", shown->code.trimmed()});
    }

    const sample::Firm& firm_;
    QString notice_;
    // Empty while the user is away. The acts use it without a test, so they may run only between a
    // true answer from enter and the reset in workUntil.
    std::optional<Database> db_;
    Journal journal_;
    // Shared by the timing and the choices, so one more draw anywhere shifts all that follow for
    // the same seed.
    std::mt19937_64 random_;
    int place_;
    int generation_;
    // Counts the tokens of this process and starts from 0 in each. The seventeenth token of place
    // 3 in generation 2 is W3.2.17; a process started again at that place needs another
    // generation, or its tokens would repeat.
    int made_ = 0;
    People people_;
    // Read once at the first entry, so jobs are drawn from that copy and not from the companion
    // again.
    std::vector<Stored<Job>> jobs_;
};

} // namespace

void workUntil(const sample::Firm& firm, int place, int generation, std::uint64_t seed, const QString& journal,
               const QString& notice, std::chrono::steady_clock::time_point end)
{
    // The workstation is a temporary, so its database and its journal are closed when workUntil
    // returns or throws.
    Workstation(firm, place, generation, seed, journal, notice).workUntil(end);
}

} // namespace borvantis::crowd
