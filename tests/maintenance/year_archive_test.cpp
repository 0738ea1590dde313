#include "database/rules/lock_file.h"
#include "maintenance/rules/data_rights.h"
#include "maintenance/rules/year_archive.h"
#include "platform/os/watched_file_system.h"
#include "tables/contracts.h"
#include "tables/despatch.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/receipts.h"
#include "tables/users.h"
#include "tables/variations.h"

#include "support/os/run_program.h"
#include "support/tables/test_database.h"
#include "support/values/checkout.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace borvantis::test {
namespace {

using namespace maintenance;

const QStringList archived{"BVTODET", "BVTRDET", "BVTRECP", "BVTORDR", "BVTVARI",
                           "BVTPAYA", "BVTAPPX", "BVTCONT", "BVTDDET", "BVTDESP"};
const QDateTime madeAt(QDate(2026, 6, 15), QTime(10, 30, 5));

/// Small enough that each of the fixture's orders and contracts moves in a part of its own.
constexpr std::size_t smallParts = 2;

/// Only a superuser may archive: the small firm's ANN, or the sample firm's ADMIN.
const User ann{.nameRef = Text<8>("ANN")};

void archiveNow(const QString& data, int twoDigits, os::FileSystem& files = os::localFileSystem(),
                const StepReached& reached = {}, std::size_t partRows = archivePartRows, const User& acting = ann)
{
    database::isLocked(data); // as the form does, clearing away the lock file of a run that died
    database::LockedDatabase db(files, data);
    archiveYear(db, acting, twoDigits, archiveStamp("ANN", madeAt), madeAt, {}, reached, partRows);
}

QString readerOf(const QStringList& arguments)
{
    return outputOf("/usr/bin/python3",
                    QStringList{checkoutPath("tests/data/maintenance/year_archive.py")} + arguments);
}

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

/// The kind of record that each table's rows move with, and the columns by which a row names it: its parent, or, for
/// a parent, itself.
const std::map<QString, std::pair<QString, QStringList>> recordOf{
    {"BVTODET", {"order", {"OTYPE", "ORDERNO"}}}, {"BVTRDET", {"order", {"OTYPE", "ORDERNO"}}},
    {"BVTRECP", {"order", {"OTYPE", "ORDERNO"}}}, {"BVTORDR", {"order", {"OTYPE", "CODE"}}},
    {"BVTVARI", {"contract", {"CONTRACT"}}},      {"BVTPAYA", {"contract", {"CONTRACT"}}},
    {"BVTAPPX", {"contract", {"CONTRACT"}}},      {"BVTCONT", {"contract", {"CODE"}}},
    {"BVTDDET", {"despatch", {"DESPNO"}}},        {"BVTDESP", {"despatch", {"CODE"}}}};

/// A row: the record that it moves with, and the text of all its columns, memos included.
using Row = std::pair<QString, QString>;

/// Every row of a table, in no particular order.
std::multiset<Row> rowsOf(const TableFolder& folder, const QString& table)
{
    std::multiset<Row> rows;
    const std::string name = table.toStdString();
    if (!folder.has(name))
        return rows;
    for (const Record& row : folder[name]) {
        QString text;
        for (const TableColumn& column : row.columns())
            text += row.text(column.name) + '|';
        const auto& [kind, columns] = recordOf.at(table);
        QString record = kind;
        for (const QString& column : columns)
            record += ' ' + row.text(column.toStdString());
        rows.emplace(record, text);
    }
    return rows;
}

/// Each table's rows, in the database and in the folders of the archives and any archive being made.
struct Rows {
    std::map<QString, std::multiset<Row>> live, archive;
    bool operator==(const Rows&) const = default;
};

Rows rowsIn(const QString& data)
{
    Rows rows;
    const Database db = openDatabase(data);
    QStringList archives;
    for (const QString& name : QDir(data + "Archives").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        archives << data + "Archives/" + name;
    for (const QString& table : archived) {
        rows.live[table] = rowsOf(db, table);
        auto& kept = rows.archive[table];
        for (const QString& folder : archives) {
            const TableFolder archive(folder);
            kept.merge(rowsOf(archive, table));
        }
    }
    return rows;
}

/// Every row is still live or archived, never both or neither, and every order, contract and despatch note stands
/// whole with what hangs on it: all its rows that the year's archive takes are archived, or none is.
void expectSound(const Rows& cut, const Rows& untouched, const Rows& done, const std::string& where)
{
    std::map<QString, std::pair<std::size_t, std::size_t>> archivedOfRecord; // as cut, and once done
    for (const QString& table : archived) {
        auto all = cut.live.at(table);
        all.merge(std::multiset(cut.archive.at(table)));
        EXPECT_EQ(all, untouched.live.at(table)) << table.toStdString() << " at " << where;
        for (const Row& row : cut.archive.at(table))
            ++archivedOfRecord[row.first].first;
        for (const Row& row : done.archive.at(table))
            ++archivedOfRecord[row.first].second;
    }
    for (const auto& [record, counts] : archivedOfRecord) {
        EXPECT_TRUE(counts.first == 0 || counts.first == counts.second)
            << record.toStdString() << " is split at " << where;
    }
}

/// A small firm whose 2019 holds two orders, two contracts and a despatch note, each with what hangs on it, beside
/// records of other years and rows whose parents have gone.
class YearArchive : public testing::Test {
protected:
    YearArchive()
    {
        createEmptyDatabase(data);
        Database db = openDatabase(data);
        add(db, BVTUSER, {.nameRef = ann.nameRef, .superUser = true});
        const Date in2019(2019, 3, 14), in2020(2020, 1, 1), in2023(2023, 5, 2);
        // Order 57 of type "P" in 2019 and of type "M" in 2023: only the first one's rows go.
        add(db, BVTORDR, {.code = number(57), .date = in2019, .oType = Text<3>("P"), .comments = Memo("kept note")});
        add(db, BVTORDR, {.code = number(57), .date = in2023, .oType = Text<3>("M")});
        for (const char* type : {"P", "M"}) {
            add(db, BVTODET,
                {.orderNo = number(57), .itemNo = Text<3>("001"), .descrip = Memo("bricks"), .oType = Text<3>(type)});
            // Received the year after the order, and still following it.
            add(db, BVTRECP, {.code = number(9), .orderNo = number(57), .date = in2020, .oType = Text<3>(type)});
            add(db, BVTRDET,
                {.recpNo = number(9),
                 .itemNo = Text<3>("001"),
                 .orderNo = number(57),
                 .orderItem = Text<3>("001"),
                 .oType = Text<3>(type)});
        }
        add(db, BVTORDR, {.code = number(60), .date = Date(2019, 11, 2), .oType = Text<3>("P")});
        add(db, BVTODET, {.orderNo = number(60), .itemNo = Text<3>("001"), .oType = Text<3>("P")});
        add(db, BVTODET, {.orderNo = number(58), .itemNo = Text<3>("001"), .oType = Text<3>("P")}); // no order
        add(db, BVTODEX, {.orderNo = number(57), .oType = Text<3>("P"), .itemNo = Text<3>("001")});

        add(db, BVTCONT, {.code = number(1), .date = Date(2019, 12, 31), .cType = Text<3>("SUB")});
        add(db, BVTCONT, {.code = number(2), .date = in2020, .cType = Text<3>("SUB")});
        for (int contract : {1, 2}) {
            // A variation raised in 2021 still follows its contract of 2019.
            add(db, BVTVARI,
                {.contract = number(contract),
                 .identNo = Text<10>("0000000001"),
                 .descrip = Text<60>("extra"),
                 .reptDate = Date(2021, 2, 2)});
            add(db, BVTPAYA, {.contract = number(contract), .identNo = Text<10>("0000000001")});
            add(db, BVTAPPX,
                {.cType = Text<3>("SUB"),
                 .contract = number(contract),
                 .itemNo = Text<6>("1"),
                 .itemDesc = Memo("scope of works")});
        }
        add(db, BVTAPPX, {.cType = Text<3>("SUB"), .itemNo = Text<6>("1"), .itemDesc = Memo("the type's default")});
        add(db, BVTPAYA, {.contract = number(3), .identNo = Text<10>("0000000001")}); // its contract has gone
        add(db, BVTCONT, {.code = number(6), .date = Date(2019, 6, 1), .cType = Text<3>("SUB")});
        add(db, BVTPAYA, {.contract = number(6), .identNo = Text<10>("0000000001")});

        add(db, BVTDESP, {.code = number(4), .date = in2019});
        add(db, BVTDDET, {.despNo = number(4), .itemNo = Text<3>("001"), .descrip = Memo("scaffold")});
        add(db, BVTDDET, {.despNo = number(5), .itemNo = Text<3>("001")}); // no note
    }

    QTemporaryDir root;
    QString data = root.filePath("S042/");
};

TEST_F(YearArchive, MovesTheYearWithWhatHangsOnItAndNothingElse)
{
    const Rows before = rowsIn(data);
    const QString expected = readerOf({"expect", data, "2019"});
    archiveNow(data, 19);

    // An independent reader finds in the archive just the rows that the year's records carry with them.
    const QString year = data + "Archives/19/";
    EXPECT_EQ(readerOf({"found", data, year}), expected);
    const Database db = openDatabase(data);
    EXPECT_EQ(db[BVTORDR].count(), 1U);
    EXPECT_EQ(db[BVTODET].count(), 2U); // the "M" order's item, and the one whose order has gone
    EXPECT_EQ(db[BVTRECP].count(), 1U);
    EXPECT_EQ(db[BVTCONT].count(), 1U);
    EXPECT_EQ(db[BVTVARI].count(), 1U);
    EXPECT_EQ(db[BVTPAYA].count(), 2U);
    EXPECT_EQ(db[BVTAPPX].count(), 2U); // the contract of 2020's, and the type's default
    EXPECT_EQ(db[BVTDESP].count(), 0U);
    EXPECT_EQ(db[BVTDDET].count(), 1U);
    EXPECT_EQ(db[BVTODEX].count(), 1U); // exchanges and invoices stay
    for (const QString& table : archived)
        EXPECT_NO_THROW(db.verify(table.toStdString())) << table.toStdString();
    EXPECT_EQ(db.rowCount("BVTORDR"), 1U); // packed

    // Plain tables without tags or container, and the stamp.
    QStringList plain{"ARCHIVE.TXT"};
    for (const QString& table : archived)
        plain << table + ".DBF" << table + ".FPT";
    plain.sort();
    QStringList found = filesIn(year);
    for (QString& name : found)
        name = name.toUpper();
    EXPECT_EQ(found.join(' ').toStdString(), plain.join(' ').toStdString());
    EXPECT_EQ(finishedArchive(data, 19), "Created By :ANN     \r\nDate :15/06/2026\r\nTime :10:30:05");

    // Nothing is lost or doubled, and running it again finds nothing more to move.
    const Rows after = rowsIn(data);
    for (const QString& table : archived) {
        auto all = after.live.at(table);
        all.merge(std::multiset(after.archive.at(table)));
        EXPECT_EQ(all, before.live.at(table)) << table.toStdString();
    }
}

TEST_F(YearArchive, AnEarlierArchiveOfTheYearIsKeptAsideNeverEmptied)
{
    archiveNow(data, 19);
    const QString first = readerOf({"found", data, data + "Archives/19/"});
    archiveNow(data, 19);
    const QStringList folders = QDir(data + "Archives").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders, QStringList({"19", "19 (replaced 2026-06-15 10.30.05)"}));
    EXPECT_EQ(readerOf({"found", data, data + "Archives/" + folders[1]}), first);
    const TableFolder second(data + "Archives/19");
    for (const QString& table : archived)
        EXPECT_TRUE(second[table.toStdString()].isEmpty()) << table.toStdString();
    // A year with nothing in it still gets its ten empty tables and its stamp.
    archiveNow(data, 10);
    EXPECT_EQ(filesIn(data + "Archives/10").size(), 21U);
}

TEST_F(YearArchive, OnlyASuperUserAsHisRowIsNowMayArchive)
{
    {
        Database db = openDatabase(data);
        add(db, BVTUSER, {.nameRef = Text<8>("BEN"), .signatory = true, .buySign = true});
        // ANN logged in as a superuser, and the right was withdrawn at another desk since.
        change(db, db[BVTUSER].first().value(), [](UserRecord& row) { row.superUser = false; });
    }
    const Rows before = rowsIn(data);
    for (const User& acting :
         {User{.nameRef = Text<8>("ANN"), .superUser = true}, User{.nameRef = Text<8>("BEN"), .signatory = true}}) {
        try {
            archiveNow(data, 19, os::localFileSystem(), {}, archivePartRows, acting);
            ADD_FAILURE() << "archived by " << acting.nameRef.str().toStdString();
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.text(), onlySuperUsersArchive);
        }
        EXPECT_EQ(rowsIn(data).live, before.live);
        EXPECT_FALSE(QFileInfo::exists(data + "Archives/19"));
    }
}

