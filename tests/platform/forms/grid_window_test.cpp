/*
 * Puts a GridWindow through 2000 random steps for several row counts and checks it against a plain
 * integer model of the current row. The rows hold their own indexes, so the first and last value
 * in the window tell where it lies and whether a row is missing between them. The seed is fixed,
 * so a failing step comes up again on the next run.
 */
#include "platform/forms/grid_rows.h"
#include "platform/forms/grid_window.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace borvantis {
namespace {

TEST(GridWindow, IsAlwaysAFullUnbrokenRunOfRowsAndKnowsItsEnds)
{
    std::mt19937 random(1);
    const auto upTo = [&](int most) { return std::uniform_int_distribution(0, most)(random); };
    for (const int size : {1, 2, 5, 6, 40}) {
        std::vector<int> numbers(static_cast<std::size_t>(size));
        std::iota(numbers.begin(), numbers.end(), 0);
        GridWindow window;
        window.show(GridRows<int>(numbers).source);
        int current = 0;
        for (int step = 0; step < 2000; ++step) {
            const int by = upTo(1) ? 1 + upTo(5) : -1 - upTo(5);
            switch (upTo(5)) {
            case 0: window.setCapacity(1 + upTo(7)); break;
            case 1: window.scroll(by); break;
            case 2: window.scrollTo(upTo(4) / 4.0); break;
            case 3: window.reload(); break;
            // Cases 4 and 5 land here. Only a move changes the current row: of 5 rows, 3 plus 4
            // stops at 4.
            default:
                window.move(by);
                current = std::clamp(current + by, 0, size - 1);
                ASSERT_GE(window.currentLine(), 0);
            }
            const int top = window.rows().front().as<int>();
            const int bottom = window.rows().back().as<int>();
            ASSERT_EQ(window.current()->as<int>(), current);
            ASSERT_EQ(std::ssize(window.rows()), std::min(size, window.capacity()));
            ASSERT_EQ(bottom - top + 1, std::ssize(window.rows()));
            ASSERT_EQ(window.atTop(), top == 0);
            ASSERT_EQ(window.atBottom(), bottom == size - 1);
        }
    }
}

} // namespace
} // namespace borvantis
