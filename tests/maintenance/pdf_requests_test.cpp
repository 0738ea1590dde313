#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/pdf_requests.h"
#include "platform/store/transaction.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/variations.h"

#include "support/common/workstation.h"
#include "support/os/run_program.h"

#include <QDirIterator>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace borvantis::test {
namespace {

using namespace maintenance;

/// What the folder holds: each name with its bytes, or where a link leads, or what else it is.
std::map<QString, QByteArray> contentsOf(const QString& folder)
{
    std::map<QString, QByteArray> found;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            found[entry.fileName()] = "link to " + entry.symLinkTarget().toUtf8();
        else if (entry.isDir())
            found[entry.fileName()] = "folder";
        else if (!entry.isFile())
            found[entry.fileName()] = "special";
        else {
            QFile file(entry.filePath());
            found[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
        }
    }
    return found;
}

void writeFile(const QString& path, const QByteArray& bytes = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

Text<10> code(int number)
{
    return Text<10>::rightJustified(QString::number(number));
}

Text<10> serial(int number)
{
    return Text<10>::zeroPadded(QString::number(number));
}

/// A database with contracts of a type that prints the full layout and of one that prints the simple one, their
/// variations, payments and appendices, and material and hire orders, one without items.
class PdfRequests : public testing::Test {
protected:
    PdfRequests()
    {
        Database& db = pc.db();
        add(db, BVTVTYP, {.code = Text<3>("VAR"), .descrip = Text<30>("Variation Order")});
        add(db, BVTCTYP, {.code = Text<3>("SC")});
        add(db, BVTCTYP, {.code = Text<3>("PO"), .simpleLyt = true});
        for (int n = 1; n <= contracts; ++n) {
            const QString type = n % 3 == 0 ? "PO" : "SC";
            add(db, BVTCONT,
                {.code = code(n),
                 .contractNo = Text<24>(QString("J%1/%2/%1/111").arg(n).arg(type)),
                 .date = Date(2026, 5, 1),
                 .cType = Text<3>(type)});
            add(db, BVTVARI,
                {.contract = code(n),
                 .prefix = Text<1>("V"),
                 .identNo = serial(n % 7 + 1),
                 .serialNo = serial(100 + n),
                 .vType = Text<3>("VAR")});
            add(db, BVTPAYA, {.contract = code(n), .identNo = serial(n % 5 + 1)});
            if (n % 2 == 0)
                add(db, BVTAPPX,
                    {.cType = Text<3>(type),
                     .contract = code(n),
                     .itemNo = Text<6>("1"),
                     .itemDesc = Memo(QString("Works of contract %1").arg(n))});
        }
        // The contract of these has gone.
        add(db, BVTVARI,
            {.contract = code(99), .identNo = serial(1), .serialNo = serial(999), .vType = Text<3>("VAR")});
        add(db, BVTPAYA, {.contract = code(99), .identNo = serial(1)});
        add(db, BVTOTYP, {.code = Text<3>("M"), .descrip = Text<30>("Materials")});
        add(db, BVTOTYP, {.code = Text<3>("P"), .descrip = Text<30>("Plant"), .rental = true});
        for (int n = 1; n <= orders; ++n) {
            for (const char* type : {"M", "P"}) {
                add(db, BVTORDR,
                    {.code = code(n),
                     .orderNo = Text<24>(QString("%1/%2/JOB").arg(type).arg(n)),
                     .date = Date(2026, 5, 2),
                     .oType = Text<3>(type)});
                if (n > 1)
                    add(db, BVTODET,
                        {.orderNo = code(n),
                         .itemNo = Text<3>("001"),
                         .descrip = Memo(QString("Item of %1 %2").arg(type).arg(n)),
                         .oType = Text<3>(type)});
            }
        }
        QDir().mkpath(folder);
    }

    /// A request that must be answered, with what its PDF must say.
    void good(const QString& key, const QStringList& says)
    {
        writeFile(folder + key + ".REQ");
        answered[key] = says;
    }

    static constexpr int contracts = 45;
    static constexpr int orders = 12;
    Workstation pc;
    QString folder = pc.context.settings.dataLocation + "AcrobatFiles/";
    std::map<QString, QStringList> answered;
};

TEST_F(PdfRequests, ABurstOfEveryKindIsServedWhileAnotherWorkstationWorks)
{
    for (int n = 1; n <= contracts; ++n) {
        const QString reference = QString("J%1/%2/%1/111").arg(n).arg(n % 3 == 0 ? "PO" : "SC");
        const QString title = n % 3 == 0 ? "Purchase Order" : "Sub-Contract Order";
        good("CONTRACT  " + code(n).str(), {title, reference});
        good("VARIATION " + serial(100 + n).str(), {"Variation Order V" + QString::number(n % 7 + 1), reference});
        good("PAYMENT   " + code(n).str() + serial(n % 5 + 1).str(),
             {"Payment Certificate No. " + QString::number(n % 5 + 1), "DUPLICATE", reference});
        if (n % 2 == 0)
            good("APPENDIX  " + code(n).str(), {"Appendix 1", QString("Works of contract %1").arg(n)});
    }
    for (int n = 1; n <= orders; ++n) {
        good("ORDER  M  " + code(n).str(), {"Materials Order", QString("M/%1/JOB").arg(n)});
        good("ORDER  P  " + code(n).str(), {"Plant Order", QString("P/%1/JOB").arg(n)});
    }
    // Without its leading blanks, a contract's number still finds it; a request in lower case is answered in upper.
    good("CONTRACT  7", {"Sub-Contract Order", "J7/SC/7/111"});
    QFile::rename(folder + "CONTRACT  " + code(8).str() + ".REQ", folder + "contract  " + code(8).str() + ".req");

    // What stays unanswered, each for its own reason, and what is not a request at all.
    const QStringList unanswered{
        "*",                              // taken literally, so it removes no PDF
        "VARIATION 00000001",             // a part of a serial number finds nothing
        "VARIATION " + serial(999).str(), // its contract has gone
        "PAYMENT   " + code(99).str() + serial(1).str(),
        "PAYMENT   " + code(1).str(), // without its number
        "APPENDIX  1",                // an appendix wants the number as stored
        "APPENDIX  " + code(1).str(), // the contract has no appendix of its own
        "ORDER  M  " + code(99).str(),
        "ORDER  X  " + code(1).str(),
        "CONTRACT  " + code(98).str(),
        "CONTRACT  " + code(1).str() + "9", // longer than any key
        "INVOICE   " + code(1).str(),
        "CONTRACT  \n\t\x01",
        QString("CONTRACT  ") + QChar(0x2603), // a character that no table holds
        QString(200, 'A'),
    };
    for (const QString& key : unanswered)
        writeFile(folder + key + ".REQ");
    writeFile(folder + "keep.pdf", "someone else's");
    writeFile(folder + "OTHER.PDF", "a PDF made before");
    writeFile(folder + "notes.txt", "notes");
    QDir().mkpath(folder + "FOLDER.REQ");
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + "FIFO.REQ").constData(), 0600), 0);
    const QString outside = pc.context.settings.dataLocation + "outside.txt";
    writeFile(outside, "not to be touched");
    QFile::link(outside, folder + "CONTRACT  " + code(2).str() + "9.REQ");
    // A request that another service holds, and one whose lock is a planted link.
    writeFile(folder + "CONTRACT  " + code(3).str() + ".LCK", "In Progress");
    QFile::link(outside, folder + "CONTRACT  " + code(4).str() + ".LCK");
    answered.erase("CONTRACT  " + code(3).str());
    answered.erase("CONTRACT  " + code(4).str());
    writeFile(folder + "CONTRACT  " + code(5).str() + ".pdf", "an earlier PDF of the key, replaced");

    auto before = contentsOf(folder);
    ASSERT_EQ(std::ranges::count_if(
                  before, [](const auto& entry) { return entry.first.endsWith(".REQ", Qt::CaseInsensitive); }),
              200);
    // Meanwhile another workstation raises variations and edits the contracts.
    std::atomic<bool> stop = false;
    std::atomic<int> saves = 0, refused = 0;
    std::thread other([&] {
        Database db = openDatabase(pc.context.settings.dataLocation);
        for (int n = 0; !stop; ++n)
            try {
                Transaction transaction(db, BVTVARI, BVTCONT);
                transaction.append(BVTVARI, {.contract = code(n % contracts + 1),
                                             .identNo = serial(500 + n),
                                             .serialNo = serial(5000 + n),
                                             .vType = Text<3>("VAR")});
                auto contract =
                    transaction.reread(db[BVTCONT].by(tags::BVTCONT1).find(code(n % contracts + 1)).value());
                contract->descrip = Text<100>(QString("Edited %1").arg(n));
                transaction.update(*contract);
                transaction.commit();
                ++saves;
            } catch (const Failure&) {
                ++refused;
            }
    });
    Driver user([&] { acrobatFileScanner(pc.context); });
    user.click("Scan Now");
    stop = true;
    other.join();
    EXPECT_GT(saves, 0);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(user.value("Message"), "");
    EXPECT_EQ(user.value("Last Scan"), "15/06/2026 09:00:00");

    // Every good request has gone, and left its PDF under its upper-case key, saying what it should.
    auto after = contentsOf(folder);
    for (const auto& [key, says] : answered) {
        EXPECT_FALSE(after.contains(key + ".REQ")) << key.toStdString();
        EXPECT_FALSE(after.contains(key + ".LCK")) << key.toStdString();
        ASSERT_TRUE(after.contains(key + ".pdf")) << key.toStdString();
        const QString text = outputOf("/usr/bin/pdftotext", {"-layout", folder + key + ".pdf", "-"});
        for (const QString& part : says)
            EXPECT_TRUE(text.contains(part)) << key.toStdString() << " lacks " << part.toStdString();
        EXPECT_FALSE(text.contains("Supplier Copy")) << key.toStdString();
        after.erase(key + ".pdf");
        before.erase(key + ".REQ");
    }
    before.erase("contract  " + code(8).str() + ".req");
    before.erase("CONTRACT  " + code(5).str() + ".pdf");
    // Everything else is as it was: the unanswered requests stay, their locks gone, and nothing else is touched.
    EXPECT_EQ(after, before);
    EXPECT_EQ(os::readFile(outside), "not to be touched");

    user.click("Quit");
    user.expectFinished();
}

