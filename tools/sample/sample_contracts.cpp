/*
 * Builds the contract side of the sample firm, from draft orders to settled final accounts, by
 * calling the same rules for raising, signing, valuing and paying that other code includes from
 * the rules headers. writeContracts drives everything: it invents a contract, raises it, then
 * carries it as far as its stage allows through signing, variations, payments and a health and
 * safety rating. Rows are stored through db_, so a copy held here goes stale once a rule has
 * written to it, and the code rereads it before the next rule. The choices come from the shared
 * dice_ and from each contract's place in the run, so adding, dropping or reordering a draw
 * changes what is drawn after it.
 */
#include "sample/sample_builder.h"

#include "common/colours.h"

#include "contracts/rules/approval.h"
#include "contracts/rules/final_account.h"
#include "contracts/rules/printing.h"
#include "contracts/rules/raising.h"
#include "contracts/rules/register_entries.h"
#include "contracts/rules/risk_assessment.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "platform/os/paths.h"
#include "suppliers/rules/hs_record.h"
#include "variations/rules/ledger.h"
#include "variations/rules/payments.h"
#include "variations/rules/valuation.h"
#include "variations/rules/variations.h"

namespace borvantis::sample {

// Fixes the mix by place alone: of every 20 contracts, one stays a draft, one is half signed, two
// are approved only, three reach a final account and the other 13 are valued. Contract 25, for
// instance, gives 5 and so a final account. Callers compare stages with >=, so the order of the
// enum's values matters.
Builder::Stage Builder::stageOf(int i)
{
    switch (i % 20) {
    case 0: return Stage::draft;
    case 1: return Stage::halfSigned;
    case 2:
    case 3: return Stage::approved;
    case 4:
    case 5:
    case 6: return Stage::finalAccount;
    default: return Stage::valued;
    }
}

/// Every contract is raised by a surveyor; most are then signed, varied and paid, some to a final account.
void Builder::writeContracts()
{
    // The stages are counted beforehand because shareOf has to know among how many contracts the
    // variations and payments are divided. Twenty contracts give 18 varied and 16 valued.
    int varied = 0;
    int valued = 0;
    for (int i = 0; i < counts_.contracts; ++i) {
        const Stage stage = stageOf(i);
        varied += stage >= Stage::approved ? 1 : 0;
        valued += stage >= Stage::valued ? 1 : 0;
    }
    // These places advance only for contracts that take a share, so they must follow the same
    // stage tests as the counts above.
    int variedPlace = 0;
    int valuedPlace = 0;
    // As the add form does, each order of the small firm gets its risk assessment form in the job's folder; for the
    // large firm that would be gigabytes of copies of one form.
    const QByteArray riskForm = counts_.contracts <= 1'000 ? os::readFile(":/forms/RAMS.doc") : QByteArray();
    // The tables listed must cover what the rules write inside the batch. A commit falls due at
    // every 200th step, and finish() after the loop commits the remainder.
    Batch batch(*db_, {BVTCONT, BVTVARI, BVTPAYA, BVTSUPP}, 200);
    for (int i = 0; i < counts_.contracts; ++i) {
        batch.step();
        if (i % 1000 == 999)
            tell(QString("  %1 contracts").arg(i + 1));
        const User& raiser = surveyors_[static_cast<std::size_t>(i) % surveyors_.size()];
        Contract entered = inventedContract(i, raiser);
        Stored<Contract> contract = contracts::raiseContract(*db_, entered, raiser, entered.date);
        if (!riskForm.isEmpty()) {
            const auto placed = contracts::placeRiskAssessment(*db_, contract, entered.date, riskForm);
            if (!placed.document)
                throw Failure("The risk assessment form of order " + contract.code.trimmed() +
                              " has no place in the job folders: " + placed.problem);
        }
        const Stage stage = stageOf(i);
        if (stage == Stage::draft)
            continue;
        const Date letOn = contract.date.plusDays(3);
        signContract(contract, stage == Stage::halfSigned ? 1 : 2, letOn);
        if (stage == Stage::halfSigned)
            continue;
        // signContract worked on its own fresh copies, so this one still lacks the signatures.
        contract = db_->reread(contract).value();
        const int variationCount = shareOf(counts_.variations, variedPlace++, varied);
        const int paymentCount = stage >= Stage::valued ? shareOf(counts_.payments, valuedPlace++, valued) : 0;
        // A final account is asked for only if there is a payment to close it with.
        vary(contract, variationCount, stage == Stage::finalAccount && paymentCount > 0);
        contract = contracts::storeTotals(*db_, contract).value().contract;
        pay(contract, paymentCount, stage == Stage::finalAccount);
        if (i % 3 == 0)
            rateHealthAndSafety(contract, i);
        // Stored a second time because the payments have been added since the totals above.
        contracts::storeTotals(*db_, contract);
    }
    batch.finish();
}

/// An approved supplier of the trade without a red card that has nothing on the job yet: a supplier may hold one
/// contract a job, and nothing is let to one under a red card.
std::optional<Text<10>> Builder::freeSupplier(int tradePlace, const Text<10>& job)
{
    const auto& candidates = suppliersByTrade_[tradePlace];
    // The search starts at a random candidate and wraps round, so each is tried once at most: with
    // five candidates and a start of 3, the order is 3, 4, 0, 1, 2.
    const std::size_t start = static_cast<std::size_t>(dice_.below(static_cast<int>(candidates.size())));
    for (std::size_t tries = 0; tries < candidates.size(); ++tries) {
        const Text<10>& supplier = candidates[(start + tries) % candidates.size()];
        if (approvedSuppliers_.contains(supplier) && !letOnJob_.contains({job, supplier}) &&
            supplierRedCard(*db_, supplier, today_) != Card::red) {
            // Finding a supplier also reserves it for the job, so a second call for the same job
            // cannot return it again.
            letOnJob_.insert({job, supplier});
            return supplier;
        }
    }
    return std::nullopt;
}

/// As the add form would be filled in, on a job that the contracts before it have reached.
Contract Builder::inventedContract(int i, const User& raiser)
{
    // Spreads the contracts evenly over the jobs in order. With 10 jobs and 100 contracts,
    // contract 37 falls on job 370 / 100 = 3. Multiplying before dividing is what keeps the result
    // from being 0 throughout.
    const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.contracts];
    int tradePlace = dice_.below(static_cast<int>(trades().size()));
    std::optional<Text<10>> supplier = freeSupplier(tradePlace, job.code);
    // If the drawn trade has nobody free, the other trades are tried in turn. tradePlace moves
    // along with the search, so that the cost code and the works below belong to the supplier's
    // trade.
    for (int other = 1; !supplier && other < static_cast<int>(trades().size()); ++other) {
        tradePlace = (tradePlace + 1) % static_cast<int>(trades().size());
        supplier = freeSupplier(tradePlace, job.code);
    }
    const Trade& trade = trades()[static_cast<std::size_t>(tradePlace)];

