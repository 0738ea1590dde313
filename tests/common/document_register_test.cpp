/*
 * Checks the register of documents that is kept in the companion's table. Opening a register that
 * is still empty copies the documents of its parent into it once; after that the two live apart.
 * Further tests cover two workstations opening at the same moment, the refusal of duplicates, and
 * edits that meet changes made elsewhere. The tests write rows directly with document() and read
 * them back with held(), both going round the class under test, so its results are compared with
 * the table itself.
 */
#include "common/companions.h"
#include "platform/os/file_system.h"
#include "platform/store/transaction.h"
#include "platform/values/checks.h"
#include "support/tables/test_database.h"

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

const DocumentKey job{"JOB", number(1001)};
const DocumentKey tender{"TJB", number(12)};

/// The companion's table has a column of its own, which every copy and write must keep.
struct DocumentRegisters : testing::Test {
    // The table is made again with the extra SHEETS column, which the program's own structure
    // lacks. A copy that went through the program's fields alone would lose it.
    DocumentRegisters()
    {
        companions.quennick.drop(QRVDOCS.name());
        companions.quennick.create(QRVDOCS.name(),
                                   QRVDOCS.structure().set({.name = "SHEETS", .type = ColumnType::text, .width = 4}));
    }

    // Writes a plain record, because SHEETS can be filled only that way, and commits before
    // returning, so other connections see the row at once.
    Stored<Record> document(const DocumentKey& key, const char* madeBy, const char* number, bool withdrawn = false)
    {
        Transaction transaction(companions.quennick, QRVDOCS);
        Record row = companions.quennick.blank(QRVDOCS.name());
        row.setText("DTYPE", key.dType.str())
            .setText("CODE", key.code.str())
            .setText("MADEBY", madeBy)
            .setText("CLIENTDRG", number)
            .setText("DRGTITLE", "GROUND FLOOR PLAN")
            .setText("COMMENTS", "As issued")
            .setLogical("WITHDRAWN", withdrawn)
            .setText("SHEETS", "3");
        auto stored = transaction.append(QRVDOCS.name(), row);
        transaction.commit();
        return stored;
    }

    /// Each document of a register as "originator number", with its companion column.
    QStringList held(const DocumentKey& key) const
    {
        // A document added through the register has no SHEETS value, so its entry is trimmed to
        // "ENG A-101", while a seeded or directly written one ends in its number, as in "ARCH
        // A-101 3".
        QStringList rows;
        for (const Record& row : companions.quennick[QRVDOCS.name()].by(tags::QRVDOCS1).under(key.dType, key.code))
            rows << (row.text("MADEBY") + " " + row.text("CLIENTDRG") + " " + row.text("SHEETS")).trimmed() +
                        (row.logical("WITHDRAWN") ? " withdrawn" : "");
        return rows;
    }

    TestDatabase db;
    Companions companions{db};
    DocumentRegister documents{db};
};

TEST_F(DocumentRegisters, ARegisterIsSeededOnceFromItsParentWithEveryColumnAndThenGoesItsOwnWay)
{
    // Opening with an empty parent does not mark the register as seeded: the same call further
    // down still copies the three documents.
    EXPECT_TRUE(documents.open(tender, job).empty()) << "a parent without documents seeds nothing";
    EXPECT_TRUE(held(tender).isEmpty());

    document(job, "ARCH", "A-101");
    document(job, "ARCH", "A-102", true);
    document(job, "ENG", "S-001");
    // Belongs to another job and must not come along.
    document({"JOB", number(1002)}, "ARCH", "B-001");
    const auto opened = documents.open(tender, job);
    ASSERT_EQ(opened.size(), 3U);
    // The copies carry the key of the tender and not that of the job they came from.
    EXPECT_EQ(opened.front().dType, "TJB");
    EXPECT_EQ(opened.front().code, number(12));
    EXPECT_EQ(opened.front().comments.str(), "As issued") << "memos come along";
    EXPECT_EQ(held(tender), QStringList({"ARCH A-101 3", "ARCH A-102 3 withdrawn", "ENG S-001 3"}));
    EXPECT_EQ(held(job).size(), 3) << "the job's own stay as they were";

    // From now on the two registers are apart.
    document(job, "ARCH", "A-103");
    EXPECT_EQ(documents.open(tender, job).size(), 3U);
    EXPECT_EQ(documents.open(job, std::nullopt).size(), 4U);
    // Four of job 1001, one of job 1002 and the three copies.
    EXPECT_EQ(companions.quennick[QRVDOCS.name()].count(), 8U);

    // A register without a number, or without a parent, is never written.
    EXPECT_TRUE(documents.open({"TJB", {}}, job).empty());
    EXPECT_TRUE(documents.open({"SC", number(57)}, std::nullopt).empty());
    EXPECT_TRUE(held({"SC", number(57)}).isEmpty());
}