TEST_F(PdfRequests, OutOfHoursNothingIsScannedAndOldFilesGoAtNoon)
{
    good("CONTRACT  " + code(1).str(), {});
    writeFile(folder + "OLD.PDF", "yesterday's");
    writeFile(folder + "OLD.LCK", "In Progress");
    writeFile(folder + "today.pdf", "today's");
    QFile::link(folder + "today.pdf", folder + "LINK.PDF");
    for (const char* name : {"OLD.PDF", "OLD.LCK"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime(QDate(2026, 6, 14), QTime(18, 0)), QFileDevice::FileModificationTime);
    }
    pc.clock.set(Date(2026, 6, 15), QTime(5, 0));
    Driver user([&] { acrobatFileScanner(pc.context); });
    user.click("Scan Now");
    EXPECT_EQ(user.value("Message"), "Not Scanning, out of Working Hours");
    EXPECT_TRUE(QFileInfo::exists(folder + "CONTRACT  " + code(1).str() + ".REQ"));
    EXPECT_EQ(user.value("Last Scan"), "");

    // Within the clean-up window the next tick scans, and removes what is older than today.
    pc.clock.set(Date(2026, 6, 15), QTime(11, 31));
    user.waitUntil([&] { return QFileInfo::exists(folder + "CONTRACT  " + code(1).str() + ".pdf"); });
    EXPECT_EQ(contentsOf(folder).size(), 3U) << "the PDF, today's and the link to it";
    EXPECT_FALSE(QFileInfo::exists(folder + "OLD.PDF"));
    EXPECT_TRUE(QFileInfo(folder + "LINK.PDF").isSymLink());
    user.click("Quit");
}

