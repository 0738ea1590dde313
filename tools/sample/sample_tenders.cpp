#include "sample/sample_builder.h"

#include "common/companions.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/removal.h"
#include "tenders/rules/tenderers.h"

namespace borvantis::sample {
namespace {

Text<10> number(int value)
{
    return Text<10>::rightJustified(QString::number(value));
}

} // namespace

/// The packages put out to tender on each job as it was won, most of them let long ago, a few cancelled, and the
/// latest still in hand: waiting to be issued, out with the tenderers, or being weighed up. Each went to a handful of
/// the trade's subcontractors, who mostly sent a price back; on a let package the cheapest sound price won. One in
/// ten is on an enquiry that the firm is still bidding for. A few of the old cancelled ones have been archived.
void Builder::writeTenders()
{
    Batch batch(*db_, {BVTTENQ, BVTTDETL, BVTSUPP}, 500);
    const auto& allTrades = trades();
    // The latest few are still in hand, in turn pending issue, issued, being evaluated and issued again.
    const int inHand = std::max(4, counts_.enquiries / 200);
    for (int i = 0; i < counts_.enquiries; ++i) {
        batch.step();
        const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.enquiries];
        const int tradePlace = i % static_cast<int>(allTrades.size());
        const Trade& trade = allTrades[static_cast<std::size_t>(tradePlace)];
        const bool onEnquiry = i % 10 == 9;
        const User& raiser = surveyors_[static_cast<std::size_t>(i) % surveyors_.size()];
        const int place = i - (counts_.enquiries - inHand); // among those in hand, when not negative

        TenderEnquiry enquiry = tenders::newEnquiry(*db_, raiser, today_);
        enquiry.code = number(i + 1);
        enquiry.type = onEnquiry ? tenders::onEnquiry : tenders::onJob;
        enquiry.projectNo = onEnquiry ? number(480 + i % 3) : job.code;
        if (place < 0) {
            enquiry.raisedDt = std::min(today_.plusDays(-90), job.startDate.plusDays(-dice_.between(10, 60)));
            enquiry.reqDate = enquiry.raisedDt.plusDays(dice_.between(10, 21));
            enquiry.status = i % 13 == 3 || i % 13 == 5 ? "C" : "L";
        } else {
            static constexpr const char* inHandStatus[] = {"P", "I", "E", "I"};
            enquiry.status = inHandStatus[place % 4];
            enquiry.raisedDt = today_.plusDays(enquiry.status == "E" ? -dice_.between(20, 30) : -dice_.between(0, 9));
            enquiry.reqDate =
                enquiry.status == "E" ? today_.plusDays(-dice_.between(1, 9)) : today_.plusDays(dice_.between(5, 21));
        }
        enquiry.reqTime = dice_.chance(70) ? "12:00" : "17:00";
        const auto bidding = onEnquiry ? JobRegister(*db_).enquiry(enquiry.projectNo) : std::nullopt;
        enquiry.descrip = (bidding ? bidding->location : job.location).toUpper().left(100);
        enquiry.costCode = trade.costCode;
        enquiry.signatory = signatories_[static_cast<std::size_t>(i) % signatories_.size()].nameRef;
        enquiry.workscope = QString("The %1 package: %2.").arg(trade.firmWord, trade.works.front());
        const auto stored =
            std::get<Stored<TenderEnquiry>>(tenders::addEnquiry(*db_, enquiry, tenders::EnquiryAct::add, raiser));

        const auto& candidates = suppliersByTrade_[tradePlace];
        const int wanted =
            std::min<int>(shareOf(counts_.tenderers, i, counts_.enquiries), static_cast<int>(candidates.size()));
        const int first = dice_.below(std::max<int>(1, static_cast<int>(candidates.size())));
        std::vector<std::pair<Stored<Tenderer>, Tenderer>> invited;
        for (int n = 0; n < wanted; ++n) {
            const Text<10>& supplier = candidates[static_cast<std::size_t>(first + n) % candidates.size()];
            if (const auto tenderer = tenders::addTenderer(*db_, stored.code, supplier))
                invited.emplace_back(*tenderer, *tenderer);
        }
        returnTenders(enquiry, invited);
        for (const auto& [before, after] : invited)
            tenders::changeTenderer(*db_, {before, after});
        if (i % 5000 == 4999)
            tell(QString("  %1 tender enquiries").arg(i + 1));
    }
    batch.finish();

