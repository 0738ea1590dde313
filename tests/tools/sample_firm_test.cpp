#include "sample/sample_firm.h"

#include "common/companions.h"
#include "common/enquiry_merge.h"
#include "database/rules/defaults.h"
#include "database/rules/details.h"
#include "maintenance/rules/backup.h"
#include "maintenance/rules/year_archive.h"
#include "orders/rules/orders.h"
#include "platform/archive/zip_archive.h"
#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "reports/rules/cards.h"
#include "tables/companions.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/despatch.h"
#include "tables/orders.h"
#include "tables/parameters.h"
#include "tables/payments.h"
#include "tables/receipts.h"
#include "tables/schema.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tables/variations.h"
#include "tables/vendors.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/enquiry_letters.h"
#include "tenders/rules/tenderers.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"

#include "support/os/run_program.h"
#include "support/values/printing.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace borvantis::test {
namespace {

using sample::Firm;

/// The small firm is written once for all the checks, as it is for the gallery.
class SampleFirm : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        firm_ = new Firm(sample::writeFirm(folder_->path(), sample::Size::small));
    }
    static void TearDownTestSuite()
    {
        delete firm_;
        delete folder_;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline Firm* firm_ = nullptr;
    Database db{firm_->database};
};

TEST_F(SampleFirm, HasTheCountsItWasAskedFor)
{
    const sample::Counts counts = sample::countsOf(sample::Size::small);
    EXPECT_EQ(db[BVTCONT].by(tags::BVTCONT1).toVector().size(), std::size_t(counts.contracts));
    EXPECT_EQ(db[BVTVARI].by(tags::BVTVARI1).toVector().size(), std::size_t(counts.variations));
    EXPECT_EQ(db[BVTPAYA].by(tags::BVTPAYA1).toVector().size(), std::size_t(counts.payments));
    EXPECT_EQ(db[BVTORDR].by(tags::BVTORDR1).toVector().size(), std::size_t(counts.orders));
    EXPECT_EQ(db[BVTODET].by(tags::BVTODET1).toVector().size(), std::size_t(counts.items));
    EXPECT_EQ(db[BVTSUPP].by(&Supplier::code).toVector().size(), std::size_t(counts.suppliers));
    EXPECT_EQ(db[BVTVEND].by(&Vendor::code).toVector().size(), std::size_t(counts.vendors));
    EXPECT_EQ(firm_->logins.size(), std::size_t(counts.users) + 1); // and ADMIN
}

TEST_F(SampleFirm, EveryVariationPaymentAndItemHasItsOwner)
{
    const auto contracts = db[BVTCONT].by(tags::BVTCONT1);
    for (const auto& variation : db[BVTVARI].by(tags::BVTVARI1))
        EXPECT_TRUE(contracts.contains(variation.contract)) << variation.contract.str().toStdString();
    for (const auto& payment : db[BVTPAYA].by(tags::BVTPAYA1))
        EXPECT_TRUE(contracts.contains(payment.contract)) << payment.contract.str().toStdString();
    const auto orders = db[BVTORDR].by(tags::BVTORDR4);
    for (const auto& item : db[BVTODET].by(tags::BVTODET1))
        EXPECT_TRUE(orders.contains(item.oType, item.orderNo)) << item.orderNo.str().toStdString();
}