// Anyone who can write the database folder can put a link in the place of AcrobatFiles, to steer the noon clean-up
// into another folder.
TEST_F(PdfRequests, AFolderThatIsALinkIsPassedOverAndSaidSo)
{
    const QTemporaryDir elsewhere;
    const QString other = elsewhere.path() + '/';
    for (const char* name : {"OLD.PDF", "OLD.LCK", "OLD.REQ", "CONTRACT           1.REQ"}) {
        writeFile(other + name, "someone else's");
        QFile file(other + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime(QDate(2026, 6, 14), QTime(18, 0)), QFileDevice::FileModificationTime);
    }
    const auto before = contentsOf(other);
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder.chopped(1)));

    EXPECT_FALSE(isServable(folder));
    EXPECT_EQ(serveRequests(folder, [](const PdfRequest&) { return QByteArray("%PDF"); }), 0);
    clearOldRequests(folder, Date(2026, 6, 15));
    EXPECT_EQ(contentsOf(other), before);

    pc.clock.set(Date(2026, 6, 15), QTime(11, 31));
    Driver user([&] { acrobatFileScanner(pc.context); });
    user.click("Scan Now");
    EXPECT_EQ(user.value("Message"), "AcrobatFiles is a link, not a folder, so it is passed over");
    EXPECT_EQ(contentsOf(other), before);
    user.click("Quit");
}