TEST_F(DocumentRegisters, TwoWorkstationsOpeningAFreshRegisterAtOnceSeedItOnce)
{
    for (const char* number : {"A-101", "A-102", "A-103", "A-104", "A-105"})
        document(job, "ARCH", number);
    // Both threads open their database first and then spin until this reaches zero, so that their
    // calls to open() come as close together as possible.
    std::atomic<int> waiting = 2;
    std::array<std::size_t, 2> seen{};
    std::vector<std::thread> desks;
    for (std::size_t desk = 0; desk < seen.size(); ++desk)
        desks.emplace_back([&, desk] {
            // Patient, as a workstation is, so that a busy machine cannot make it give up before the other is done.
            Database own(db.path(), {.files = &os::unsyncedFileSystem(), .patience = std::chrono::seconds(5)});
            DocumentRegister theirs(own);
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            // Each thread writes its own element, and the array is read after both have been
            // joined, so it needs no lock.
            seen.at(desk) = theirs.open(tender, job).size();
        });
    for (std::thread& desk : desks)
        desk.join();
    EXPECT_EQ(seen, (std::array<std::size_t, 2>{5, 5}));
    // Five rows and not ten: the second desk found the register filled and copied nothing.
    EXPECT_EQ(held(tender).size(), 5);
}

TEST_F(DocumentRegisters, ADocumentIsAddedOnceForItsOriginatorAndNumberAsTheTableHoldsItNow)
{
    document(tender, "ARCH", "A-101", true);
    // Tries to add a document and gives the text of the refusal, or an empty text if it was added.
    // A refusal must also name the drawing number as the field at fault.
    const auto refusal = [&](const char* madeBy, const char* number) {
        try {
            documents.add({.dType = tender.dType, .code = tender.code, .madeBy = madeBy, .clientDrg = number});
            return QString();
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.member, MemberName(&RegisteredDocument::clientDrg));
            return refusal.text();
        }
    };
    EXPECT_EQ(refusal("ARCH", "A-101"), "Document Has Already Been Entered") << "withdrawn, it still counts";
    // The same number from another originator is a different document.
    EXPECT_EQ(refusal("ENG", "A-101"), "");
    // Another workstation adds one after this one opened the register: the table is asked, not what was opened.
    document(tender, "ARCH", "A-102");
    EXPECT_EQ(refusal("ARCH", "A-102"), "Document Has Already Been Entered");

    const auto added = documents.add(
        {.dType = tender.dType, .code = tender.code, .madeBy = "QS", .clientDrg = "BQ-1", .comments = "  Priced  "});
    EXPECT_EQ(added.comments.str(), "Priced");
    EXPECT_EQ(held(tender), QStringList({"ARCH A-101 3 withdrawn", "ARCH A-102 3", "ENG A-101", "QS BQ-1"}));
}

TEST_F(DocumentRegisters, AnEditWritesOnlyItsChangedColumnsAndNeverBringsBackADocumentThatHasGone)
{
    document(tender, "ARCH", "A-101");
    // Read before the changes below, so it is out of date by the time it is used for the edit.
    const auto shown = documents.of(tender).first().value();
    // Meanwhile someone withdraws it at another desk and the companion renames it.
    const Stored<Record> theirs = companions.quennick[QRVDOCS.name()].first().value();
    {
        Transaction transaction(companions.quennick, QRVDOCS);
        // Read again inside the transaction, so the update starts from the row as it stands now.
        Stored<Record> row = transaction.reread(theirs).value();
        row.setLogical("WITHDRAWN", true).setText("DRGTITLE", "GROUND FLOOR GA").setText("SHEETS", "4");
        transaction.update(row);
        transaction.commit();
    }

    RegisteredDocument edited = shown;
    edited.revNo = "B";
    edited.comments = "Revised  ";
    // The two halves differ in revNo and comments, so just those are written. The new title, the
    // withdrawn flag and the 4 in SHEETS stay as the others left them.
    const auto changed = documents.change({shown, edited});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->revNo, "B");
    EXPECT_EQ(changed->comments.str(), "Revised");
    EXPECT_EQ(changed->drgTitle, "GROUND FLOOR GA") << "not changed here, so theirs stands";
    EXPECT_EQ(held(tender), QStringList({"ARCH A-101 4 withdrawn"}));

    // The copy in hand already says not withdrawn, yet the stored flag is cleared: the value asked
    // for is written without regard to the old copy.
    ASSERT_TRUE(documents.withdraw(shown, false));
    EXPECT_EQ(held(tender), QStringList({"ARCH A-101 4"}));

    {
        Transaction transaction(companions.quennick, QRVDOCS);
        transaction.remove(theirs);
        transaction.commit();
    }
    // With the row gone both calls come back empty-handed, and neither adds it again.
    EXPECT_FALSE(documents.change({shown, edited}));
    EXPECT_FALSE(documents.withdraw(shown, true));
    EXPECT_TRUE(held(tender).isEmpty()) << "gone, and not made again";
}

} // namespace
} // namespace borvantis::test