TEST_F(SampleFirm, StoredTotalsAgreeWithTheRows)
{
    int paid = 0;
    int finalAccounts = 0;
    for (const auto& contract : db[BVTCONT].by(tags::BVTCONT1)) {
        const variations::Totals totals = variations::ledgerOf(db, contract).totals;
        const std::string code = contract.code.str().toStdString();
        EXPECT_EQ(contract.appValue, totals.approvedVariations) << code;
        EXPECT_EQ(contract.pndValue, totals.pendingVariations) << code;
        EXPECT_EQ(contract.finValue, totals.finalValue) << code;
        EXPECT_EQ(contract.appPay, totals.approvedPayments) << code;
        EXPECT_EQ(contract.pndPay, totals.pendingPayments) << code;
        EXPECT_EQ(contract.retValue, totals.retentionHeld) << code;
        paid += totals.approvedPayments > Decimal() ? 1 : 0;
    }
    for (const auto& payment : db[BVTPAYA].by(tags::BVTPAYA1))
        finalAccounts += payment.finAcct ? 1 : 0;
    EXPECT_GT(paid, 20);
    EXPECT_GT(finalAccounts, 3);

    // A hire order is worth its fixed charges; the rest is paid by the week.
    const auto types = db[BVTOTYP].by(tags::BVTOTYP1);
    for (const auto& order : db[BVTORDR].by(tags::BVTORDR4)) {
        const bool hire = types.find(order.oType).value().rental;
        Decimal sum;
        for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code))
            sum = sum + (hire && !item.fixedPrice ? Decimal() : Decimal(item.totalCost));
        EXPECT_EQ(order.netTotal, sum) << order.orderNo.str().toStdString();
    }

    // What is received of each item is what its receipt lines add up to, also where it came on two notes: a
    // material order's second delivery, or plant hired again and taken off hire a second time.
    int lines = 0;
    std::map<bool, int> onTwoNotes;  // by whether the order is a hire
    std::map<bool, int> outstanding; // items booked on a note but not in full
    std::set<std::pair<Text<3>, Text<10>>> withNotes;
    for (const auto& note : db[BVTRECP].by(tags::BVTRECP2))
        withNotes.emplace(note.oType, note.orderNo);
    for (const auto& item : db[BVTODET].by(tags::BVTODET1)) {
        Decimal booked;
        std::set<Text<10>> notes;
        for (const auto& line : db[BVTRDET].by(tags::BVTRDET2).under(item.oType, item.orderNo, item.itemNo)) {
            booked = booked + Decimal(line.qty) - Decimal(line.returned);
            notes.insert(line.recpNo);
            ++lines;
        }
        EXPECT_EQ(Decimal(item.received), booked) << item.orderNo.str().toStdString();
        onTwoNotes[types.find(item.oType).value().rental] += notes.size() > 1 ? 1 : 0;
        if (withNotes.contains({item.oType, item.orderNo}) && Decimal(item.received) < Decimal(item.qty))
            ++outstanding[types.find(item.oType).value().rental];
    }
    EXPECT_GT(outstanding[false], 0) << "a part delivery";
    EXPECT_GT(outstanding[true], 0) << "a machine still on hire";
    EXPECT_GT(lines, 40);
    EXPECT_GT(onTwoNotes[false], 0);
    EXPECT_GT(onTwoNotes[true], 0);

    // Invoices and exchanges hang on orders and items that exist.
    for (const auto& invoice : db[BVTOINV].by(tags::BVTOINV1))
        EXPECT_TRUE(db[BVTORDR].by(tags::BVTORDR4).contains(invoice.oType, invoice.orderNo));
    for (const auto& exchange : db[BVTODEX].by(tags::BVTODEX1))
        EXPECT_TRUE(db[BVTODET].by(tags::BVTODET1).contains(exchange.oType, exchange.orderNo, exchange.itemNo));
    EXPECT_GT(db[BVTOINV].count(), 10U);
    EXPECT_GT(db[BVTODEX].count(), 2U);
}

// The orders that came on no note stand as a buyer leaves them: marked delivered, cancelled, on hold or reserved; and
// nothing was received or invoiced on one that was called off.
TEST_F(SampleFirm, OrdersWithoutANoteStandAtEveryStatus)
{
    std::set<QString> statuses;
    for (const auto& order : db[BVTORDR].by(tags::BVTORDR4)) {
        statuses.insert(order.status.str());
        if (order.status == "I")
            continue;
        EXPECT_TRUE(db[BVTRECP].by(tags::BVTRECP2).under(order.oType, order.code).isEmpty())
            << order.code.str().toStdString();
        if (order.status != "A") {
            EXPECT_TRUE(db[BVTOINV].by(tags::BVTOINV1).under(order.oType, order.code).isEmpty());
        }
    }
    for (const QStringList& choice : orders::statusChoices())
        EXPECT_TRUE(statuses.contains(choice.front())) << choice.back().toStdString();
}

