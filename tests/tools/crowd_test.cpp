#include "crowd/crowd.h"

#include "platform/store/transaction.h"
#include "sample/sample_firm.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/despatch.h"
#include "tables/payments.h"
#include "tables/receipts.h"
#include "tables/tenders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

// A short crowded day: real processes on one database, some killed at random moments, then every check.
TEST(CrowdedDay, KilledWorkstationsLeaveNoDoubledNumberOrphanOrLostSave)
{
    const QTemporaryDir folder;
    const crowd::Outcome outcome = crowd::runCrowd(
        folder.path(),
        {.processes = 4, .length = std::chrono::seconds(4), .seed = 8, .killEvery = std::chrono::milliseconds(300)});
    EXPECT_TRUE(outcome.faults.isEmpty()) << outcome.faults.join('\n').toStdString();
    EXPECT_GT(outcome.kills, 0);
    EXPECT_GT(outcome.acknowledged, 20) << "the crowd did too little to prove anything";
    EXPECT_GT(outcome.backUps, 0) << "nobody let the back-up in";
}

// The check must see a save that a rule acknowledged and the database does not hold. Each case is one journal line
// that no database could agree with, laid against the untouched sample firm.
TEST(CrowdedDay, TheCheckFindsAnAcknowledgedSaveThatTheDatabaseDoesNotHold)
{
    const QTemporaryDir folder;
    const sample::Firm firm = sample::writeFirm(folder.path() + "/firm", sample::Size::small);
    Database db(firm.database);
    auto contract = db[BVTCONT].by(tags::BVTCONT1).toVector().front();
    const auto payment = db[BVTPAYA].by(tags::BVTPAYA1).toVector().front();
    { // as if a workstation of the crowd had raised it
        Transaction transaction(db, BVTCONT);
        contract.descrip = "Crowd works W0.0.1";
        transaction.update(contract);
        transaction.commit();
    }

    ASSERT_FALSE(payment.approvedBy.isBlank()) << "the sample's first payment is approved";
    struct Case {
        QString journal;
        QString fault;
    };
    const Case cases[] = {
        {"done\tdelete-contract\t" + contract.descrip.trimmed(), "was acknowledged as deleted and is still there"},
        {"done\tdelete-payment\t" + payment.invoiceNo.trimmed(), "was acknowledged as deleted and is still there"},
        {"done\tcancel-payment\t" + payment.invoiceNo.trimmed(), "was acknowledged as cancelled and still pays"},
        {"try\tedit-payment\t" + payment.invoiceNo.trimmed() + "\t0.01\ndone\tedit-payment\t" +
             payment.invoiceNo.trimmed() + "\t0.01",
         "lost its acknowledged valuation"},
        // A signature that stands on amounts its signatory was never shown.
        {"try\tsign-payment\t" + payment.invoiceNo.trimmed() + "\t" + payment.approvedBy.trimmed() + "\t0.01",
         "carries the signature of " + payment.approvedBy.trimmed()},
        {"try\trenumber-contract\t" + contract.descrip.trimmed() + "\t99999\ndone\trenumber-contract\t" +
             contract.descrip.trimmed() + "\t99999",
         "was acknowledged as renumbered 99999"},
    };
    for (const Case& each : cases) {
        const QTemporaryDir journals;
        QFile journal(journals.filePath("W0.0.log"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write((each.journal + '\n').toUtf8());
        journal.close();
        crowd::Outcome outcome;
        crowd::checkCrowd(firm.database, journals.path(), outcome);
        EXPECT_EQ(outcome.faults.size(), 1) << each.journal.toStdString();
        EXPECT_TRUE(outcome.faults.join('\n').contains(each.fault)) << outcome.faults.join('\n').toStdString();
    }

    // A payment whose own figures do not add up pays work twice or not at all, whatever its previous amounts.
    {
        Transaction transaction(db, BVTPAYA);
        auto changed = transaction.reread(payment).value();
        changed.thisVal = Decimal(changed.thisVal) + Decimal(1);
        transaction.update(changed);
        transaction.commit();
    }
    const QTemporaryDir none;
    crowd::Outcome outcome;
    crowd::checkCrowd(firm.database, none.path(), outcome);
    ASSERT_FALSE(outcome.faults.isEmpty());
    EXPECT_TRUE(outcome.faults.front().contains("but its amounts to date less the previous ones value"))
        << outcome.faults.join('\n').toStdString();
}

// The soundness check, which every back-up must pass too, must see what follows an order, a despatch note or an
// enquiry come apart. Each case breaks one thing in a copy of the untouched sample firm.
TEST(CrowdedDay, TheCheckFindsGoodsAndTendersThatHaveComeApart)
{
    const QTemporaryDir folder;
    const sample::Firm firm = sample::writeFirm(folder.path() + "/firm", sample::Size::small);
    {
        QStringList faults;
        crowd::checkSoundness(firm.database, faults);
        ASSERT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
    struct Case {
        const char* fault;
        std::function<void(Database&, Transaction&)> breakIt;
    };
    const Case cases[] = {
        {"but its lines book",
         [](Database& db, Transaction& transaction) {
             auto line = db[BVTRDET].toVector().front();
             line.qty = Decimal(line.qty) + Decimal(1);
             transaction.update(line);
         }},
        {"has no order item",
         [](Database& db, Transaction& transaction) {
             auto exchange = db[BVTODEX].toVector().front();
             exchange.itemNo = "999";
             transaction.update(exchange);
         }},
        {"has no enquiry",
         [](Database& db, Transaction& transaction) {
             auto tenderer = db[BVTTDETL].toVector().front();
             tenderer.tenqNo = Text<10>::rightJustified("99999");
             transaction.update(tenderer);
         }},
        {"Despatch note numbered twice",
         [](Database& db, Transaction& transaction) {
             const auto notes = db[BVTDESP].toVector();
             auto second = notes.at(1);
             second.code = notes.at(0).code;
             transaction.update(second);
         }},
    };
    for (const Case& each : cases) {
        const QString copy = folder.filePath(QString("copy%1").arg(&each - cases));
        QDir().mkpath(copy);
        for (const QFileInfo& file : QDir(firm.database).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(file.filePath(), copy + "/" + file.fileName()));
        {
            Database db(copy);
            Transaction transaction(db, BVTRDET, BVTODEX, BVTTDETL, BVTDESP);
            each.breakIt(db, transaction);
            transaction.commit();
        }
        QStringList faults;
        crowd::checkSoundness(copy, faults);
        // A renumbered note leaves its lines behind too; the fault itself must be among those found.
        EXPECT_TRUE(faults.join('\n').contains(each.fault)) << each.fault << ": " << faults.join('\n').toStdString();
    }
}

} // namespace
} // namespace borvantis::test
