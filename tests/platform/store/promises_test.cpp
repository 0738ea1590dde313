// What callers rely on from one folder of tables: seeks, loops that write, other programs' tables, refusals, locks.

#include "platform/os/watched_file_system.h"
#include "platform/store/errors.h"
#include "platform/store/fixture.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;

// Writes tables through transactions and then looks at the outcome by another path: a second
// workstation opened on the same folder, the raw bytes of the files, a count of file reads, or a
// probe for locks from a descriptor of its own. Most tests work on ITEM through the shared
// fixture, while ForeignTable first builds a table and alters its index by hand. Rows are named by
// number, counted from 1 in the order in which they were added, so expected lists can be read off
// the call that adds them.
std::vector<RowNumber> numbersOf(const Rows<Item>& rows)
{
    std::vector<RowNumber> numbers;
    for (const auto& row : rows)
        numbers.push_back(row.rowNumber);
    return numbers;
}

// The price, the active mark and the notes are left blank. Items that take the default date have
// the same beginning in their ITEM3 keys, so there the code alone decides their order.
Item item(const char* code, const char* name = "", Date due = Date(2026, 3, 1))
{
    return {code, name, {}, due, false, {}};
}

/// Whether another program would be refused a write lock on these bytes.
bool isLocked(const QString& path, std::uint64_t start, std::uint64_t length = 1)
{
    // Locks taken with the OFD commands belong to an open file description, not to a process, so a
    // fresh descriptor meets locks held within this same process as another program would.
    const int descriptor = ::open(path.toLocal8Bit().constData(), O_RDWR);
    EXPECT_GE(descriptor, 0) << path.toStdString();
    // The braces zero the whole structure, which matters because the OFD commands demand a process
    // number of 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(start);
    lock.l_len = static_cast<off_t>(length);
    // Asking takes no lock. The system writes the lock that stands in the way into the structure,
    // or sets its type to F_UNLCK when there is none. Since a write lock is asked about, a read
    // lock held by someone else counts too.
    const bool asked = ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0;
    ::close(descriptor);
    return asked && lock.l_type != F_UNLCK;
}

/// Holds a write lock as another program would, until it goes.
class OutsideLock {
public:
    // The descriptor stays open for the object's whole life, because the lock lives with it.
    OutsideLock(const QString& path, std::uint64_t start) : descriptor_(::open(path.toLocal8Bit().constData(), O_RDWR))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = static_cast<off_t>(start);
        lock.l_len = 1;
        // This form does not wait: if someone already holds the byte, the call fails at once and
        // so does the test.
        EXPECT_EQ(::fcntl(descriptor_, F_OFD_SETLK, &lock), 0);
    }
    // A copy would close the same descriptor a second time and let the lock go early.
    OutsideLock(const OutsideLock&) = delete;
    // Closing the only descriptor of this open file gives the lock back.
    ~OutsideLock() { ::close(descriptor_); }

private:
    int descriptor_;
};

// Row locks lie just below this byte, at headerLock less the row number: row 2 is locked at
// 0x7FFF'FFFC. The index file has its own lock at the same offset.
constexpr std::uint64_t headerLock = 0x7FFF'FFFE;

class Promises : public StoreTest {};