// On the firm's day a few parties are under a red or a yellow card, so that the card exports and the registers' card
// pictures have rows to show.
TEST_F(SampleFirm, AFewPartiesAreUnderACardOnTheDay)
{
    const sample::FixedDay day;
    const Date today(day.year, day.month, day.day);
    const auto red = reports::currentCards(db, Card::red, today);
    const auto yellow = reports::currentCards(db, Card::yellow, today);
    EXPECT_FALSE(red.empty());
    EXPECT_FALSE(yellow.empty());
    EXPECT_TRUE(std::ranges::any_of(yellow, [](const Narrative& card) { return card.nType == "V"; }))
        << "vendors are judged by the same rule";
    EXPECT_LT(red.size() + yellow.size(), db[BVTSUPP].count() / 4);
}

// The year before the first job was archived whole: its orders with their items and notes, and its despatch notes,
// are in the year's archive and no longer live.
TEST_F(SampleFirm, TheOldestYearIsArchived)
{
    int oldest = sample::FixedDay{}.year;
    for (const auto& order : db[BVTORDR].by(tags::BVTORDR4))
        oldest = std::min(oldest, order.date.year());
    const int archived = oldest - 1;
    ASSERT_TRUE(maintenance::finishedArchive(firm_->database, archived % 100)) << archived;
    const TableFolder archive(maintenance::yearArchiveFolder(firm_->database, archived % 100));
    for (const char* table : {"BVTORDR", "BVTODET", "BVTRECP", "BVTRDET", "BVTDESP", "BVTDDET"})
        EXPECT_FALSE(archive[table].isEmpty()) << table;
    for (const auto& order : archive["BVTORDR"])
        EXPECT_EQ(order.date("DATE").year(), archived);
    for (const auto& note : db[BVTDESP].by(tags::BVTDESP1))
        EXPECT_NE(note.date.year(), archived);
}

TEST_F(SampleFirm, DespatchNotesHoldTheirLines)
{
    const sample::Counts counts = sample::countsOf(sample::Size::small);
    const auto notes = db[BVTDESP].by(tags::BVTDESP1);
    EXPECT_EQ(notes.toVector().size(), std::size_t(counts.despatchNotes));
    std::size_t lines = 0;
    for (const auto& line : db[BVTDDET].by(tags::BVTDDET1)) {
        EXPECT_TRUE(notes.contains(line.despNo)) << line.despNo.str().toStdString();
        ++lines;
    }
    EXPECT_EQ(lines, std::size_t(counts.despatchItems));
}

// A new enquiry on any trade of the firm's enquiries is offered the firm's preferred tenderers of that trade.
TEST_F(SampleFirm, EachEnquirysTradeHasPreferredTenderersToOffer)
{
    for (const auto& enquiry : db[BVTTENQ].by(tags::BVTTENQ1))
        EXPECT_FALSE(tenders::candidatesFor(db, enquiry.costCode, tenders::Candidates::preferredOfTrade).empty())
            << enquiry.costCode.str().toStdString();
}

