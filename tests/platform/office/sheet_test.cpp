/*
 * Writes sheets in three Excel formats and has a Python script read them back, so the writers are
 * checked by a reader that shares no code with them. The script prints the kind of file and then a
 * line for each row.
 */
#include "platform/office/sheet.h"
#include "platform/values/failure.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::office {
namespace {

QString readBack(const QString& path)
{
    return test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/office/read_sheet.py"), path});
}

TEST(Sheet, EveryFormatKeepsTextAsTextAndAmountsExact)
{
    const Sheet sheet{{"CODE", "DESCRIP   ", "LET"},
                      {{"0113 ", "=1+1", 123'456'789.01_d}, {"", "Café £5\r\nLeeds", -0.07_d}}};
    // A text keeps its padding, as the report built it.
    const QString rows = R"(['CODE', 'DESCRIP   ', 'LET']
['0113 ', '=1+1', 123456789.01]
['', 'Caf\xe9 \xa35\nLeeds', -0.07]
)";
    const QTemporaryDir folder;
    for (const auto& [write, name, kind] : {std::tuple{&writeWorkbook, "a.xlsx", "xlsx\n"},
                                            {&writeExcel2, "b.xls", "BIFF 21\n"},
                                            {&writeExcel5, "c.xls", "BIFF 50\n"}}) {
        write(folder.filePath(name), sheet);
        EXPECT_EQ(readBack(folder.filePath(name)), kind + rows);
        // The folder does not exist, and each writer must throw instead of returning quietly.
        EXPECT_THROW(write(folder.filePath("missing/") + name, sheet), Failure);
    }
}

TEST(Sheet, TheOldFormatsHoldAFullSheetAndRefuseMore)
{
    // With the heading this makes 16,384 rows, the most that the old formats hold. The texts of
    // 300 letters come back cut to 255.
    Sheet sheet{{"DESCRIP"}, {16'383, {QString(300, 'x')}}};
    const QTemporaryDir folder;
    const QString path = folder.filePath("full.xls");
    for (const auto write : {&writeExcel2, &writeExcel5}) {
        write(path, sheet);
        EXPECT_EQ(readBack(path).count("['" + QString(255, 'x') + "']"), 16'383);
    }
    sheet.rows.push_back({"one more"});
    EXPECT_THROW(writeExcel2(path, sheet), Failure);
    EXPECT_THROW(writeExcel5(path, sheet), Failure);
}

} // namespace
} // namespace borvantis::office
