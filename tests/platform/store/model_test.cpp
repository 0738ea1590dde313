#include "platform/store/fixture.h"
#include "platform/store/steps.h"
#include "support/store/foreign_packing.h"

#include <random>

namespace borvantis::test {
namespace {

/// A tag as the model sees it: how to make an item's key, and which way it reads.
struct TagOf {
    const char* name;
    std::string (*keyOf)(const Item&);
    bool descending;
};

const TagOf tags[] = {
    {"ITEM1", [](const Item& item) { return std::string(item.code.bytes()); }, false},
    {"ITEM2", [](const Item& item) { return std::string(item.name.bytes()).append(item.code.bytes()); }, false},
    {"ITEM3", [](const Item& item) { return item.due.toDigits().append(item.code.bytes()); }, true},
};

/// How a key's beginning compares with a prefix: below it, beginning with it, or above it.
int compareStart(const std::string& key, const std::string& prefix)
{
    return key.compare(0, prefix.size(), prefix);
}

/// Set BORVANTIS_LONG_TESTS for five times as many rounds, over a table that grows five times as large.
int rounds()
{
    return qEnvironmentVariableIsSet("BORVANTIS_LONG_TESTS") ? 600 : 120;
}

/// How the random work meets the files.
struct Way {
    const char* name;
    /// The tags are packed again from time to time as another program packs them, so that the work meets pages of
    /// both kinds.
    bool packsTheOtherWay = false;
    /// Both workstations keep what they read for a few rounds at a time, as for a step of the user's.
    bool keepsSteps = false;
};

/// Random work on a table and on a list in memory, which must always agree.
class Model : public StoreTest, public testing::WithParamInterface<Way> {
protected:
    using List = std::vector<std::optional<Item>>; ///< by row number; nothing for a deleted row

    int below(std::size_t limit) { return static_cast<int>(random() % limit); }

    /// Names come from a range that drifts, so that whole stretches of the tree fill up and empty again.
    Item randomItem()
    {
        const QString name = QString::number(100 + drift + below(6)) + QString(below(36), QChar('a' + below(3)));
        // A code with a space lets another program's duplicate counts reach into the previous key's fill.
        const QString code = QString::number(below(400));
        return {GetParam().packsTheOtherWay && below(3) == 0 ? code + ' ' + QString::number(below(10)) : code,
                below(20) == 0 ? QString() : name,
                Decimal::fromUnits(below(9999) - 5000, 2),
                below(5) == 0 ? Date() : Date(2026, 1, 1).plusDays(below(40)),
                below(2) == 0,
                QString(below(3) * 50, 'm')};
    }

    void work(TableFolder& station, int steps, int depth)
    {
        const List before = list;
        Transaction transaction(station, ITEM);
        for (int step = 0; step < steps; ++step) {
            const int choice = below(20);
            auto row = choice < 6    ? std::nullopt
                       : choice < 15 ? station[ITEM].byName("ITEM2").first()
                                     : station[ITEM].at(below(list.size() + 1));
            if (choice == 0 && depth < 2) {
                work(station, 4, depth + 1);
            } else if (!row) {
                list.push_back(randomItem());
                EXPECT_EQ(transaction.append(ITEM, *list.back()).rowNumber, list.size());
            } else if (choice == 19) {
                transaction.remove(*row);
                list[row->rowNumber - 1].reset();
            } else {
                row->row() = randomItem();
                row->name = QString::number(106 + drift) + row->name.str();
                transaction.update(*row);
                list[row->rowNumber - 1] = row->row();
            }
        }
        if (depth == 0 && below(4) == 0)
            compare(station);
        below(6) == 0 ? void(list = before) : transaction.commit();
    }

    /// The live rows' positions in the order in which the tag reads them.
    std::vector<Position> expected(const TagOf& tag) const
    {
        std::vector<Position> positions;
        for (RowNumber row = 1; row <= list.size(); ++row) {
            if (list[row - 1])
                positions.push_back({tag.keyOf(*list[row - 1]), row});
        }
        std::ranges::sort(positions);
        if (tag.descending)
            std::ranges::reverse(positions);
        return positions;
    }

    void compare(const TableFolder& station)
    {
        std::vector<Position> inRowOrder;
        for (RowNumber row = 1; row <= list.size(); ++row) {
            if (list[row - 1])
                inRowOrder.push_back({{}, row});
        }
        expectRows(station[ITEM], inRowOrder);
        for (const TagOf& tag : tags) {
            SCOPED_TRACE(tag.name);
            const auto positions = expected(tag);
            const auto rows = station[ITEM].byName(tag.name);
            expectRows(rows, positions);
            auto backwards = positions;
            std::ranges::reverse(backwards);
            expectRows(rows.reversed(), backwards);
            expectTurningWalk(rows, positions);
        }
        expectSeeks(station);
    }

    void expectRows(const Rows<Item>& rows, const std::vector<Position>& positions)
    {
        const auto found = rows.toVector();
        ASSERT_EQ(found.size(), positions.size());
        for (std::size_t at = 0; at < found.size(); ++at) {
            ASSERT_EQ(found[at].rowNumber, positions[at].row);
            ASSERT_TRUE(ITEM.same(found[at], *list[positions[at].row - 1]));
        }
    }

