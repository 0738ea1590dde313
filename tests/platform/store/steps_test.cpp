// What the reads of one step of the user's keep, and that another workstation's commit shows at the next step.

#include "platform/os/watched_file_system.h"
#include "platform/store/fixture.h"
#include "platform/store/steps.h"

#include <thread>

namespace borvantis::test {
namespace {

using namespace std::chrono_literals;

Item item(const char* code, const char* name)
{
    return {code, name, {}, Date(2026, 3, 1), false, {}};
}

class Steps : public StoreTest {
protected:
    Steps() { add(db, {item("A", "Anne"), item("B", "Bob"), item("C", "Cy")}); }

    /// Renames B, moves C before A and adds D, so that a row, the tag's pages and the row count all change.
    static void change(TableFolder& station)
    {
        Transaction transaction(station, ITEM);
        const auto codes = station[ITEM].byName("ITEM1");
        auto bob = *codes.find("B");
        bob.name = "Bert";
        transaction.update(bob);
        auto cy = *codes.find("C");
        cy.code = "0C";
        transaction.update(cy);
        transaction.append(ITEM, item("D", "Di"));
        transaction.commit();
    }

    void expectChanged()
    {
        EXPECT_EQ(db[ITEM].byName("ITEM1").find("B")->name, "Bert");
        EXPECT_EQ(codesOf(db[ITEM].byName("ITEM1")), "0C A B D");
        EXPECT_EQ(db.rowCount("ITEM"), 4U);
    }

    /// Reads what change() changes, so that the step keeps the latch, the pages, the rows and the count.
    void readAll()
    {
        ASSERT_EQ(db[ITEM].byName("ITEM1").find("B")->name, "Bob");
        ASSERT_EQ(codesOf(db[ITEM].byName("ITEM1")), "A B C");
        ASSERT_EQ(db.rowCount("ITEM"), 3U);
    }

    const KeptSteps kept_;
};

TEST_F(Steps, AWorkstationElsewhereWaitsForTheStepAndItsCommitShowsAtTheNext)
{
    readAll();
    std::thread elsewhere([this] {
        TableFolder other = folder.open({.container = "Firm", .patience = 10s});
        change(other);
    });
    // Long enough for the other workstation to be waiting for the latch that this step keeps.
    std::this_thread::sleep_for(50ms);
    endStep();
    elsewhere.join();
    expectChanged();
}

TEST_F(Steps, AWorkstationHereThatWouldWaitEndsTheStepAndItsCommitShows)
{
    readAll();
    // It gives up after a fiftieth of a second, so it would fail if the step held on to the latch.
    TableFolder other = another();
    change(other);
    expectChanged();
}

TEST_F(Steps, ATransactionRereadsWhatAnotherProgramWroteDuringTheStep)
{
    const auto bob = *db[ITEM].byName("ITEM1").find("B");
    // Another program renames B in place, as a program may whose write changes no key and so leaves the tags alone.
    const QString rows = folder.path("ITEM.DBF");
    const QByteArray bytes = contentsOf(rows);
    const auto headerLength = static_cast<std::uint8_t>(bytes[8]) | static_cast<std::uint8_t>(bytes[9]) << 8;
    const auto rowLength = static_cast<std::uint8_t>(bytes[10]) | static_cast<std::uint8_t>(bytes[11]) << 8;
    const std::size_t name = 1 + 6; // the deletion mark, then CODE
    overwrite(rows, headerLength + rowLength + name, "Bill");

    {
        Transaction transaction(db, ITEM);
        EXPECT_EQ(transaction.reread(bob)->name, "Bill");
    }
    endStep();
    EXPECT_EQ(db[ITEM].byName("ITEM1").find("B")->name, "Bill");
}

TEST_F(StoreTest, MemosReadAheadForAPageComeInOneCallAndTheNextStepReadsAfresh)
{
    std::vector<Item> items;
    for (int code = 0; code < 64; ++code) {
        Item row = item(std::to_string(100 + code).c_str(), "");
        row.notes = QString("Deliver to gate %1\n").arg(code).repeated(40);
        items.push_back(row);
    }
    add(db, items);

    os::WatchedFileSystem files(os::localFileSystem());
    int reads = 0;
    files.beforeCall = [&reads](os::FileCall call, const QString& path) {
        reads += call == os::FileCall::read && path.endsWith(".FPT") ? 1 : 0;
    };
    const TableFolder watched = folder.open({.container = "Firm", .files = &files});
    const KeptSteps kept;
    const auto page = [&] {
        const auto rows = watched[ITEM].byName("ITEM1").toVector();
        std::vector<const MemoValue*> memos;
        for (const auto& row : rows)
            memos.push_back(&row.notes);
        const int before = reads;
        readAhead(memos);
        const int ahead = reads - before;
        for (std::size_t at = 0; at < rows.size(); ++at)
            EXPECT_EQ(rows[at].notes.str(), items[at].notes.str()) << at;
        EXPECT_EQ(reads - before, ahead) << "every memo comes from what was read ahead";
        return ahead;
    };
    EXPECT_EQ(page(), 1) << "some 100 KB of memos lying together";

    // Another workstation changes a memo: the next step reads it, and what was read ahead is gone.
    Transaction transaction(db, ITEM);
    auto first = *db[ITEM].byName("ITEM1").find("100");
    first.notes = "Call the site office first";
    transaction.update(first);
    transaction.commit();
    items[0].notes = first.notes;
    endStep();
    EXPECT_EQ(page(), 1);
}

} // namespace
} // namespace borvantis::test