    // Archived one at a time, as a user would, each in its own step with the archive tables.
    for (const TenderEnquiry& enquiry : (*db_)[BVTTENQ].by(tags::BVTTENQ1).toVector()) {
        const int i = enquiry.code.trimmed().toInt() - 1;
        if (enquiry.status == "C" && i % 26 == 3)
            tenders::archiveEnquiry(*db_, tenders::findEnquiry(*db_, enquiry.code).value());
    }
}

/// What came back from the tenderers of an enquiry of that status. Nothing is sent before issue; once issued, the
/// tenderers return a price or decline, the slower ones by the date required; the prices of a package being
/// evaluated are scored; a let package goes to the cheapest price that came back sound, and the rest are rejected.
void Builder::returnTenders(const TenderEnquiry& enquiry, std::vector<std::pair<Stored<Tenderer>, Tenderer>>& invited)
{
    const QString status = enquiry.status.str();
    for (auto& [before, sent] : invited) {
        if (status == "P") {
            sent.status = "P";
            continue;
        }
        sent.sentDt = enquiry.raisedDt.plusDays(1);
        sent.status = "O";
        const bool returned = status == "E" || status == "L" || dice_.chance(status == "C" ? 70 : 40);
        if (!returned)
            continue;
        const bool declined = dice_.chance(15) && &sent != &invited.front().second;
        if (declined) {
            sent.retnCond = "D";
            sent.status = "D";
            continue;
        }
        sent.retnDt = std::min(today_, enquiry.reqDate.plusDays(-dice_.below(3)));
        sent.retnCond = dice_.chance(5) && &sent != &invited.front().second ? "I" : "O";
        sent.status = "S";
        sent.bidPrice = pounds(dice_.between(500'000, 25'000'000));
        sent.tenderBy = before.contact.str();
        if (status == "E" || status == "L")
            sent.score = dice_.between(55, 98);
    }
    if (status != "L")
        return;
    Tenderer* winner = nullptr;
    for (auto& [before, sent] : invited) {
        if (sent.status == "S" && sent.retnCond == "O" &&
            (!winner || Decimal(sent.bidPrice) < Decimal(winner->bidPrice)))
            winner = &sent;
    }
    for (auto& [before, sent] : invited) {
        if (sent.status == "S")
            sent.status = &sent == winner ? "L" : "R";
    }
    if (winner)
        winner->flag = true;
}

/// The drawings and documents that came in for each job, and for some of its tenders, as the companion product
/// records them; a few have been withdrawn by later revisions.
void Builder::writeDocuments()
{
    TableFolder quennick(firm_.quennick, {.access = Access::exclusive, .files = &files()});
    std::optional<Transaction> transaction;
    for (int i = 0; i < counts_.documents; ++i) {
        if (i % 5000 == 0) {
            if (transaction)
                transaction->commit();
            transaction.emplace(quennick, QRVDOCS);
        }
        const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.documents];
        const bool forTender = i % 4 == 3;
        const int enquiry = 1 + (i * 7) % std::max(1, counts_.enquiries);
        RegisteredDocument document;
        document.dType = forTender ? "TJB" : "JOB";
        document.code = forTender ? number(enquiry) : job.code;
        document.madeBy = dice_.chance(60) ? "ARCH" : "ENG";
        document.clientDrg = QString("%1-%2").arg(document.madeBy.trimmed()).arg(100 + i % 900, 4, 10, QChar('0'));
        document.revNo = QString(QChar('A' + dice_.below(5)));
        document.drgTitle = QString("%1 - %2").arg(job.descrip, dice_.chance(50) ? "General Arrangement" : "Details");
        document.dateRecd = std::min(today_, job.startDate.plusDays(dice_.between(-40, 200)));
        document.withdrawn = dice_.chance(5);
        transaction->append(QRVDOCS, document);
    }
    if (transaction)
        transaction->commit();
    if (counts_.documents > 0)
        tell(QString("  %1 documents").arg(counts_.documents));
}

} // namespace borvantis::sample
