/*
 * Times the print engine against plain QPainter calls on the same 10,000 rows, each side writing
 * its own PDF. The bare side gets its texts ready made, while the engine's time includes building
 * the cells and the table.
 */
#include "bench.h"

#include "platform/print/layout.h"
#include "platform/print/painting.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace borvantis::bench {
namespace {

constexpr int rowCount = 10'000;
constexpr double allowedRatio = 3;

// Each value follows from the row number alone, so both sides print the same data: row 400 gives
// SUPP100, phase 9 and 5 February 2026.
print::Table::Cells rowOf(int row)
{
    return {QString("1234/SC/%1").arg(row),
            QString("SUPP%1").arg(row % 300),
            QString("Groundworks, phase %1").arg(row % 17),
            Date(2026, 1, 1).plusDays(row % 365),
            Decimal::fromUnits(row * 1234, 2),
            Decimal::fromUnits(row * 61, 2)};
}

void throughTheEngine(const QString& path)
{
    using print::Holds;
    print::Table table({{"Order", 30},
                        {"Supplier", 22},
                        {"Works"},
                        {"Date", 20},
                        {"Value", 30, Holds::sums},
                        {"Retention", 28, Holds::sums}});
    for (int row = 0; row < rowCount; ++row)
        table.row(rowOf(row));
    table.total("Total");
    print::writePdf(print::report({.title = "Orders"}, {std::move(table)}), path);
}

void withBareCalls(const QString& path, const std::vector<QStringList>& rows)
{
    constexpr int rowsOnPage = 42;
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 8));
    for (int row = 0; row < rowCount; ++row) {
        // The writer starts with a page, so row 0 must not ask for one; row 42 opens the second
        // and starts again at height 300.
        if (row > 0 && row % rowsOnPage == 0)
            writer.newPage();
        for (int column = 0; column < rows[row].size(); ++column)
            painter.drawText(column * 1500, 300 + row % rowsOnPage * 280, rows[row][column]);
    }
}

} // namespace

bool measurePrint()
{
    std::vector<QStringList> texts(rowCount);
    for (int row = 0; row < rowCount; ++row)
        for (const auto& cell : rowOf(row))
            texts[row] << cell.text(DateOrder::dayFirst);

    const QTemporaryDir scratch;
    const double bare = bestOfThree([&] { withBareCalls(scratch.filePath("bare.pdf"), texts); });
    const double engine = bestOfThree([&] { throughTheEngine(scratch.filePath("engine.pdf")); });
    // The engine may take up to three times as long: 0.5 s against 0.2 s gives 0.40 and passes,
    // 0.7 s gives 0.29 and falls short.
    return report("10,000 rows to PDF", engine, "bare painter", bare, 1 / allowedRatio);
}

} // namespace borvantis::bench