    /// From a row somewhere in the middle, steps back and forth, past both ends.
    void expectTurningWalk(const Rows<Item>& rows, const std::vector<Position>& positions)
    {
        if (positions.empty())
            return;
        auto cursor = rows.cursor();
        auto at = static_cast<std::ptrdiff_t>(below(positions.size()));
        ASSERT_TRUE(cursor.seek(positions[at]));
        for (int turn = 0; turn < 6; ++turn) {
            const bool forwards = turn % 2 == 0;
            for (int step = below(12); step > 0; --step) {
                const bool moved = forwards ? cursor.next() : cursor.previous();
                const auto next = at + (forwards ? 1 : -1);
                ASSERT_EQ(moved, next >= 0 && next < std::ssize(positions));
                at = moved ? next : at;
                ASSERT_EQ(cursor.row().rowNumber, positions[at].row);
            }
        }
    }

    /// Whole keys, prefixes and near seeks both ways, on an ascending and a descending tag.
    void expectSeeks(const TableFolder& station)
    {
        const auto firstRowOf = [](const std::vector<Position>& positions, auto matches) -> RowNumber {
            const auto found = std::ranges::find_if(positions, matches);
            return found == positions.end() ? 0 : found->row;
        };
        const auto lastRowOf = [](const std::vector<Position>& positions, auto matches) -> RowNumber {
            const auto found = std::ranges::find_if(positions.rbegin(), positions.rend(), matches);
            return found == positions.rend() ? 0 : found->row;
        };
        const auto numberOf = [](const auto& row) { return row ? row->rowNumber : RowNumber(0); };

        const Text<6> code = QString::number(below(400));
        const auto byCode = expected(tags[0]);
        EXPECT_EQ(numberOf(station[ITEM].byName("ITEM1").find(code)),
                  firstRowOf(byCode, [&](const Position& at) { return at.key == std::string(code.bytes()); }));

        const QString name = QString::number(100 + drift + below(10)) + QString(below(3), QChar('a' + below(3)));
        const std::string prefix = name.toStdString();
        const auto byName = expected(tags[1]);
        const auto rows = station[ITEM].byName("ITEM2");
        EXPECT_EQ(rows.startingWith(name).count(),
                  std::ranges::count_if(byName, [&](const Position& at) { return compareStart(at.key, prefix) == 0; }));
        EXPECT_EQ(numberOf(rows.from(name).first()),
                  firstRowOf(byName, [&](const Position& at) { return compareStart(at.key, prefix) >= 0; }));
        EXPECT_EQ(numberOf(rows.upTo(name).last()),
                  lastRowOf(byName, [&](const Position& at) { return compareStart(at.key, prefix) <= 0; }));

        // A descending tag reads from the highest key down, so "from" there means from this key downwards.
        const Date due = Date(2026, 1, 1).plusDays(below(45));
        const auto byDue = expected(tags[2]);
        const auto dues = station[ITEM].byName("ITEM3");
        EXPECT_EQ(numberOf(dues.from(due).first()),
                  firstRowOf(byDue, [&](const Position& at) { return compareStart(at.key, due.toDigits()) <= 0; }));
        EXPECT_EQ(numberOf(dues.upTo(due).last()),
                  lastRowOf(byDue, [&](const Position& at) { return compareStart(at.key, due.toDigits()) >= 0; }));
    }

    /// Another program packs the tags anew while our workstations have the table closed.
    void packTheOtherWay(TableFolder& other)
    {
        if (!GetParam().packsTheOtherWay)
            return;
        db.closeTables();
        other.closeTables();
        std::string index = contentsOf(folder.path("ITEM.CDX")).toStdString();
        const auto packed = packAsAnotherProgram(index, [](std::string_view) { return std::optional(' '); });
        ASSERT_TRUE(packed);
        for (const PackedTag& tag : *packed)
            tighterLeaves += tag.tighterLeaves;
        overwrite(folder.path("ITEM.CDX"), 0, index);
    }

    std::mt19937 random{20260101};
    List list;
    int tighterLeaves = 0; ///< leaves that another program packed more tightly than we would
    int drift = 0;
};

TEST_P(Model, TwoWorkstationsAgreeWithAListThroughRandomWork)
{
    TableFolder other = another();
    std::optional<KeptSteps> kept;
    if (GetParam().keepsSteps)
        kept.emplace();
    for (int round = 1; round <= rounds() && !HasFailure(); ++round) {
        if (round % 3 == 0)
            endStep();
        if (round % 5 == 2)
            packTheOtherWay(other);
        drift += below(3);
        work(below(2) == 0 ? db : other, below(8) == 0 ? 250 : 1 + below(10), 0);
        // Besides comparing every tag with the rows, this checks the trees: neighbour links, parents' keys and
        // the free bytes of each page, which no other reader of the files looks at.
        (below(2) == 0 ? db : other).verify("ITEM");
        if (round % 10 == 0)
            compare(other);
        if (round % 90 == 0 || round % 90 == 45) {
            other.closeTables();
            round % 90 == 0 ? db.pack("ITEM") : db.reindex("ITEM");
            if (round % 90 == 0)
                std::erase(list, std::nullopt);
            compare(db);
            packTheOtherWay(other);
        }
    }
    EXPECT_GT(list.size(), 400U);
    EXPECT_EQ(tighterLeaves > 0, GetParam().packsTheOtherWay);
}

INSTANTIATE_TEST_SUITE_P(Ways, Model,
                         testing::Values(Way{"OurWay"}, Way{"TheOtherWay", true}, Way{"KeptForSteps", false, true}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace borvantis::test