TEST_F(Promises, AWholeKeyIsNotAPrefixAndEqualKeysComeInRowOrder)
{
    // Keys compare byte by byte, so "bob" comes after every capital, and the two equal codes are
    // rows 2 and 3.
    add(db, {item("BOBBY"), item("BOB"), item("BOB"), item("BO"), item("bob")});
    const auto codes = db[ITEM].byName("ITEM1");

    EXPECT_EQ(codesOf(codes), "BO BOB BOB BOBBY bob");
    EXPECT_EQ(codes.find("BOB")->rowNumber, 2U);
    // A sought code is filled to its whole width, so "BO" matches row 4 alone and none of the
    // longer codes.
    EXPECT_EQ(codes.find("BO")->rowNumber, 4U);
    EXPECT_FALSE(codes.contains("BOBB"));
    EXPECT_EQ(numbersOf(codes.under("BOB")), (std::vector<RowNumber>{2, 3}));
    EXPECT_EQ(codesOf(codes.startingWith("BOB")), "BOB BOB BOBBY");
    // A plain string is a prefix of just its own letters, but a Text<6> brings its trailing fill
    // along, which shuts out "BOBBY".
    EXPECT_EQ(codesOf(codes.startingWith(Text<6>("BOB"))), "BOB BOB");
    // Nothing begins with "BOC", so the walk starts at the next key above it; "BOBBY" still lies
    // below.
    EXPECT_EQ(codes.from("BOC").first()->code, "bob");

    // Read from the end, equal keys come highest row first, and a seek lands on the last of them.
    const auto byDue = db[ITEM].byName("ITEM3");
    EXPECT_EQ(numbersOf(byDue), (std::vector<RowNumber>{5, 1, 3, 2, 4}));
    EXPECT_EQ(byDue.find(Date(2026, 3, 1), "BOB")->rowNumber, 3U);

    Transaction transaction(db, ITEM);
    transaction.remove(*codes.find("BOB"));
    transaction.commit();
    EXPECT_EQ(codes.find("BOB")->rowNumber, 3U);
    // The removed row keeps its place in the tag and is only passed over by ordinary reading.
    EXPECT_EQ(numbersOf(codes.under("BOB").withDeleted()), (std::vector<RowNumber>{2, 3}));
    EXPECT_EQ(another()[ITEM].byName("ITEM3").count(), 4U);
}

TEST_F(Promises, AFilterOnAPartOfTheKeyFindsThePartWhereTheMembersBeforeItPutIt)
{
    const auto byName = tag("ITEM2", &Item::name, &Item::code);
    const auto byDue = tag("ITEM3", &Item::due, &Item::code);
    EXPECT_EQ(byName.spanOf(&Item::code)->at, 40U) << "after the whole width of the name";
    EXPECT_EQ(byDue.spanOf(&Item::code)->at, 8U) << "after a date's eight digits";
    EXPECT_EQ(byDue.spanOf(&Item::code)->width, 6U);
    // A member that the tag does not use has no span; asking for a filter on it throws, as the
    // last line of this test checks.
    EXPECT_FALSE(byDue.spanOf(&Item::name));
    EXPECT_TRUE(byName.leadsWith(&Item::name) && !byName.leadsWith(&Item::code));

    add(db, {item("BOB", "ZED"), item("BOBBY", "ADA"), item("ANN", "BOB"), item("BOB", "ADA", Date(2026, 1, 5))});
    const auto bob = keyPartIs(byName, &Item::code, Text<6>("BOB"));
    // The names put row 4, under "ADA", before row 1, under "ZED". Row 2 also has the name "ADA",
    // but its code "BOBBY" is not the whole code asked for.
    EXPECT_EQ(numbersOf(db[ITEM].by(byName).whereKey(bob)), (std::vector<RowNumber>{4, 1}));
    // ITEM3 reads from the latest date down, so row 1 of 1 March comes before row 4 of 5 January.
    EXPECT_EQ(numbersOf(db[ITEM].by(byDue).whereKey(keyPartIs(byDue, &Item::code, Text<6>("BOB")))),
              (std::vector<RowNumber>{1, 4}));
    EXPECT_THROW(keyPartIs(byDue, &Item::name, Text<40>("BOB")), std::logic_error);
}

TEST_F(Promises, ALoopThatWritesMeetsEachRowOnceWithWhatItWrote)
{
    add(db, {item("A"), item("B"), item("C"), item("D"), item("E"), item("F"), item("G"), item("H")});
    Transaction transaction(db, ITEM);
    // This is a view of the tag and not a copied list: the loop walks it while the same object
    // serves the seeks, and both must see what the transaction has written but not yet committed.
    const auto codes = db[ITEM].byName("ITEM1");
    QStringList met;
    for (auto& row : codes) {
        met << row.code.str() + row.name.str();
        if (row.code == "B") {
            // The row ahead is not yet met, so the loop must show it with its new name, as "D+".
            auto ahead = *codes.find("D");
            ahead.name = "+";
            transaction.update(ahead);
            auto behind = *codes.find("F");
            behind.code = "0F"; // digits sort before letters, so the loop has passed it
            transaction.update(behind);
            // Removed before the loop gets there, so "G" must not be met.
            transaction.remove(*codes.find("G"));
        }
        // The new code moves this row to the end of the tag, where the loop meets it a second
        // time, as "ZC". The condition no longer holds then, so the row is not written again and
        // the loop ends.
        if (row.code == "C") {
            row.code = "ZC";
            transaction.update(row);
        }
    }
    EXPECT_EQ(met.join(' '), "A B C D+ E H ZC");
    transaction.commit();
    EXPECT_EQ(codesOf(another()[ITEM].byName("ITEM1")), "0F A B D E H ZC");
    db.verify("ITEM");
}