    static const char* const types[] = {"SC", "SC", "SC", "LO", "SO", "DC"};
    const QString type = types[i % 6];
    // The date is drawn back from the earlier of 60 days into the job and 10 days before today_,
    // but never before the job starts. For a job begun on 1 June 2026 the latest is 5 June; a draw
    // of 10 gives 26 May, which is raised to 1 June.
    const Date latest = std::min(job.startDate.plusDays(60), today_.plusDays(-10));
    Contract contract =
        contracts::newContract(*db_, type, raiser, std::max(job.startDate, latest.plusDays(-dice_.below(40))));
    contract.projectNo = job.code;
    // Throws if no trade had a free supplier, which ends the build.
    contract.supplier = supplier.value();
    contract.signatory = signatories_[static_cast<std::size_t>(i) % signatories_.size()].nameRef;
    contract.iType = "SM";
    contract.initiator = "SITE";
    contract.startDt = contract.date.plusDays(14);
    contract.endDt = contract.startDt.plusDays(7 * dice_.between(4, 30));
    // In pence, but always whole pounds, so the percentage taken for the budget divides exactly:
    // £10,000 is 1,000,000 pence, and 110 per cent of it is 1,100,000.
    const std::int64_t let = 100 * (type == "SO" ? dice_.between(800, 9000) : dice_.between(8000, 450000));
    contract.letValue = pounds(let);
    contract.budget = pounds(let * dice_.between(105, 125) / 100);
    contract.retPercent = type == "SO" ? 0 : (i % 4 == 0 ? 3 : 5);
    contract.retPeriod = 12;
    contract.descrip = QString(dice_.pick(std::span<const char* const>(trade.works))) + " to " + QString(job.descrip) +
                       ", " + job.location.section(',', -1).trimmed();
    contract.workscope = "Supply all labour, materials and plant to complete the works (" + contract.descrip.trimmed() +
                         ") in accordance with the drawings, the schedules and the programme.\r\n"
                         "Includes attendance at site meetings.";
    contract.contact = dice_.pick(forenames()) + QString(" (site manager)");
    contract.contactNo = mobile(dice_);
    contract.costCode = trade.costCode;
    contract.mcd = i % 7 == 0;
    contract.labour = type == "LO";
    contract.citbLevy = type == "LO" && i % 2 == 0;
    contract.designResp = type == "DC";
    contract.supervisn = i % 5 == 0;
    return contract;
}

