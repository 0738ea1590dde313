#include "sample/sample_builder.h"

#include "common/appendix.h"
#include "common/companions.h"
#include "database/rules/defaults.h"
#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/contracts.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/enquiry_letters.h"
#include "tenders/rules/removal.h"
#include "tenders/rules/tenderers.h"

#include <QDir>
#include <QTemporaryDir>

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
            // Put out over the last fortnight and due over the next three weeks, or being evaluated after falling
            // due last week: the busy weeks that the tender chart shows.
            static constexpr const char* inHandStatus[] = {"P", "I", "E", "I"};
            enquiry.status = inHandStatus[place % 4];
            enquiry.raisedDt = today_.plusDays(enquiry.status == "E" ? -dice_.between(20, 30) : -dice_.between(0, 13));
            enquiry.reqDate =
                enquiry.status == "E" ? today_.plusDays(-dice_.between(1, 6)) : today_.plusDays(dice_.between(5, 21));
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
        sent.sentDt = std::min(today_, enquiry.raisedDt.plusDays(1));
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

/// The drawings and documents that came in for each job, as the companion product records them; a few have been
/// withdrawn by later revisions.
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
        if (i % 4 == 3)
            continue; // a quarter of the register is the tenders' own, seeded from their jobs' with the papers
        RegisteredDocument document;
        document.dType = "JOB";
        document.code = job.code;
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
}

/// The papers that went out with the latest enquiries and with one in ten of the older ones: the appendix, made
/// from the conditions the program carries as its form makes it the first time it is opened, with the start date
/// typed in and the party chosen on some of the attendances; and for the newest, as long as the register has room
/// for a quarter of its documents, the enquiry's document register, seeded from its job's as its form seeds it,
/// with a drawing issued for the tender alone and, where there is one, a document withdrawn since. A few of the
/// newest contracts have their registers too.
void Builder::writeTenderPapers()
{
    const auto defaults = database::builtInTenderAppendix();
    const auto enquiries = (*db_)[BVTTENQ].by(tags::BVTTENQ1).toVector();
    const int inHand = std::max(4, counts_.enquiries / 200);
    DocumentRegister documents(*db_);
    int room = counts_.documents - static_cast<int>(documents.folder()[QRVDOCS].count());
    // The newest contracts' registers, seeded from their jobs' when the surveyor first opened them.
    const auto contracts = (*db_)[BVTCONT].by(tags::BVTCONT1).toVector();
    for (std::size_t n = 0; n < std::max<std::size_t>(1, contracts.size() / 1000) && n < contracts.size(); ++n) {
        const Contract& contract = contracts[contracts.size() - 1 - n];
        room -= static_cast<int>(
            documents.open({contract.cType, contract.code}, DocumentKey{"JOB", contract.projectNo}).size());
    }
    Batch batch(*db_, {BVTTENQ, BVTTAPPX}, 200);
    for (auto enquiry = enquiries.rbegin(); enquiry != enquiries.rend(); ++enquiry) {
        const int i = enquiry->code.trimmed().toInt() - 1;
        if (i < counts_.enquiries - inHand && i % 10 != 0)
            continue;
        batch.step();
        tenders::makeEnquiryAppendix(*db_, *enquiry, defaults);
        for (const auto& row : tenders::appendixOf(*db_, enquiry->code).toVector()) {
            EnquiryAppendixRow answered = row;
            if (tenders::isEnquiryOption(row) && dice_.chance(60))
                answered.option = dice_.below(static_cast<int>(appendixParties.size()));
            else if (row.itemDesc.str().startsWith("Anticipated start on site"))
                answered.comments = enquiry->reqDate.plusDays(dice_.between(28, 90)).toText(DateOrder::dayFirst);
            else
                continue;
            (void)tenders::changeEnquiryAppendixRow(*db_, {row, answered});
        }
        if (room <= 0 || enquiry->type != tenders::onJob)
            continue;
        const DocumentKey key{tenders::documentType(*enquiry), enquiry->code};
        const auto seeded = documents.open(key, DocumentKey{enquiry->type, enquiry->projectNo});
        if (seeded.size() > 1)
            documents.withdraw(seeded[static_cast<std::size_t>(dice_.below(static_cast<int>(seeded.size())))], true);
        documents.add({.dType = key.dType,
                       .code = key.code,
                       .madeBy = "QS",
                       .clientDrg = "TQ-" + enquiry->code.trimmed(),
                       .revNo = "A",
                       .drgTitle = "Tender issue drawing schedule",
                       .dateRecd = enquiry->raisedDt,
                       .comments = "Issued with the enquiry"});
        room -= static_cast<int>(seeded.size()) + 1;
    }
    batch.finish();
}

/// The firm's own letter and schedule templates, worded by the firm with the merge's tags where the enquiry's
/// details belong, so that a letter made from them comes out filled in: the letter, the general schedule, and the
/// schedule of the first trade's cost code, which is the general one until the firm words it otherwise.
void Builder::writeTemplates()
{
    const QString folder = tenders::templatesFolder(firm_.database);
    const QTemporaryDir work(QDir::tempPath() + "/sample-templates-XXXXXX");
    if (!work.isValid())
        throw Failure("Unable to write in " + QDir::tempPath());
    office::LibreOfficeWriter writer;
    os::makeFolder(folder);
    const auto write = [&](const QString& skeleton, const QStringList& names) {
        const QString source = work.filePath(skeleton);
        const QString made = work.filePath("made.doc");
        os::replaceFile(source, os::readFile(":/sample/" + skeleton));
        writer.makeDocument(source, made);
        for (const QString& name : names) {
            if (!os::createFile(os::pathIn(folder, name), os::readFile(made)))
                throw Failure("The template " + name + " could not be written.");
        }
    };
    write("EnquiryLetter.fodt", {tenders::letterTemplateName});
    write("EnquirySchedule.fodt",
          {tenders::scheduleTemplateName, Text<3>(trades().front().costCode).str() + tenders::scheduleTemplateName});
}

} // namespace borvantis::sample