TEST_F(Promises, AWalkInRowOrderReadsLongStretchesAndMeetsEveryRowInOrder)
{
    std::vector<Item> items;
    for (int code = 0; code < 3000; ++code)
        items.push_back(item(std::to_string(code).c_str()));
    // Index 1500 is row 1501, since row numbers begin at 1.
    items[1500].code = "GONE";
    add(db, items);
    Transaction removal(db, ITEM);
    removal.remove(*db[ITEM].byName("ITEM1").find("GONE"));
    removal.commit();

    // The folder is given a pointer to this file system, so it is declared first and destroyed
    // last.
    os::WatchedFileSystem files(os::localFileSystem());
    int reads = 0;
    files.beforeCall = [&reads](os::FileCall call, const QString& path) {
        reads += call == os::FileCall::read && path.endsWith(".DBF") ? 1 : 0;
    };
    const TableFolder watched = folder.open({.container = "Firm", .files = &files});
    // Opens the table ahead of the walk, so that the reads spent on opening can be taken off the
    // count.
    watched.rowCount("ITEM");
    const int opening = reads;
    std::vector<RowNumber> met;
    for (const auto& row : watched[ITEM])
        met.push_back(row.rowNumber);
    ASSERT_EQ(met.size(), 2999);
    // Rows up to 1500 sit one place below their number; past the removed row 1501 the gap is two,
    // so place 1500 holds row 1502.
    EXPECT_EQ(met[1499], 1500);
    EXPECT_EQ(met[1500], 1502) << "the row removed is passed over";
    EXPECT_TRUE(std::ranges::is_sorted(met));
    // Each visit reads the row count and then its stretch: 256 rows at a time would take some thirty reads.
    EXPECT_LE(reads - opening, 10);
}

TEST_F(Promises, OpeningATableReadsTheHeadersOfItsTagsTogether)
{
    add(db, {item("A")});
    os::WatchedFileSystem files(os::localFileSystem());
    int reads = 0;
    files.beforeCall = [&reads](os::FileCall call, const QString& path) {
        reads += call == os::FileCall::read && path.endsWith(".CDX") ? 1 : 0;
    };
    const TableFolder watched = folder.open({.container = "Firm", .files = &files});
    // The count began before the table was opened, so it takes in opening, the tag headers and the
    // walk.
    EXPECT_EQ(codesOf(watched[ITEM].byName("ITEM3")), "A");
    // The three tags' headers come in one read, not three, beside what opening and a walk read besides.
    EXPECT_EQ(reads, 8);
}

TEST_F(Promises, PagesReadAheadAreNotTrustedOnceAnyoneHasWritten)
{
    std::vector<Item> items;
    for (int at = 0; at < 3000; ++at) {
        // Four digits with leading zeros make the order of the names the order of the rows: number
        // 1500 is row 1501.
        const QString number = QString("%1").arg(at, 4, 10, QChar('0'));
        items.push_back(item(qPrintable("C" + number), qPrintable("Name " + number)));
    }
    add(db, items);
    const auto byName = db[ITEM].byName("ITEM2");
    const auto named = [&](const char* name) {
        // The filter is asked about the keys themselves, so a key from an outdated page would show
        // up in the answer.
        return numbersOf(byName.whereKey([name](std::string_view key) { return key.starts_with(name); }));
    };
    // Walking every leaf, both ways, reads them ahead many at a time.
    ASSERT_EQ(byName.count(), 3000U);
    ASSERT_EQ(byName.reversed().count(), 3000U);
    ASSERT_EQ(named("Name 1500"), std::vector<RowNumber>{1501});

    // Another workstation moves a row from the middle leaves to the first, in pages that we have read.
    TableFolder other = another();
    {
        Transaction transaction(other, ITEM);
        // Code C1500 is row 1501, whose name sorted in the middle until now; "AAA" sorts before
        // every "Name".
        auto row = *other[ITEM].byName("ITEM1").find("C1500");
        row.name = "AAA";
        transaction.update(row);
        transaction.remove(*other[ITEM].byName("ITEM1").find("C1501"));
        transaction.commit();
    }
    // The same view as before must notice the other workstation's commit: a leaf kept from the
    // earlier walks would still hold the old key.
    EXPECT_EQ(named("Name 1500"), std::vector<RowNumber>{});
    EXPECT_EQ(named("AAA"), std::vector<RowNumber>{1501});
    // One row was moved and one removed, so the count falls by one only.
    EXPECT_EQ(byName.reversed().count(), 2999U);
    EXPECT_EQ(numbersOf(byName).front(), 1501U);

    // And so does our own write.
    {
        Transaction transaction(db, ITEM);
        auto row = *db[ITEM].byName("ITEM1").find("C2000");
        row.name = "ZZZ";
        transaction.update(row);
        transaction.commit();
    }
    EXPECT_EQ(named("Name 2000"), std::vector<RowNumber>{});
    // "ZZZ" sorts after every other name, so the walk from the end must begin with row 2001.
    EXPECT_EQ(numbersOf(byName.reversed()).front(), 2001U);
    EXPECT_EQ(byName.count(), 2999U);
    db.verify("ITEM");
}