// Every status of an enquiry is there to be worked on, and what came back from the tenderers fits it: nothing sent
// before issue, and on a let package one winner, the cheapest sound price, with the other prices rejected.
TEST_F(SampleFirm, EnquiriesStandAtEveryStatusWithWhatCameBack)
{
    const auto enquiries = db[BVTTENQ].by(tags::BVTTENQ1);
    std::map<QString, int> byStatus;
    for (const auto& enquiry : enquiries)
        ++byStatus[enquiry.status.str()];
    for (const QStringList& choice : tenders::enquiryStatusChoices())
        EXPECT_GT(byStatus[choice.front()], 0) << choice.back().toStdString();

    std::map<QString, int> tendererStatuses;
    for (const auto& tenderer : db[BVTTDETL].by(tags::BVTTDET1)) {
        const auto enquiry = enquiries.find(tenderer.tenqNo);
        ASSERT_TRUE(enquiry) << "a tenderer without its enquiry: " << tenderer.tenqNo.str().toStdString();
        EXPECT_TRUE(tenders::isTendererStatus(tenderer.status) && tenders::isReturnCondition(tenderer.retnCond));
        EXPECT_EQ(tenderer.sentDt.isEmpty(), enquiry->status == "P") << tenderer.tenqNo.str().toStdString();
        EXPECT_EQ(tenderer.bidPrice > Decimal(), tenderer.retnCond == "O" || tenderer.retnCond == "I");
        ++tendererStatuses[tenderer.status.str()];
    }
    for (const char* status : {"P", "O", "S", "D", "L", "R"})
        EXPECT_GT(tendererStatuses[status], 0) << status;

    int let = 0;
    for (const auto& enquiry : enquiries) {
        std::vector<Tenderer> winners;
        std::optional<Decimal> cheapest;
        for (const auto& tenderer : tenders::tenderersOf(db, enquiry.code)) {
            if (tenderer.flag)
                winners.push_back(tenderer);
            if (tenderer.retnCond == "O" && (!cheapest || Decimal(tenderer.bidPrice) < *cheapest))
                cheapest = Decimal(tenderer.bidPrice);
            if (enquiry.status == "L" && !tenderer.flag) {
                EXPECT_NE(tenderer.status, Text<1>("S")) << "a price neither let nor rejected";
            }
        }
        if (enquiry.status != "L") {
            EXPECT_TRUE(winners.empty()) << enquiry.code.str().toStdString();
            continue;
        }
        ++let;
        ASSERT_EQ(winners.size(), 1U) << enquiry.code.str().toStdString();
        EXPECT_EQ(winners.front().status, Text<1>("L"));
        EXPECT_EQ(Decimal(winners.front().bidPrice), cheapest);
    }
    EXPECT_GT(let, 3);
}

// The appendices are the conditions the program carries, some answered; an enquiry's document register is its
// job's, seeded whole, with the tender's own drawing added and one withdrawn; and the register is as large as asked.
TEST_F(SampleFirm, TenderPapersAreMadeAsTheirFormsMakeThem)
{
    const std::size_t conditions = database::builtInTenderAppendix().size();
    std::map<Text<10>, std::size_t> appendixRows;
    int answered = 0;
    for (const auto& row : db[BVTTAPPX].by(tags::BVTTAPP1)) {
        EXPECT_TRUE(tenders::findEnquiry(db, row.tenqNo)) << row.tenqNo.str().toStdString();
        ++appendixRows[row.tenqNo];
        answered += tenders::isEnquiryOption(row) && row.option.toInt() > 0 ? 1 : 0;
    }
    EXPECT_GE(appendixRows.size(), 4U);
    for (const auto& [code, rows] : appendixRows)
        EXPECT_EQ(rows, conditions) << code.str().toStdString();
    EXPECT_GT(answered, 0);

    DocumentRegister documents(db);
    ASSERT_TRUE(documents.isPresent());
    int seeded = 0;
    for (const auto& enquiry : db[BVTTENQ].by(tags::BVTTENQ1)) {
        const auto own = documents.of(tenders::documentType(enquiry), enquiry.code).toVector();
        if (own.empty())
            continue;
        ++seeded;
        std::set<QString> job;
        for (const auto& document : documents.of(enquiry.type, enquiry.projectNo))
            job.insert(document.madeBy.padded() + document.clientDrg.padded());
        int added = 0;
        for (const auto& document : own)
            added += job.contains(document.madeBy.padded() + document.clientDrg.padded()) ? 0 : 1;
        EXPECT_EQ(added, 1) << enquiry.code.str().toStdString();
        EXPECT_EQ(own.size(), job.size() + 1) << enquiry.code.str().toStdString();
        EXPECT_EQ(std::ranges::count_if(own, [](const auto& document) { return document.withdrawn; }) > 0,
                  own.size() > 2);
    }
    EXPECT_GT(seeded, 1);
    const auto contract = db[BVTCONT].by(tags::BVTCONT1).last().value();
    EXPECT_EQ(documents.of(contract.cType, contract.code).count(), documents.of("JOB", contract.projectNo).count());
    EXPECT_GT(documents.of(contract.cType, contract.code).count(), 0U);
    EXPECT_GE(documents.folder()[QRVDOCS].count(), std::size_t(sample::countsOf(sample::Size::small).documents));
}