/// Runs the archive in another process, which dies on reaching the step or making the call.
void archiveKilledAt(const QString& data, int twoDigits, const std::string& step, std::uint64_t call)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            os::WatchedFileSystem dying;
            std::uint64_t made = 0;
            dying.beforeCall = [&](os::FileCall, const QString&) {
                if (++made == call)
                    _exit(0);
            };
            archiveNow(
                data, twoDigits, dying,
                [&](std::string_view reached) {
                    if (reached == step)
                        _exit(0);
                },
                smallParts);
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (step.empty() ? std::to_string(call) : step);
}

class KilledYearArchive : public YearArchive {
protected:
    KilledYearArchive()
    {
        QDir().mkpath(pristine);
        for (const QString& name : filesIn(data))
            QFile::copy(data + name, pristine + name);
        untouched = rowsIn(data);
        archiveNow(data, 19, os::localFileSystem(), {}, smallParts);
        done = rowsIn(data);
        restart();
    }

    void restart()
    {
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        for (const QString& name : filesIn(pristine))
            QFile::copy(pristine + name, data + name);
    }

    QStringList archiveFolders() const { return QDir(data + "Archives").entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    QString pristine = root.filePath("pristine/");
    Rows untouched, done;
};

TEST_F(KilledYearArchive, KilledAnywhereAndRunAgainNothingIsLostOrDoubled)
{
    // How many calls the disc gets, and where each part's change ends, so that the run can be cut short at each of
    // them, or at a few dozen.
    std::uint64_t calls = 0;
    std::vector<std::uint64_t> partsEnd;
    {
        os::WatchedFileSystem counting;
        archiveNow(
            data, 19, counting,
            [&](std::string_view reached) {
                if (reached == "part")
                    partsEnd.push_back(counting.calls());
            },
            smallParts);
        calls = counting.calls();
    }
    ASSERT_EQ(partsEnd.size(), 5U); // two orders, two contracts and a despatch note, each a part of its own
    const bool everyCall = std::getenv("BORVANTIS_LONG_TESTS") != nullptr;
    const std::uint64_t stride = everyCall ? 1 : std::max<std::uint64_t>(1, calls / 24);
    std::set<std::pair<std::string, std::uint64_t>> cuts;
    for (const char* step : {"settled", "made", "part", "moved", "placed", "packed"})
        cuts.emplace(step, 0);
    for (std::uint64_t call = 1; call <= calls; call += stride)
        cuts.emplace("", call);
    // A part's change is where a cut would lose or double rows: each is cut at every call of its last few dozen,
    // where the two folders' halves end and the one decision is written.
    for (const std::uint64_t end : partsEnd) {
        for (std::uint64_t call = end > 48 ? end - 48 : 1; call <= end; ++call)
            cuts.emplace("", call);
    }

    std::map<std::string, int> found;
    for (const auto& [step, call] : cuts) {
        restart();
        archiveKilledAt(data, 19, step, call);
        const std::string where = step.empty() ? "call " + std::to_string(call) : step;
        const Rows cut = rowsIn(data);
        expectSound(cut, untouched, done, where);
        ++found[cut == untouched ? "before" : cut == done ? "after" : "partway"];
        const bool wasFinished = finishedArchive(data, 19).has_value();

        archiveNow(data, 19, os::localFileSystem(), {}, smallParts);
        EXPECT_TRUE(rowsIn(data) == done) << where;
        EXPECT_TRUE(finishedArchive(data, 19).has_value()) << where;
        // A run that died before its archive was in place is finished by the next, not begun again beside it.
        if (!wasFinished) {
            EXPECT_EQ(archiveFolders(), QStringList{"19"}) << where;
        }
    }
    EXPECT_GT(found["before"], 3);
    EXPECT_GT(found["partway"], 3);
    EXPECT_GT(found["after"], 3);
}

TEST_F(KilledYearArchive, ARunThatDiedIsFinishedByTheArchiveOfAnotherYear)
{
    archiveKilledAt(data, 19, "part", 0);
    EXPECT_FALSE(rowsIn(data) == untouched);
    archiveNow(data, 10);
    EXPECT_TRUE(rowsIn(data) == done);
    EXPECT_EQ(archiveFolders(), QStringList({"10", "19"}));
    EXPECT_TRUE(finishedArchive(data, 19).has_value());
}

TEST_F(KilledYearArchive, AFailureAfterAPartHasMovedSaysThatTheArchiveIsUnfinished)
{
    // A call to the disc that fails just after the first part has moved, and one that fails before any has.
    for (const std::string_view failsAfter : {"part", "settled"}) {
        restart();
        os::WatchedFileSystem failing;
        bool failNext = false;
        failing.beforeCall = [&](os::FileCall, const QString&) {
            if (std::exchange(failNext, false))
                throw os::FileError("The disc is full.");
        };
        bool failed = false;
        const bool afterAPart = failsAfter == "part";
        try {
            archiveNow(
                data, 19, failing,
                [&](std::string_view reached) {
                    if (reached == failsAfter && !std::exchange(failed, true))
                        failNext = true;
                },
                smallParts);
            ADD_FAILURE() << "the archive went through";
        } catch (const ArchiveUnfinished& unfinished) {
            EXPECT_TRUE(afterAPart) << unfinished.text().toStdString();
            EXPECT_TRUE(unfinished.text().startsWith("The archive of 2019 was not finished."));
            EXPECT_TRUE(unfinished.text().endsWith("The disc is full.")) << unfinished.text().toStdString();
        } catch (const Failure& failure) {
            EXPECT_FALSE(afterAPart) << failure.text().toStdString();
        }
        const Rows cut = rowsIn(data);
        expectSound(cut, untouched, done, std::string(failsAfter));
        EXPECT_EQ(cut == untouched, !afterAPart);
        archiveNow(data, 19);
        EXPECT_TRUE(rowsIn(data) == done);
        EXPECT_EQ(archiveFolders(), QStringList{"19"});
    }
}

TEST(SampleFirmYearArchive, TheArchiveHoldsExactlyTheYearsRows)
{
    QTemporaryDir root;
    outputOf(builtProgram("borvantis-sample"), {root.filePath("firm")});
    const QString data = root.filePath("firm/SAMPLE/");
    const QString expected = readerOf({"expect", data, "2024"});
    archiveNow(data, 24, os::localFileSystem(), {}, archivePartRows, {.nameRef = Text<8>("ADMIN")});
    EXPECT_EQ(readerOf({"found", data, data + "Archives/24/"}), expected);
    EXPECT_GT(expected.count('\n'), 40) << expected.toStdString();
    const Database db = openDatabase(data);
    for (const auto& contract : db[BVTCONT])
        EXPECT_NE(contract.date.year(), 2024);
    for (const auto& order : db[BVTORDR])
        EXPECT_NE(order.date.year(), 2024);
    for (const QString& table : archived)
        EXPECT_NO_THROW(db.verify(table.toStdString())) << table.toStdString();
}

} // namespace
} // namespace borvantis::test