TEST_F(Promises, ANumberTooWideIsRefusedBeforeAnythingIsWritten)
{
    add(db, {item("A")});
    const QByteArray rowsBefore = contentsOf(folder.path("ITEM.DBF"));
    const QByteArray memosBefore = contentsOf(folder.path("ITEM.FPT"));
    {
        Transaction transaction(db, ITEM);
        Item tooWide = item("B");
        // With its two decimals this takes nine characters, one more than the widest price
        // accepted at the end of this test.
        tooWide.price = 100'000;
        // Long notes go to the memo file. Were they stored before the price was checked, the
        // refused row would still change that file, which the comparison of its bytes would show.
        tooWide.notes = QString(500, 'm');
        EXPECT_THROW(transaction.append(ITEM, tooWide), NumberTooWide);
        auto row = *transaction.reread(*db[ITEM].first());
        // The minus sign counts towards the width: -10000.00 has nine characters, -9999.99 has
        // eight.
        row.price = -10'000;
        row.notes = QString(500, 'n');
        EXPECT_THROW(transaction.update(row), NumberTooWide);
        // Both writes were refused, so this commit has nothing to write and must leave both files
        // as they were.
        transaction.commit();
    }
    EXPECT_EQ(contentsOf(folder.path("ITEM.DBF")), rowsBefore);
    EXPECT_EQ(contentsOf(folder.path("ITEM.FPT")), memosBefore);
    Item widest = item("C");
    widest.price = -9'999.99_d;
    add(db, {widest});
    EXPECT_EQ(another()[ITEM].byName("ITEM1").find("C")->price, -9'999.99_d);
}

TEST_F(Promises, ReadOnlyOpeningRefusesEveryWriteAndChangesNoByte)
{
    add(db, {item("A", "apple")});
    // The tables are closed before the bytes are noted, so that closing them later cannot be what
    // changes a file.
    db.closeTables();
    std::map<QString, QByteArray> before;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        before[name] = contentsOf(folder.path(name));

    auto reader = another(Access::readOnly);
    EXPECT_EQ(codesOf(reader[ITEM].byName("ITEM2")), "A");
    const auto refused = [&](const std::function<void()>& write) { EXPECT_THROW(write(), WriteRefused); };
    // Starting a transaction is refused by itself, before any row is named.
    refused([&] { Transaction transaction(reader, ITEM); });
    refused([&] { reader.pack("ITEM"); });
    refused([&] { reader.packContainer(); });
    refused([&] { reader.reindex("ITEM"); });
    refused([&] { reader.replaceRows("ITEM", {}); });
    refused([&] { reader.restructure("ITEM", reader.structureOf("ITEM").dropColumn("NAME")); });
    refused([&] { reader.drop("ITEM"); });
    refused([&] { reader.create("OTHER", {{{"CODE", ColumnType::text, 4}}}); });
    // Closed before the comparison, so that a write made on closing would be caught as well.
    reader.closeTables();

    for (const auto& [name, bytes] : before)
        EXPECT_EQ(contentsOf(folder.path(name)), bytes) << name.toStdString();
    // The loop looks only at files that were there before; the count shows that none was added,
    // such as one for OTHER.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), before.size());
}

/// Another program's table: a column that we do not know and tags that are not ours, one of them on an expression
/// that we cannot work out.
class ForeignTable : public testing::Test {
protected:
    // The owner builds the table with an expression that it understands, and only then is the
    // expression in the index file exchanged for another. The tag therefore holds proper keys
    // under a text that the store cannot work out.
    ForeignTable()
    {
        Structure structure = owner.structureOf("ITEM");
        structure.set(TableColumn{"EXTRA", ColumnType::text, 5});
        structure.set(TableTag{"THEIRS", "EXTRA+CODE"});
        structure.set(TableTag{"ODD", "LOWER(NAME)"});
        owner.restructure("ITEM", structure);
        Transaction transaction(owner, "ITEM");
        transaction.append("ITEM",
                           owner.blank("ITEM").setText("CODE", "A").setText("NAME", "x").setText("EXTRA", "keep"));
        transaction.commit();
        // The index is changed behind the store's back, so the owner must not have it open
        // meanwhile.
        owner.closeTables();

        const QString index = scratch.path("ITEM.CDX");
        QByteArray bytes = contentsOf(index);
        const auto at = bytes.indexOf("LOWER(NAME)");
        EXPECT_GE(at, 0);
        // Both expressions have eleven characters, so the bytes after them stay in place.
        overwrite(index, at, "SHOUT(NAME)");
    }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // two openings and outlasts them.
    ScratchFolder scratch;
    TableFolder owner = [this] {
        TableFolder made = scratch.open();
        made.create(ITEM);
        return made;
    }();
    // Made before the constructor's body changes the table, so ITEM must not be read through it
    // until the body has run. The short patience keeps a lock that cannot be had from holding up a
    // test.
    TableFolder db = scratch.open({.foreign = true, .patience = std::chrono::milliseconds(20)});
};

TEST_F(ForeignTable, KeepsWhatItDoesNotKnowAndRefusesWhatWouldLeaveATagBehind)
{
    auto row = *db[ITEM].first();
    // Price and date are no part of the ODD tag, so this update is let through although that tag's
    // keys cannot be worked out.
    row.price = 12.5_d;
    row.due = Date(2026, 5, 4);
    {
        Transaction transaction(db, ITEM);
        transaction.update(row);
        transaction.commit();
    }
    // Read by the table's name, a record also shows the column that Item does not have; the update
    // above must have left it alone.
    const auto record = *db["ITEM"].first();
    EXPECT_EQ(record.text("EXTRA"), "keep");
    EXPECT_EQ(record.number("PRICE"), 12.5_d);
    EXPECT_EQ(db[ITEM].byName("THEIRS").first()->code, "A");

    // Each write gets a transaction of its own, which ends without a commit. The message has to
    // name the tag, its expression and the table's file.
    const auto refusal = [&](const std::function<void(Transaction&)>& write) {
        Transaction transaction(db, ITEM);
        try {
            write(transaction);
            ADD_FAILURE() << "written";
        } catch (const WriteRefused& refused) {
            EXPECT_THAT(std::string(refused.what()), HasSubstr("ODD on SHOUT(NAME) is not understood"));
            EXPECT_THAT(std::string(refused.what()), HasSubstr("ITEM.DBF"));
        }
    };
    // A new row needs a key in every tag, and the one for ODD cannot be made.
    refusal([&](Transaction& transaction) { transaction.append(ITEM, item("B", "y")); });
    refusal([&](Transaction& transaction) {
        auto renamed = *transaction.reread(row);
        // The name is what ODD is built on, so changing it would leave an outdated key behind.
        renamed.name = "z";
        transaction.update(renamed);
    });

    // These three are refused whole, even a restructure that changes nothing, and the tags are
    // counted afterwards to show that none was dropped.
    EXPECT_THROW(db.pack("ITEM"), WriteRefused);
    EXPECT_THROW(db.reindex("ITEM"), WriteRefused);
    EXPECT_THROW(db.restructure("ITEM", db.structureOf("ITEM")), WriteRefused);
    db.closeTables();

    // A fresh opening shows what the files hold, with nothing kept from the refused attempts.
    const auto table = scratch.open({.foreign = true});
    std::vector<std::string> tags;
    for (const TableTag& tag : table.structureOf("ITEM").tags)
        tags.push_back(tag.name);
    EXPECT_THAT(tags, testing::UnorderedElementsAre("ITEM1", "ITEM2", "ITEM3", "THEIRS", "ODD"));
    EXPECT_EQ(table["ITEM"].count(), 1U);
    EXPECT_EQ(table["ITEM"].first()->text("NAME"), "x");
    table.verify("ITEM");
}

TEST_F(Promises, LocksLieWhereOtherProgramsLookForThemAndGoAtTheEnd)
{
    add(db, {item("A"), item("B")});
    const QString rows = folder.path("ITEM.DBF");
    const QString index = folder.path("ITEM.CDX");
    ASSERT_FALSE(isLocked(rows, headerLock - 2));
    {
        Transaction transaction(db, ITEM);
        // Rereading within the transaction is what locks the row; the checks below find row 2
        // locked, but neither row 1 nor the header.
        auto second = *transaction.reread(*db[ITEM].byName("ITEM1").find("B"));
        EXPECT_TRUE(isLocked(rows, headerLock - 2));
        EXPECT_FALSE(isLocked(rows, headerLock - 1));
        EXPECT_FALSE(isLocked(rows, headerLock));
        {
            // A rule called by a larger one asks again for the same row, and ending it must not let the row go.
            Transaction inner(db, ITEM);
            inner.update(*inner.reread(second));
            inner.commit();
        }
        EXPECT_TRUE(isLocked(rows, headerLock - 2));
        EXPECT_EQ(db[ITEM].count(), 2U); // reading, which takes the index lock, keeps the row's lock too
        EXPECT_TRUE(isLocked(rows, headerLock - 2));

        // The new row's number depends on the row count, so the header is locked from the append
        // until the commit, while the index is still free.
        transaction.append(ITEM, item("C"));
        EXPECT_TRUE(isLocked(rows, headerLock));
        EXPECT_FALSE(isLocked(index, headerLock));
        transaction.commit();
    }
    // Row 3, the one appended, row 2 and the header are all free again after the commit.
    for (const std::uint64_t byte : {headerLock - 3, headerLock - 2, headerLock})
        EXPECT_FALSE(isLocked(rows, byte)) << byte;
    EXPECT_FALSE(isLocked(index, headerLock));

    // Every opening marks the table as in use, for reading.
    EXPECT_TRUE(isLocked(rows, 0x7FFF'FFFF));
}

TEST_F(Promises, ATableWithoutTagsIsLockedBothWays)
{
    db.create("PLAIN", {{{"CODE", ColumnType::text, 4}}});
    const QString rows = folder.path("PLAIN.DBF");
    constexpr std::uint64_t plainHeader = 0x4000'0000;
    // The first row takes five bytes, one for the deletion mark and four for CODE, so the second
    // begins at byte 333.
    const std::uint64_t secondRow = 296 + 32 + 5; // the header, one column, and the first row
    Transaction transaction(db, "PLAIN");
    transaction.append("PLAIN", db.blank("PLAIN").setText("CODE", "A"));
    transaction.append("PLAIN", db.blank("PLAIN").setText("CODE", "B"));
    transaction.commit();

    Transaction again(db, "PLAIN");
    // One reread takes both locks: by row number below headerLock, and by the row's place in the
    // file above plainHeader. The first row, five bytes earlier, stays free.
    again.reread(*db["PLAIN"].at(2));
    EXPECT_TRUE(isLocked(rows, headerLock - 2));
    EXPECT_TRUE(isLocked(rows, plainHeader + secondRow));
    EXPECT_FALSE(isLocked(rows, plainHeader + secondRow - 5));
    EXPECT_FALSE(isLocked(rows, plainHeader));
    again.append("PLAIN", db.blank("PLAIN"));
    EXPECT_TRUE(isLocked(rows, headerLock));
    EXPECT_TRUE(isLocked(rows, plainHeader));
    again.commit();
    EXPECT_FALSE(isLocked(rows, plainHeader));
    EXPECT_FALSE(isLocked(rows, plainHeader + secondRow));
}

TEST_F(Promises, ALockThatIsNotToBeHadIsAClearErrorNamingTheFile)
{
    add(db, {item("A")});
    auto station = another();
    // Read while nothing is locked, so that the refusals below come from the locks alone.
    const auto row = *station[ITEM].first();
    {
        // A seek goes through the index and has to lock it, so reading fails as well, and the
        // error must name the index file and not the table.
        const OutsideLock indexLock(folder.path("ITEM.CDX"), headerLock);
        try {
            station[ITEM].byName("ITEM1").find("A");
            ADD_FAILURE() << "read under another program's index lock";
        } catch (const TableInUse& inUse) {
            EXPECT_THAT(std::string(inUse.what()), HasSubstr("ITEM.CDX"));
        }
    }
    {
        // This is the lock byte of row 1. The transaction can still begin; only the reread that
        // needs the row fails.
        const OutsideLock rowLock(folder.path("ITEM.DBF"), headerLock - 1);
        Transaction transaction(station, ITEM);
        EXPECT_THROW(transaction.reread(row), TableInUse);
    }
    {
        // A workstation of ours that is in the middle of a transaction keeps others' writers out, not its readers.
        Transaction writing(db, ITEM);
        // The second writer is refused as soon as it begins, before it has asked for a row.
        EXPECT_THROW(Transaction(station, ITEM), TableInUse);
        EXPECT_EQ(station[ITEM].count(), 1U);
    }
    // With the locks gone the same station writes as usual, so the failures left nothing held.
    Transaction transaction(station, ITEM);
    transaction.update(*transaction.reread(row));
    transaction.commit();
}

TEST_F(Promises, TheJournalIsNamedSoThatARestoreRemovesIt)
{
    add(db, {item("A")});
    QStringList others = QDir(folder.path()).entryList(QDir::Files);
    others.removeIf([](const QString& name) { return name.startsWith("ITEM.") || name.startsWith("Firm.DB"); });
    // If nothing were left over, the loop below would check no name and pass.
    ASSERT_FALSE(others.isEmpty());
    for (const QString& name : others)
        EXPECT_TRUE(QDir::match("*.DC?", name)) << name.toStdString();
}

TEST_F(Promises, ATableWhoseKeysAreTooManyToHoldIsPackedAFewTagsAtATimeToTheSameTags)
{
    // Four tags of the widest keys over 40,000 rows hold about 40 MB of keys: more than is held at once, so a pack and
    // a re-index build them in several passes over the rows.
    Structure structure{{{"FIRST", ColumnType::text, 240}, {"SECOND", ColumnType::text, 240}}};
    structure.set(TableTag{"WIDE1", "FIRST"}).set(TableTag{"WIDE2", "SECOND"});
    structure.set(TableTag{"WIDE3", "FIRST", true}).set(TableTag{"WIDE4", "SECOND", true});
    db.create("WIDE", structure);
    std::vector<Record> rows;
    for (std::uint32_t n = 0; n < 40'000; ++n) {
        // The product wraps around at 32 bits, which is well defined for unsigned numbers, and
        // scatters the keys so that they do not arrive in sorted order.
        const std::uint32_t mixed = n * 2'654'435'761U;
        rows.push_back(
            db.blank("WIDE")
                .setText("FIRST", QString::number(mixed % 9'973).rightJustified(4, '0') + "-" + QString::number(n))
                .setText("SECOND", QString::number(mixed >> 7, 36)));
    }
    // Built from rows handed over whole, every tag's keys are gathered together.
    db.replaceRows("WIDE", rows);
    // Kept as the measure: the same rows must give the same index, byte for byte, however many
    // passes build it.
    const QByteArray together = contentsOf(folder.path("WIDE.CDX"));
    db.pack("WIDE");
    EXPECT_NO_THROW(db.verify("WIDE"));
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two whole index files.
    EXPECT_TRUE(contentsOf(folder.path("WIDE.CDX")) == together);
    std::vector<std::size_t> shown;
    db.reindex("WIDE", {}, [&](std::size_t done, std::size_t total) { shown.push_back(done * 100 / total); });
    EXPECT_NO_THROW(db.verify("WIDE"));
    EXPECT_TRUE(contentsOf(folder.path("WIDE.CDX")) == together);
    // The progress of the re-index runs once from nothing to the whole, however many passes it makes.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Taking the front or back of an empty list is undefined, so the test stops here if no
    // progress was shown.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 100U);
    // The first report must come in the first half of the work, not only once it is nearly done.
    EXPECT_LT(shown.front(), 50U);
    EXPECT_EQ(db.rowCount("WIDE"), 40'000U);
}

} // namespace
} // namespace borvantis::test
