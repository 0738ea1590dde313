#include "sample/sample_builder.h"

#include "common/companions.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/tenderers.h"

namespace borvantis::sample {
namespace {

Text<10> number(int value)
{
    return Text<10>::rightJustified(QString::number(value));
}

} // namespace

/// The packages put out to tender on each job as it was won, most of them let long ago, each to a handful of the
/// trade's subcontractors, who mostly sent a price back; the last few are still out. One in ten is on an enquiry
/// that the firm is still bidding for.
void Builder::writeTenders()
{
    Batch batch(*db_, {BVTTENQ, BVTTDETL, BVTSUPP}, 500);
    const auto& allTrades = trades();
    const int stillOut = std::max(2, counts_.enquiries / 200);
    for (int i = 0; i < counts_.enquiries; ++i) {
        batch.step();
        const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.enquiries];
        const int tradePlace = i % static_cast<int>(allTrades.size());
        const Trade& trade = allTrades[static_cast<std::size_t>(tradePlace)];
        const bool onEnquiry = i % 10 == 9;
        const User& raiser = surveyors_[static_cast<std::size_t>(i) % surveyors_.size()];

        TenderEnquiry enquiry = tenders::newEnquiry(*db_, raiser, today_);
        enquiry.code = number(i + 1);
        enquiry.type = onEnquiry ? tenders::onEnquiry : tenders::onJob;
        enquiry.projectNo = onEnquiry ? number(480 + i % 3) : job.code;
        enquiry.raisedDt = std::min(today_, job.startDate.plusDays(-dice_.between(10, 60)));
        enquiry.reqDate = enquiry.raisedDt.plusDays(dice_.between(10, 21));
        if (i >= counts_.enquiries - stillOut) {
            // The latest packages of the running jobs, put out over the last fortnight and due over the next three
            // weeks: the busy weeks that the tender chart shows.
            enquiry.raisedDt = today_.plusDays(-(i % 14));
            enquiry.reqDate = enquiry.raisedDt.plusDays(10 + i % 12);
        }
        enquiry.reqTime = dice_.chance(70) ? "12:00" : "17:00";
        const auto bidding = onEnquiry ? JobRegister(*db_).enquiry(enquiry.projectNo) : std::nullopt;
        enquiry.descrip = (bidding ? bidding->location : job.location).toUpper().left(100);
        enquiry.costCode = trade.costCode;
        enquiry.signatory = signatories_[static_cast<std::size_t>(i) % signatories_.size()].nameRef;
        enquiry.workscope = QString("The %1 package: %2.").arg(trade.firmWord, trade.works.front());
        const bool current = enquiry.reqDate >= today_.plusDays(-14);
        enquiry.status = current ? (dice_.chance(50) ? "I" : "P") : dice_.chance(85) ? "L" : "C";
        const auto stored =
            std::get<Stored<TenderEnquiry>>(tenders::addEnquiry(*db_, enquiry, tenders::EnquiryAct::add, raiser));

        const auto& candidates = suppliersByTrade_[tradePlace];
        const int wanted =
            std::min<int>(shareOf(counts_.tenderers, i, counts_.enquiries), static_cast<int>(candidates.size()));
        const int first = dice_.below(std::max<int>(1, static_cast<int>(candidates.size())));
        for (int n = 0; n < wanted; ++n) {
            const Text<10>& supplier = candidates[static_cast<std::size_t>(first + n) % candidates.size()];
            const auto tenderer = tenders::addTenderer(*db_, stored.code, supplier);
            if (!tenderer || enquiry.status == "P")
                continue;
            Tenderer sent = *tenderer;
            sent.sentDt = enquiry.raisedDt.plusDays(1);
            if (!current || dice_.chance(40)) {
                const bool declined = dice_.chance(15);
                sent.retnDt = declined ? Date() : enquiry.reqDate.plusDays(-dice_.below(3));
                sent.retnCond = declined ? "D" : "O";
                sent.status = declined ? "D" : "S";
                sent.bidPrice = declined ? Decimal() : pounds(dice_.between(500'000, 25'000'000));
                sent.tenderBy = declined ? QString() : tenderer->contact.str();
            }
            tenders::changeTenderer(*db_, {*tenderer, sent});
        }
        if (i % 5000 == 4999)
            tell(QString("  %1 tender enquiries").arg(i + 1));
    }
    batch.finish();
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
