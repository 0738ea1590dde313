// A change is cut short at each of its file calls in turn, by a failing disc, a killed workstation or a power cut,
// also while the next workstation mends it; whoever comes next finds the tables as they were or as they became.

#include "platform/store/fixture.h"
#include "platform/store/steps.h"
#include "support/store/foreign_packing.h"
#include "support/store/memory_disc.h"

#include <set>

namespace borvantis::test {
namespace {

using Fault = MemoryDisc::Fault;

const QString place = "/shared/firm";
const std::vector<std::string> tables = {"STOCK", "ORDERS", "LEDGER"};
/// A companion product's folder, with one table.
const QString companion = "/shared/jobs";
const std::string jobs = "JOBS";

/// Set BORVANTIS_LONG_TESTS to cut every mending short, not only one, and to lose power at every call.
bool isLong()
{
    return qEnvironmentVariableIsSet("BORVANTIS_LONG_TESTS");
}

TableFolder open(os::FileSystem& files, bool create = false)
{
    return TableFolder(
        place, {.container = "Firm", .create = create, .files = &files, .patience = std::chrono::milliseconds(20)});
}

TableFolder openCompanion(os::FileSystem& files, bool create = false)
{
    return TableFolder(companion, {.create = create, .files = &files, .patience = std::chrono::milliseconds(20)});
}

/// Every column of every row, deleted ones too, and the tags. Every tag is then checked against its rows, unless
/// another workstation is to check the same files.
std::string contentsOf(TableFolder& db, const std::string& table, bool verifies)
{
    const Structure structure = db.structureOf(table);
    std::string text = "\n" + table + ":";
    for (const TableColumn& column : structure.columns)
        text += ' ' + column.name + '(' + std::to_string(column.width) + ')';
    for (const TableTag& tag : structure.tags)
        text += " [" + tag.name + ' ' + tag.expression + ']';
    for (const auto& row : db[table].withDeleted()) {
        text += "\n" + std::to_string(row.rowNumber) + (row.isDeleted() ? "*" : " ");
        for (const TableColumn& column : structure.columns)
            text += '|' + row.text(column.name).toStdString();
    }
    if (verifies)
        db.verify(table);
    return text;
}

bool hasCompanion(os::FileSystem& files)
{
    return !files.list(companion).isEmpty();
}

/// Of every table of the folder, and of the companion's if there is one.
std::string contentsOf(TableFolder& db, bool verifies = true)
{
    std::string text;
    for (const std::string& table : db.tableNames())
        text += contentsOf(db, table, verifies);
    if (!hasCompanion(*db.options().files))
        return text;
    TableFolder other = openCompanion(*db.options().files);
    return text + contentsOf(other, jobs, verifies);
}

std::string contentsOf(TableFolder&& db)
{
    return contentsOf(db);
}

/// The line on which two contents part.
std::string firstDifference(const std::string& found, const std::string& expected)
{
    const auto at = std::size_t(std::ranges::mismatch(found, expected).in1 - found.begin());
    const std::size_t start = at == 0 ? 0 : found.rfind('\n', at - 1) + 1;
    const auto line = [&](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return "\"" + line(found).substr(0, 80) + "\" where \"" + line(expected).substr(0, 80) + "\" was expected";
}

Record itemRow(TableFolder& db, const std::string& table, int number)
{
    return db.blank(table)
        .setText("CODE", QString::number(number))
        .setText("NAME", QString("%1 %2").arg(QString(number % 7 + 1, QChar('n')), QString::number(number)))
        .setNumber("PRICE", Decimal::fromUnits(number * 101, 2))
        .setDate("DUE", number % 5 == 0 ? Date() : Date(2026, 3, 1).plusDays(number))
        .setText("NOTES", number % 3 == 0 ? QString(number * 10, 'm') : QString());
}

void prepareCompanion(os::FileSystem& files)
{
    TableFolder other = openCompanion(files, true);
    other.create(jobs, ITEM.structure());
    Transaction filling(other, jobs);
    for (int number = 1; number <= 8; ++number)
        filling.append(jobs, itemRow(other, jobs, number));
    filling.commit();
}

/// Three tables with enough rows for trees of several pages, some of them deleted.
void prepare(TableFolder& db)
{
    for (const std::string& table : tables) {
        db.create(table, ITEM.structure());
        Transaction transaction(db, table);
        for (int number = 1; number <= 40; ++number)
            transaction.append(table, itemRow(db, table, number));
        transaction.commit();
        Transaction removal(db, table);
        for (const RowNumber row : {3, 30, 31, 40})
            removal.remove(*db[table].at(row));
        removal.commit();
    }
}

/// Changes keys, memos and deletions in all three tables at once.
void transfer(TableFolder& db)
{
    Transaction transaction(db, tables[0], tables[1], tables[2]);
    for (RowNumber row = 10; row < 15; ++row) {
        auto found = *db[tables[0]].at(row);
        found.setText("NAME", "moved " + found.text("NAME")).setText("NOTES", "transferred");
        transaction.update(found);
    }
    transaction.remove(*db[tables[1]].byName("ITEM2").first());
    for (int number = 200; number < 210; ++number)
        transaction.append(tables[1], itemRow(db, tables[1], number));
    auto last = *db[tables[2]].byName("ITEM3").last();
    last.setDate("DUE", Date(2030, 1, 1));
    transaction.update(last);
    transaction.commit();
}

/// Gives rows new codes in one of our tables and in the companion's as one change, as a contract's renumbering
/// moves its documents in the job register.
void acrossFolders(TableFolder& db)
{
    TableFolder other = openCompanion(*db.options().files);
    Transaction ours(db, tables[0]);
    Transaction theirs(other, jobs);
    for (RowNumber row = 5; row < 7; ++row) {
        auto found = *db[tables[0]].at(row);
        found.setText("CODE", "R" + found.text("CODE"));
        ours.update(found);
        auto job = *other[jobs].at(row);
        job.setText("CODE", "R" + job.text("CODE"));
        theirs.update(job);
    }
    ours.commitWith(theirs);
}

void pack(TableFolder& db)
{
    db.pack(tables[0]);
}

/// Widens a column, adds one and a tag on it.
void changeColumns(TableFolder& db)
{
    Structure structure = db.structureOf(tables[2]);
    structure.set(TableColumn{"NAME", ColumnType::text, 50});
    structure.set(TableColumn{"GRADE", ColumnType::text, 2});
    structure.set(TableTag{"ITEM4", "GRADE+CODE"});
    db.restructure(tables[2], structure, [](const Record& before, Record& after) {
        after.setText("GRADE", before.number("PRICE") > Decimal(20) ? "A" : "B");
    });
}

/// Another program packs every tag of the three tables again its own way, filling leaves to the last byte.
void packTheOtherWay(os::FileSystem& files)
{
    for (const std::string& table : tables) {
        const auto index = files.open(place + '/' + QString::fromStdString(table) + ".CDX", os::OpenMode::write);
        std::string bytes(index->size(), '\0');
        index->read(0, bytes);
        ASSERT_TRUE(packAsAnotherProgram(bytes, [](std::string_view) { return std::optional(' '); }));
        index->write(0, bytes);
        index->sync();
    }
}

struct Change {
    const char* name;
    void (*work)(TableFolder&);
    /// Whether a workstation may have the tables open meanwhile.
    bool isShared;
    bool startsPackedTheOtherWay = false;
    bool spansFolders = false;

    // NOLINTNEXTLINE(readability-identifier-naming): GoogleTest finds a printer by this name
    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

/// One way of cutting a change short at one call.
struct Cut {
    Fault fault;
    bool losesPower = false;
    bool keepsSomeWrites = false; ///< of those that were not synced
};

const std::vector<Cut> cuts = {{Fault::fail}, {Fault::die}, {Fault::die, true}, {Fault::die, true, true}};

std::ostream& operator<<(std::ostream& out, const Cut& cut)
{
    out << (cut.fault == Fault::fail ? "failed" : "died");
    if (cut.losesPower)
        out << (cut.keepsSomeWrites ? ", power lost with some writes kept" : ", power lost");
    return out;
}

class Interrupted : public testing::TestWithParam<Change> {
protected:
    Interrupted()
    {
        {
            auto db = open(before_.station(), true);
            prepare(db);
        }
        if (GetParam().startsPackedTheOtherWay)
            packTheOtherWay(before_.station());
        if (GetParam().spansFolders)
            prepareCompanion(before_.station());
    }

    void SetUp() override
    {
        MemoryDisc disc(before_);
        old_ = contentsOf(open(disc.station()));
        std::uint64_t start = 0;
        {
            auto db = open(disc.station());
            start = disc.calls();
            GetParam().work(db);
        }
        // The workstation's closing counts, since it then syncs what its commits left unsynced.
        calls_ = disc.calls() - start;
        for (const std::uint64_t call : disc.syncs())
            syncs_.insert(call - start);
        new_ = contentsOf(open(disc.station()));
        ASSERT_NE(old_, new_);
        {
            MemoryDisc again(before_);
            const KeptSteps kept;
            {
                auto db = open(again.station());
                start = again.calls();
                GetParam().work(db);
            }
            keptCalls_ = again.calls() - start;
        }
        quiet_ = callsToOpen(before_);
    }

    /// Runs the change on a copy of the prepared disc, cut short at the call `at` after opening, and checks what
    /// the workstation itself and one that had the tables open then see. At every other call both keep what they
    /// read for the user's step, which ends before the bystander looks again.
    MemoryDisc crashAt(std::uint64_t at, const Cut& cut)
    {
        MemoryDisc disc(before_);
        std::optional<KeptSteps> kept;
        if (at % 2 == 0 && at <= keptCalls_)
            kept.emplace();
        std::optional<TableFolder> bystander;
        if (GetParam().isShared && !cut.losesPower) {
            bystander.emplace(openTables(disc.station()));
        }
        done_ = false;
        std::uint64_t start = 0;
        {
            auto db = open(disc.station());
            start = disc.calls();
            disc.faultAt(start + at, cut.fault);
            try {
                GetParam().work(db);
                done_ = true;
            } catch (const Failure&) {
            }
            // Only a workstation that has not died hears of the failure, and goes on.
            known_ = done_ || cut.fault == Fault::fail;
            if (cut.fault == Fault::fail && disc.calls() - start >= at)
                expectOldOrNew(db, "the workstation itself", false);
        }
        workCalls_ = disc.calls() - start;
        endStep();
        if (bystander)
            expectOldOrNew(*bystander, "a workstation that had the tables open", false);
        if (cut.losesPower) {
            std::mt19937 chance(static_cast<unsigned>(at));
            disc.cutPower(cut.keepsSomeWrites ? &chance : nullptr);
        }
        return disc;
    }

    /// Returns what was found.
    std::string expectOldOrNew(TableFolder& db, const char* who, bool verifies = true)
    {
        SCOPED_TRACE(who);
        try {
            const std::string found = contentsOf(db, verifies);
            // A transaction that reports a failure has changed nothing; a pack or a restructure may be finished
            // by whoever comes next.
            const bool isNew = known_ ? done_ || (!GetParam().isShared && found != old_) : found != old_;
            const std::string& expected = isNew ? new_ : old_;
            EXPECT_TRUE(found == expected) << (known_ ? isNew ? "not the new" : "not the old" : "neither old nor new")
                                           << " contents, from " << firstDifference(found, expected);
            return found;
        } catch (const Failure& failure) {
            ADD_FAILURE() << failure.text().toStdString();
            return {};
        }
    }

    std::string expectOldOrNew(TableFolder&& db, const char* who) { return expectOldOrNew(db, who); }

    /// A fresh workstation opens the tables, which is when it mends them, and is itself cut short at each call in
    /// turn; the one after it must find what it would have found had nothing gone wrong.
    void expectMendedDespiteCuts(const MemoryDisc& crashed)
    {
        const std::string mended = contentsOf(open(MemoryDisc(crashed).station()));
        const std::uint64_t calls = callsToOpen(crashed);
        for (std::uint64_t at = 1; at <= calls && !HasFailure(); ++at) {
            for (const Fault fault : {Fault::fail, Fault::die}) {
                SCOPED_TRACE(testing::Message() << "mending cut short at call " << at << " of " << calls);
                MemoryDisc disc(crashed);
                disc.faultAt(disc.calls() + at, fault);
                try {
                    openTables(disc.station());
                } catch (const Failure&) {
                }
                EXPECT_EQ(expectOldOrNew(open(disc.station()), "the workstation after the mender"), mended);
            }
        }
    }

    static TableFolder openTables(os::FileSystem& files)
    {
        auto db = open(files);
        for (const std::string& table : tables)
            db.rowCount(table);
        if (hasCompanion(files))
            openCompanion(files).rowCount(jobs);
        return db;
    }

    static std::uint64_t callsToOpen(const MemoryDisc& disc)
    {
        MemoryDisc copy(disc);
        const std::uint64_t start = copy.calls();
        openTables(copy.station());
        return copy.calls() - start;
    }

    MemoryDisc before_;
    std::string old_;
    std::string new_;
    std::uint64_t calls_ = 0;
    std::uint64_t keptCalls_ = 0; ///< when the change keeps what it reads for the user's step
    std::uint64_t quiet_ = 0;
    std::set<std::uint64_t> syncs_; ///< counted from the start of the change
    std::uint64_t workCalls_ = 0;
    bool done_ = false;
    bool known_ = false;
};

TEST_P(Interrupted, LeavesTheOldOrTheNew)
{
    std::vector<std::pair<std::uint64_t, Cut>> toMend;
    for (std::uint64_t at = 1; at <= calls_ && !HasFailure(); ++at) {
        for (const Cut& cut : cuts) {
            // Until the next sync, a power cut that loses every write leaves the same. One that keeps some at
            // random is tried at every call only in a long run.
            if (cut.losesPower && (cut.keepsSomeWrites ? !isLong() && at % 3 != 0 : at > 1 && !syncs_.contains(at - 1)))
                continue;
            SCOPED_TRACE(testing::Message() << "cut short at call " << at << " of " << calls_ << ": " << cut);
            MemoryDisc disc = crashAt(at, cut);
            const std::uint64_t start = disc.calls();
            auto next = openTables(disc.station());
            const bool mended = disc.calls() - start > quiet_;
            expectOldOrNew(next, "the next workstation");
            if (cut.fault == Fault::die && mended)
                toMend.emplace_back(at, cut);
        }
    }
    crashAt(std::numeric_limits<std::uint32_t>::max(), cuts.front());
    ASSERT_TRUE(done_ && workCalls_ == calls_) << "the change was not cut short at every call";
    ASSERT_FALSE(toMend.empty()) << "no cut left anything to mend";

    // Each of these costs as many runs as the mending makes calls, so only one is tried unless the run is long.
    const std::size_t stride = isLong() ? 1 : toMend.size();
    for (std::size_t at = stride / 2; at < toMend.size() && !HasFailure(); at += stride) {
        const auto& [call, cut] = toMend[at];
        SCOPED_TRACE(testing::Message() << "cut short at call " << call << " of " << calls_ << ": " << cut);
        expectMendedDespiteCuts(crashAt(call, cut));
    }
}

TEST_P(Interrupted, SurvivesAPowerCutOnceItHasReturned)
{
    done_ = known_ = true;
    for (unsigned seed = 0; seed < 4 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "power cut with seed " << seed);
        MemoryDisc disc(before_);
        {
            auto db = open(disc.station());
            GetParam().work(db);
            // Seed 0 loses every write that was not synced, the others keep some of them.
            std::mt19937 chance(seed);
            disc.cutPower(seed == 0 ? nullptr : &chance);
        }
        expectOldOrNew(open(disc.station()), "the next workstation");
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, Interrupted,
                         testing::Values(Change{"ThreeTableTransaction", transfer, true},
                                         Change{"ThreeTableTransactionOnPagesPackedTheOtherWay", transfer, true, true},
                                         Change{"Pack", pack, false}, Change{"ColumnChange", changeColumns, false},
                                         Change{"AcrossFolders", acrossFolders, true, false, true}),
                         [](const auto& info) { return info.param.name; });

/// A save that changes keys waits for the disc twice: for the journal entry, and then for the rows. The tags follow
/// when the workstation closes.
TEST(DurableSave, WaitsForTheDiscTwice)
{
    MemoryDisc disc;
    auto db = open(disc.station(), true);
    db.create(tables[0], ITEM.structure());
    const auto syncsOf = [&](const auto& save) {
        const std::size_t before = disc.syncs().size();
        Transaction transaction(db, tables[0]);
        save(transaction);
        transaction.commit();
        return disc.syncs().size() - before;
    };
    syncsOf([&](Transaction& transaction) { transaction.append(tables[0], itemRow(db, tables[0], 1)); });
    EXPECT_EQ(syncsOf([&](Transaction& transaction) { transaction.append(tables[0], itemRow(db, tables[0], 2)); }), 2);
    EXPECT_EQ(syncsOf([&](Transaction& transaction) {
                  auto row = *db[tables[0]].at(1);
                  row.setText("CODE", "9");
                  transaction.update(row);
              }),
              2);
}

} // namespace
} // namespace borvantis::test