// An archived enquiry has left the live tables with its tenderers, and its number is never offered again.
TEST_F(SampleFirm, AnOldCancelledEnquiryIsArchived)
{
    const sample::Counts counts = sample::countsOf(sample::Size::small);
    ASSERT_TRUE(db.has(tenders::archivedEnquiries));
    const auto archived = db[tenders::archivedEnquiries].first();
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->text("STATUS"), "C");
    const Text<10> code(archived->text("CODE"));
    EXPECT_FALSE(tenders::findEnquiry(db, code));
    EXPECT_TRUE(tenders::tenderersOf(db, code).isEmpty());
    EXPECT_GT(db[tenders::archivedTenderers].count(), 0U);
    EXPECT_EQ(db[BVTTENQ].count() + db[tenders::archivedEnquiries].count(), std::size_t(counts.enquiries));
    EXPECT_EQ(tenders::proposeEnquiryNo(db).trimmed().toInt(), counts.enquiries + 1);
}

// The letters and schedules find their templates as the merge looks for them, a cost code's own schedule before the
// general one, and each is a Word document that the word processor made, not the skeleton under a Word name.
TEST_F(SampleFirm, TemplatesAreThereForTheLettersAndSchedules)
{
    const QString folder = tenders::templatesFolder(db.path());
    const auto letter = tenders::templateFile(db.path(), tenders::letterTemplateName);
    ASSERT_TRUE(letter);
    EXPECT_EQ(tenders::scheduleTemplate(db.path(), "110"), folder + "110EnquirySchedule.doc");
    EXPECT_EQ(tenders::scheduleTemplate(db.path(), "999"), folder + "EnquirySchedule.doc");
    for (const QString& name : {*letter, folder + "110EnquirySchedule.doc", folder + "EnquirySchedule.doc"})
        EXPECT_TRUE(os::readFile(name).startsWith("\xD0\xCF\x11\xE0")) << name.toStdString();
}

// A new user trying tendering sees what the firm's own templates give: a letter and a schedule filled in from the
// enquiry, with nothing left in brackets for him to fill.
TEST_F(SampleFirm, TheTemplatesComeOutFilledInFromTheEnquiry)
{
    const Stored<Tenderer> tenderer = db[BVTTDETL].by(tags::BVTTDET1).first().value();
    const TenderEnquiry enquiry = db[BVTTENQ].by(tags::BVTTENQ1).find(tenderer.tenqNo).value();
    const Supplier supplier = db[BVTSUPP].by(tags::BVTSUPP).find(tenderer.supplier).value();
    const QTemporaryDir work;
    office::LibreOfficeWriter writer;
    QStringList made;
    QStringList tags;
    for (const auto& [name, who] :
         {std::pair{tenders::letterTemplateName, tenderer.supplier}, {tenders::scheduleTemplateName, Text<10>()}}) {
        const QByteArray source = os::readFile(*tenders::templateFile(db.path(), name));
        made << work.filePath(QString("Unfilled ") + name);
        os::replaceFile(made.back(), source);
        made << work.filePath(name);
        os::replaceFile(made.back(), source);
        const EnquiryMerge merge = enquiryMerge(db, enquiry.code, who, Date(2026, 6, 15));
        for (const auto& tag : merge.tags)
            tags << tag.find;
        writer.replaceTexts(made.back(), merge.tags);
        // Kept to be looked at, as the other documents of the tests are.
        if (const QString kept = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !kept.isEmpty())
            os::replaceFile(QDir(kept).filePath(QString("Sample") + name), os::readFile(made.back()));
    }
    outputOf("soffice", QStringList{"--headless", "-env:UserInstallation=file://" + work.filePath("profile"),
                                    "--convert-to", "txt:Text (encoded):UTF8", "--outdir", work.path()} +
                            made);
    const auto textOf = [&](const QString& name) {
        return QString::fromUtf8(os::readFile(work.filePath(QFileInfo(name).completeBaseName() + ".txt")));
    };
    // Between them the two show every tag that the merge fills, each written as the merge looks for it.
    const QString unfilled = textOf(QString("Unfilled ") + tenders::letterTemplateName) +
                             textOf(QString("Unfilled ") + tenders::scheduleTemplateName);
    tags.removeDuplicates();
    for (const QString& tag : tags)
        EXPECT_TRUE(unfilled.contains(tag)) << tag.toStdString();
    const QString letter = textOf(tenders::letterTemplateName);
    const QString schedule = textOf(tenders::scheduleTemplateName);
    for (const QString& text : {letter, schedule}) {
        EXPECT_FALSE(text.contains('[')) << text.toStdString();
        EXPECT_TRUE(text.contains(enquiry.tenderNo.trimmed())) << text.toStdString();
    }
    EXPECT_TRUE(letter.contains(supplier.desc.trimmed())) << letter.toStdString();
}