// Offers the contract to each signatory in turn and skips those whom the rules do not let sign
// now. The row is reread each time because whether the next may sign depends on the signatures
// already stored. It ends early once the contract is fully approved, and gives fewer signatures
// without complaint if the signatories run out.
void Builder::signContract(const Stored<Contract>& contract, int signatures, Date on)
{
    for (const User& signer : signatories_) {
        const Stored<Contract> fresh = db_->reread(contract).value();
        const ContractType type = contracts::typeOf(*db_, fresh);
        if (signatures == 0 || contracts::isFullyApproved(fresh, type))
            return;
        if (contracts::actOn(fresh, type, signer) != contracts::Act::sign)
            continue;
        expect(contracts::sign(*db_, fresh, signer, on, contracts::SupplierCheck::passed), "contract");
        --signatures;
    }
}

// The counterpart of signContract for variations, final accounts and payments; here only the count
// of signatures or the end of the list stops it.
template <class Row>
void Builder::approve(const Stored<Row>& row, int signatures, Date on)
{
    for (const User& signer : signatories_) {
        if (signatures == 0)
            return;
        const auto fresh = db_->reread(row).value();
        if (contracts::actOn(fresh, signer) != contracts::Act::sign)
            continue;
        expect(contracts::sign(*db_, fresh, signer, on), "row");
        --signatures;
    }
}

// Any outcome but done stops the build, so a refused signature cannot pass unnoticed into the
// sample.
void Builder::expect(contracts::Signing outcome, const char* what)
{
    if (outcome != contracts::Signing::done)
        throw std::logic_error(std::string("the sample could not sign a ") + what);
}

void Builder::vary(const Stored<Contract>& contract, int count, bool withFinalAccount)
{
    static const char* const works[] = {"Extra drainage run to car park", "Omit feature brickwork to gable",
                                        "Additional padstones to steel",  "Revised door schedule rev C",
                                        "Make good after services",       "Rock breaking in foundations",
                                        "Extra fire stopping to risers",  "Clearing flooded trench"};
    static const char* const types[] = {"VO", "VO", "DW", "CI"};
    static const char* const causes[] = {"CL", "DE", "UN", "SI", "OM"};
    // The final account, when there is one, is the last of the contract's variations.
    const int ordinary = withFinalAccount && count > 0 ? count - 1 : count;
    // With a count of 4 and a final account, this loop raises three variations and
    // settleFinalAccount adds the fourth.
    for (int v = 0; v < ordinary; ++v) {
        const bool last = v == ordinary - 1;
        const Text<3> type = types[v % 4];
        const User& raiser = surveyors_[static_cast<std::size_t>(v) % surveyors_.size()];
        // One every nine days from the tenth day after the start, so the third falls on day 28;
        // none is dated after today_.
        const Date on = std::min(today_, contract.startDt.plusDays(10 + 9 * v));
        Variation variation = variations::newVariation(*db_, contract, type, raiser, on);
        variation.cause = causes[v % 5];
        variation.descrip = (type == "DW" ? "Daywork: " : "") + QString(works[dice_.below(8)]);
        variation.iType = "ARC";
        variation.initiator = "AI " + QString::number(v + 1);
        // Every fifth variation is an omission, whose costs are negative.
        const bool omission = variation.cause == Text<3>("OM");
        const std::int64_t cost = 100 * dice_.between(150, 9000) * (omission ? -1 : 1);
        variation.origCost = pounds(cost);
        variation.reptCost = pounds(cost);
        if (type == "FA") // the retention held against the agreed final value
            variation.origCost =
                Decimal(contract.letValue + variations::ledgerOf(*db_, contract).totals.approvedVariations +
                        variation.reptCost)
                    .percent(5);
        variation.suppCost = pounds(cost * dice_.between(105, 120) / 100);
        variation.reptDate = variation.startDt = on;
        variation.endDt = on.plusDays(5);
        variation.workscope = "As instructed: " + variation.descrip.trimmed().toLower() + ".";
        const auto raised = variations::raiseVariation(*db_, contract, variation, raiser, on);
        // Most are approved in full, some once, and the newest stay pending.
        const int signatures = v % 5 == 4 ? 0 : v % 5 == 3 ? 1 : 2;
        // Of each five, the first three get two signatures, the fourth one and the fifth none.
        approve(raised, signatures, on.plusDays(2));
        if (!last) // the older notes have gone to the subcontractor
            contracts::markPrinted(*db_, db_->reread(raised).value());
    }
    if (ordinary < count)
        settleFinalAccount(db_->reread(contract).value(), ordinary);
}