// The link may also be put in the folder's place while a scan works on a request, in the hope that what the request
// names is removed or written in the other folder: the scan stops there.
TEST_F(PdfRequests, ALinkPutInTheFolderSPlaceDuringAScanStopsIt)
{
    const QString key = "CONTRACT           1";
    const QTemporaryDir elsewhere;
    const QString other = elsewhere.path() + '/';
    for (const QString& name : {key + ".pdf", key + ".REQ", key + ".LCK"})
        writeFile(other + name, "someone else's");
    const auto before = contentsOf(other);
    const QString aside = pc.context.settings.dataLocation + "moved away";

    for (const bool whileDrawn : {false, true}) {
        SCOPED_TRACE(whileDrawn ? "while the PDF is drawn" : "as the request is taken");
        QFile::remove(folder.chopped(1));
        QDir(aside).removeRecursively();
        QDir().mkpath(folder);
        writeFile(folder + key + ".REQ");
        const auto swap = [&] {
            ASSERT_TRUE(QDir().rename(folder.chopped(1), aside));
            ASSERT_TRUE(QFile::link(elsewhere.path(), folder.chopped(1)));
        };
        const int served = serveRequests(
            folder,
            [&](const PdfRequest&) {
                if (whileDrawn)
                    swap();
                return std::optional(QByteArray("%PDF"));
            },
            [&](const PdfRequest&) {
                if (!whileDrawn)
                    swap();
            });
        EXPECT_EQ(served, 0);
        EXPECT_EQ(contentsOf(other), before);
    }
}

TEST(PdfRequestHours, TheCountdownRunsOnlyWithinWorkingHours)
{
    for (const auto& [time, runs] : std::vector<std::pair<QTime, bool>>{
             {QTime(4, 59), false}, {QTime(5, 1), true}, {QTime(20, 59, 30), true}, {QTime(21, 0), false}}) {
        Workstation pc;
        pc.clock.set(Date(2026, 6, 15), time);
        Driver user([&] { acrobatFileScanner(pc.context); });
        EXPECT_EQ(user.value("Next Scan"), "20 Seconds");
        user.waitUntil([&] { return user.value("Next Scan") != "20 Seconds" || !user.value("Message").isEmpty(); });
        EXPECT_EQ(user.value("Next Scan"), runs ? "19 Seconds" : "20 Seconds") << time.toString().toStdString();
        EXPECT_EQ(user.value("Message"), runs ? "" : "Not Scanning, out of Working Hours");
        user.click("Quit");
        user.expectFinished();
    }
}

TEST(PdfRequestNames, TheKeyIsTheNameInUpperCase)
{
    EXPECT_EQ(requestNamed("contract  12.req")->key, "CONTRACT  12");
    EXPECT_EQ(requestNamed("PAYMENT            10000000003.REQ")->second(), "0000000003");
    EXPECT_FALSE(requestNamed(".REQ"));
    EXPECT_FALSE(requestNamed("CONTRACT.PDF"));
}

} // namespace
} // namespace borvantis::test
