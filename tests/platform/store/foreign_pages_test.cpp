// Tag pages that another program packed more tightly than we do, each filled to its last byte: every kind of change
// on them leaves every tag sound, and every page that a change had no need to touch exactly as it was.

#include "platform/store/fixture.h"
#include "support/store/foreign_packing.h"

#include <numeric>
#include <random>

namespace borvantis::test {
namespace {

/// One kind of key. Its values come in pairs, the second of which shares with the first the bytes of the first's
/// fill, which is where the other program's duplicate counts reach further than ours.
struct KeyKind {
    const char* name;
    TableColumn column;
    char fill;
    void (*set)(Record& row, int place); ///< the value at this place in the keys' order

    // NOLINTNEXTLINE(readability-identifier-naming): GoogleTest finds a printer by this name
    friend void PrintTo(const KeyKind& kind, std::ostream* out) { *out << kind.name; }
};

const KeyKind kinds[] = {
    {"Character",
     {"KEY", ColumnType::text, 10},
     ' ',
     [](Record& row, int place) {
         const int pair = place / 2;
         QString key;
         for (int digit = pair; key.size() < 3; digit /= 20)
             key.prepend(QChar('A' + digit % 20));
         row.setText("KEY", place % 2 == 0 ? key : key + ' ' + QChar('A' + pair % 26));
     }},
    {"Numeric",
     {"KEY", ColumnType::number, 12},
     '\0',
     [](Record& row, int place) { row.setNumber("KEY", Decimal((place / 2 + 1) * 65536LL + place % 2)); }},
    {"Date",
     {"KEY", ColumnType::date},
     '\0',
     [](Record& row, int place) {
         // Days that are a multiple of 512 leave their keys' last bytes empty, which the next day's fills.
         const Date start(1900, 1, 1);
         const int first = int((512 - start.julianDay() % 512) % 512);
         row.setDate("KEY", start.plusDays(first + place / 2 * 512 + place % 2));
     }},
};

/// Ascending and descending, with a filter and without.
const std::vector<TableTag> tags = {
    {"UP", "KEY"}, {"DOWN", "KEY", true}, {"LIVEUP", "KEY", false, "LIVE"}, {"LIVEDOWN", "KEY", true, "LIVE"}};

/// A table of this kind of keys whose index was then packed the other way.
struct Packed {
    std::string rows;
    std::string index;
    std::vector<PackedTag> tags;

