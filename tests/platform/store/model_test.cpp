#include "platform/store/fixture.h"

#include <random>

namespace borvantis::test {
namespace {

/// Random work on a table and on a list in memory, which must always agree.
class Model : public StoreTest {
protected:
    using List = std::vector<std::optional<Item>>; ///< by row number; nothing for a deleted row

    int below(std::size_t limit) { return static_cast<int>(random() % limit); }

    /// Names come from a range that drifts, so that whole stretches of the tree fill up and empty again.
    Item randomItem()
    {
        const QString name = QString::number(100 + drift + below(6)) + QString(below(36), QChar('a' + below(3)));
        return {QString::number(below(400)),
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
                       : choice < 15 ? station[ITEM].by("ITEM2").first()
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

    void compare(const TableFolder& station)
    {
        compare(
            station[ITEM], [](const Item&) { return std::string(); }, false);
        compare(
            station[ITEM].by("ITEM1"), [](const Item& item) { return std::string(item.code.bytes()); }, false);
        compare(
            station[ITEM].by("ITEM2").reversed(),
            [](const Item& item) { return std::string(item.name.bytes()).append(item.code.bytes()); }, true);
        compare(
            station[ITEM].by("ITEM3"), [](const Item& item) { return item.due.toDigits().append(item.code.bytes()); },
            true);
        const Text<6> code = QString::number(below(400));
        EXPECT_EQ(station[ITEM].by("ITEM1").under(code).count(),
                  std::ranges::count_if(list, [&](const auto& item) { return item && item->code == code; }));
    }

    void compare(const Rows<Item>& rows, std::string (*keyOf)(const Item&), bool descending)
    {
        std::vector<Position> expected;
        for (RowNumber row = 1; row <= list.size(); ++row) {
            if (list[row - 1])
                expected.push_back({keyOf(*list[row - 1]), row});
        }
        std::ranges::sort(expected);
        if (descending)
            std::ranges::reverse(expected);
        const auto found = rows.toVector();
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t at = 0; at < found.size(); ++at) {
            ASSERT_EQ(found[at].rowNumber, expected[at].row);
            ASSERT_TRUE(ITEM.same(found[at], *list[expected[at].row - 1]));
        }
    }

    std::mt19937 random{20260101};
    List list;
    int drift = 0;
};

TEST_F(Model, TwoWorkstationsAgreeWithAListThroughRandomWork)
{
    TableFolder other = another();
    for (int round = 1; round <= 120 && !HasFailure(); ++round) {
        drift += below(3);
        work(below(2) == 0 ? db : other, below(8) == 0 ? 250 : 1 + below(10), 0);
        (below(2) == 0 ? db : other).verify("ITEM");
        if (round % 10 == 0)
            compare(other);
        if (round == 90) {
            other.closeTables();
            db.pack("ITEM");
            std::erase(list, std::nullopt);
        }
    }
    EXPECT_GT(list.size(), 800U);
}

} // namespace
} // namespace borvantis::test