// Each request is read as the PDF request service reads it, by its name alone, and names a record that it can
// render: a contract, an order of its type, a contract's own appendix, a variation or a payment.
TEST_F(SampleFirm, PdfRequestsNameRecordsThatExist)
{
    const QDir folder(firm_->database + "AcrobatFiles");
    const QStringList requests = folder.entryList({"*.REQ"}, QDir::Files);
    EXPECT_EQ(requests.size(), sample::countsOf(sample::Size::small).pdfRequests);
    std::set<QString> actions;
    for (const QString& name : requests) {
        const QString key = name.chopped(4).toUpper();
        const QString action = key.left(10);
        const Text<10> first(key.mid(10, 10));
        const Text<10> second(key.right(10));
        actions.insert(action.startsWith("ORDER  ") ? QString("ORDER") : action);
        bool found = false;
        if (action == "CONTRACT  ")
            found = db[BVTCONT].by(tags::BVTCONT1).contains(Text<10>::rightJustified(first.trimmed()));
        else if (action.startsWith("ORDER  "))
            found = db[BVTORDR].by(tags::BVTORDR4).contains(Text<3>(action.mid(7, 3)), first);
        else if (action == "APPENDIX  ") {
            const auto contract = db[BVTCONT].by(tags::BVTCONT1).find(first);
            found = contract && db[BVTAPPX].by(tags::BVTAPPX1).under(contract->cType, first).first().has_value();
        } else if (action == "VARIATION ")
            found = db[BVTVARI].by(tags::BVTVARI2).contains(first);
        else if (action == "PAYMENT   ")
            found = key.size() == 30 && db[BVTPAYA].by(tags::BVTPAYA1).contains(first, second);
        EXPECT_TRUE(found) << name.toStdString();
        EXPECT_EQ(key.size(), action == "PAYMENT   " ? 30 : 20) << name.toStdString();
    }
    EXPECT_EQ(actions, (std::set<QString>{"CONTRACT  ", "ORDER", "APPENDIX  ", "VARIATION ", "PAYMENT   "}));
}

// The back-up was made as the form makes it: recorded in the database, and unpacked it opens as the same firm,
// without the requests for PDFs, which belong to the day.
TEST_F(SampleFirm, TheBackUpIsRecordedAndOpensAsTheSameFirm)
{
    EXPECT_EQ(getDescByRef(db, parameter::backup).trimmed(), "15/06/2026");
    const QString archive = firm_->backups + maintenance::backupArchiveName(database::loadDetails(db, {}).number);
    ASSERT_TRUE(QFile::exists(archive)) << archive.toStdString();
    for (const archive::ZipEntry& entry : archive::contents(archive))
        EXPECT_FALSE(entry.name.endsWith(".REQ")) << entry.name.toStdString();

    const QTemporaryDir unpacked;
    archive::unpack(archive, unpacked.filePath("SAMPLE"));
    Database copy(unpacked.filePath("SAMPLE") + "/");
    for (const SchemaTable& entry : schema()) {
        EXPECT_NO_THROW(copy.verify(entry.table->name())) << entry.table->name();
        EXPECT_EQ(copy[entry.table->name()].count(), db[entry.table->name()].count()) << entry.table->name();
    }
}

TEST_F(SampleFirm, TagsAreSoundAndEveryLoginWorks)
{
    for (const SchemaTable& entry : schema())
        EXPECT_NO_THROW(db.verify(entry.table->name())) << entry.table->name();
    for (const sample::Login& login : firm_->logins)
        EXPECT_TRUE(users::logIn(db, login.id, login.password)) << login.id.toStdString();
    const auto quennick = db.companion(QRVJOBS);
    ASSERT_TRUE(quennick);
    EXPECT_NO_THROW(quennick->verify("QRVJOBS"));
}

} // namespace
} // namespace borvantis::test