/// Agreed at the approved total, or with an adjustment that a director then approves.
void Builder::settleFinalAccount(const Stored<Contract>& contract, int earlierVariations)
{
    const User& surveyor = surveyors_.front();
    // Carries on the variations' spacing: after three earlier ones it falls on day 37.
    const Date on = std::min(today_, contract.startDt.plusDays(10 + 9 * earlierVariations));
    // The totals must be stored before the reread, so that the account is opened on a contract
    // that includes the variations just approved.
    contracts::storeTotals(*db_, contract);
    const Stored<Contract> now = db_->reread(contract).value();
    const auto account =
        contracts::openFinalAccount(*db_, now, contracts::finalAccountType(*db_).value(), surveyor, on);
    contracts::Settlement agreed = contracts::settlementOf(now, account);
    // In whole pounds, hence the further factor of 100 below: a draw of 12 gives £1,200. Contract
    // numbers divisible by three get no adjustment, and without one no signature is sought.
    const int adjustment = contract.code.trimmed().toInt() % 3 == 0 ? 0 : dice_.between(-20, 60) * 100;
    agreed.agreeFinalValue(agreed.approvedTotal() + pounds(adjustment * 100));
    const auto settled = contracts::settle(*db_, account, agreed, on);
    if (adjustment != 0)
        approve(settled, 1, on.plusDays(1));
}

void Builder::pay(const Stored<Contract>& contract, int count, bool finalAccount)
{
    for (int p = 0; p < count; ++p) {
        const bool last = p == count - 1;
        const User& raiser = surveyors_[static_cast<std::size_t>(p) % surveyors_.size()];
        const Date on = std::min(today_, contract.startDt.plusDays(28 * (p + 1)));
        const Stored<Contract> now = db_->reread(contract).value();
        Payment payment = variations::newPayment(*db_, now, raiser, on);
        payment.invoiceNo = QString("INV-%1-%2").arg(now.code.trimmed()).arg(p + 1);
        // The percentage is cumulative and rises with each payment. Four payments give 31, 47, 63
        // and 79; on a final account the last is 100 instead.
        const int percent = finalAccount && last ? 100 : std::min(95, 15 + 80 * (p + 1) / (count + 1));
        payment.notesVal = QString::number(percent) + "%";
        variations::applyValuationNote(payment, variations::approvedValue(now));
        if (now.mcd)
            payment.notesDis = "2.5%";
        // A contract with the levy but without mcd keeps the note that newPayment gave it.
        if (!now.citbLevy && !now.mcd)
            payment.notesDis = "";
        variations::applyDiscountNote(payment);
        payment.notesRet = now.retPercent == Decimal() ? "" : now.retPercent.toText() + "%";
        // Only the closing payment halves the rate, so 5 per cent becomes 2.5.
        if (finalAccount && last)
            payment.notesRet = now.retPercent.dividedBy(2, 2).toText() + "% (half released)";
        variations::applyRetentionNote(payment);
        if (p == 2 && contract.code.trimmed().toInt() % 4 == 1) {
            payment.notesSet = "Set-off: cleaning after trade, per site instruction SI/14";
            payment.grossSet = pounds(100 * dice_.between(80, 600));
            // The set-off is entered after the notes were applied, so the payment's figures have
            // to be worked out again.
            variations::recalculate(payment);
        }
        const auto raised = variations::raisePayment(*db_, now, payment, raiser, on);
        // A single payment gets no signature, the last of two gets one and the last of three gets
        // two.
        const int signatures = last && !finalAccount ? p % 3 : 2; // the newest may still await one or two
        approve(raised, signatures, on.plusDays(3));
        if (!last) // certificates are printed once both have signed
            contracts::markPrinted(*db_, db_->reread(raised).value());
        // Comes after the signatures, and on a reread row, since approve has changed what is
        // stored.
        if (finalAccount && last)
            contracts::markFinalAccount(*db_, db_->reread(raised).value(), true, signatories_.front());
    }
}

void Builder::rateHealthAndSafety(const Stored<Contract>& contract, int i)
{
    suppliers::HsEntry entry;
    // Ratings run from 1 to 4, and the poor note goes with 1. As only every third contract comes
    // here, contracts 3, 6, 9 and 12 get 4, 3, 2 and 1.
    entry.hsRate = QString::number(1 + i % 4);
    entry.hsDate = std::min(today_, contract.startDt.plusDays(30));
    entry.hsBy = "SCLARKE";
    entry.hsNote = i % 4 == 0 ? "Poor housekeeping; toolbox talk given." : "Site visit: RAMS followed.";
    suppliers::storeHsEntry(*db_, db_->reread(contract).value(), entry, entry.hsDate);
}

} // namespace borvantis::sample