    /// The rows of the tag UP's leaf, from the left.
    const std::vector<std::uint32_t>& leaf(std::size_t at) const { return tags.front().leaves.at(at); }
};

FillOf fillOf(char fill)
{
    return [fill](std::string_view) { return std::optional(fill); };
}

Packed packedTable(const KeyKind& kind, int count)
{
    ScratchFolder folder;
    {
        auto db = folder.open();
        db.create("KEYS", {{kind.column, {"LIVE", ColumnType::logical}}, tags});
        std::vector<int> places(static_cast<std::size_t>(count));
        std::iota(places.begin(), places.end(), 0);
        std::shuffle(places.begin(), places.end(), std::mt19937(7));
        Transaction transaction(db, "KEYS");
        for (const int place : places) {
            Record row = db.blank("KEYS");
            kind.set(row, place);
            transaction.append("KEYS", row.setLogical("LIVE", place % 3 != 0));
        }
        transaction.commit();
    }
    Packed packed{contentsOf(folder.path("KEYS.DBF")).toStdString(), contentsOf(folder.path("KEYS.CDX")).toStdString()};
    auto made = packAsAnotherProgram(packed.index, fillOf(kind.fill));
    if (made)
        packed.tags = std::move(*made);
    return packed;
}

struct Change {
    std::string what;
    std::function<void(TableFolder& db, const Packed& packed)> make;
};

Stored<Record> rowAt(TableFolder& db, std::uint32_t row)
{
    return *db["KEYS"].at(row);
}

/// A new row with the same key as this one, which therefore comes just after it in every tag.
void appendCopies(TableFolder& db, std::uint32_t row, int copies = 1)
{
    Transaction transaction(db, "KEYS");
    for (int copy = 0; copy < copies; ++copy)
        transaction.append("KEYS", rowAt(db, row));
    transaction.commit();
}

void remove(TableFolder& db, const std::vector<std::uint32_t>& rows)
{
    Transaction transaction(db, "KEYS");
    for (const std::uint32_t row : rows)
        transaction.remove(rowAt(db, row));
    transaction.commit();
}

std::vector<Change> changesOf(const Packed& packed)
{
    std::vector<Change> changes;
    const auto& second = packed.leaf(1);
    // In front of its first entry, which follows the last of the leaf before, and after each of its entries.
    changes.push_back({"an insertion at the start of a leaf",
                       [](TableFolder& db, const Packed& packed) { appendCopies(db, packed.leaf(0).back()); }});
    for (std::size_t at = 0; at < second.size(); ++at) {
        changes.push_back({"an insertion after entry " + std::to_string(at) + " of a leaf",
                           [at](TableFolder& db, const Packed& packed) { appendCopies(db, packed.leaf(1)[at]); }});
    }
    for (const std::size_t at : {std::size_t(0), second.size() / 2, second.size() - 1}) {
        changes.push_back({"a removal of entry " + std::to_string(at) + " of a leaf",
                           [at](TableFolder& db, const Packed& packed) { remove(db, {packed.leaf(1)[at]}); }});
    }
    changes.push_back({"a key moved to another leaf and out of the filter", [](TableFolder& db, const Packed& packed) {
                           auto moved = rowAt(db, packed.leaf(1)[3]);
                           moved.copyFrom(rowAt(db, packed.leaf(2)[5])).setLogical("LIVE", !moved.logical("LIVE"));
                           Transaction transaction(db, "KEYS");
                           transaction.update(moved);
                           transaction.commit();
                       }});
    changes.push_back({"a leaf split many times",
                       [](TableFolder& db, const Packed& packed) { appendCopies(db, packed.leaf(1)[4], 150); }});
    changes.push_back({"a leaf emptied, so that its neighbours join",
                       [](TableFolder& db, const Packed& packed) { remove(db, packed.leaf(1)); }});
    changes.push_back(
        {"all but the first leaf emptied, so that it becomes the root", [](TableFolder& db, const Packed& packed) {
             std::vector<std::uint32_t> rows;
             for (std::size_t at = 1; at < packed.tags.front().leaves.size(); ++at)
                 rows.insert(rows.end(), packed.leaf(at).begin(), packed.leaf(at).end());
             remove(db, rows);
         }});
    return changes;
}

void expectSoundAfterEachChange(const KeyKind& kind, const Packed& packed, const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ScratchFolder folder;
        overwrite(folder.path("KEYS.DBF"), 0, packed.rows);
        overwrite(folder.path("KEYS.CDX"), 0, packed.index);
        auto db = folder.open();
        ASSERT_NO_THROW(db.verify("KEYS")) << "as packed";
        try {
            change.make(db, packed);
            db.verify("KEYS");
        } catch (const Failure& failure) {
            ADD_FAILURE() << failure.text().toStdString();
        }
        db.closeTables();
        const auto [kept, spoilt] =
            pagesKept(packed.index, contentsOf(folder.path("KEYS.CDX")).toStdString(), fillOf(kind.fill));
        EXPECT_EQ(spoilt, 0) << "pages whose entries stayed but whose bytes changed";
        if (packed.tags.front().leaves.size() > 3) {
            EXPECT_GT(kept, 0) << "no page was left as it was";
        }
    }
}

class ForeignPages : public testing::TestWithParam<KeyKind> {};

TEST_P(ForeignPages, EveryChangeLeavesEveryTagSound)
{
    const KeyKind& kind = GetParam();
    const Packed packed = packedTable(kind, 600);
    ASSERT_EQ(packed.tags.size(), tags.size());
    for (const PackedTag& tag : packed.tags) {
        SCOPED_TRACE(tag.name);
        // Otherwise the test would not show what it is meant to.
        ASSERT_GE(tag.leaves.size(), 4U);
        EXPECT_GT(tag.fullLeaves, int(tag.leaves.size()) / 2);
        EXPECT_GT(tag.tighterLeaves, int(tag.leaves.size()) / 2);
    }
    expectSoundAfterEachChange(kind, packed, changesOf(packed));
}

TEST_P(ForeignPages, AFullRootLeafGivesWayToANewRoot)
{
    const KeyKind& kind = GetParam();
    // As many keys as the first leaf of a larger table holds, so that here they fill the root to the last byte.
    const int count = int(packedTable(kind, 300).leaf(0).size());
    const Packed packed = packedTable(kind, count);
    ASSERT_EQ(packed.tags.front().levels, 1);
    ASSERT_EQ(packed.tags.front().fullLeaves, 1);
    ASSERT_EQ(packed.tags.front().tighterLeaves, 1);
    const auto& only = packed.leaf(0);
    expectSoundAfterEachChange(
        kind, packed,
        {{"an insertion at the start", [&](TableFolder& db, const Packed&) { appendCopies(db, only.front()); }},
         {"an insertion in the middle",
          [&](TableFolder& db, const Packed&) { appendCopies(db, only[only.size() / 2]); }},
         {"an insertion at the end", [&](TableFolder& db, const Packed&) { appendCopies(db, only.back()); }},
         {"a removal", [&](TableFolder& db, const Packed&) { remove(db, {only[only.size() / 2]}); }}});
}

INSTANTIATE_TEST_SUITE_P(Keys, ForeignPages, testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace borvantis::test
