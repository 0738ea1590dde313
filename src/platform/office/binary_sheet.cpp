// The old binary formats are a run of records: a type, a length and the fields.

#include "platform/office/compound_file.h"
#include "platform/office/sheet_cells.h"
#include "platform/os/paths.h"
#include "platform/values/code_page.h"

#include <bit>

namespace borvantis::office {
namespace {

// The writers refuse a sheet that reaches this count, because extent reports one row more than
// sheet.rows holds: 16,383 rows still pass and are reported as 16,384.
constexpr qsizetype mostRows = 16'384;
// The largest length that fits the single byte counted writes by default.
constexpr int longestText = 255;
constexpr int windows1252 = 1252;
// Font heights are in twentieths of a point.
constexpr int tenPoints = 200;

// A name ending in 2 is used by writeExcel2 and one ending in 5 by the Excel 5 functions, as the
// same kind of record can have a different number in each: a label is 0x04 in one and 0x204 in the
// other.
enum RecordType {
    dimensions2 = 0x00,
    number2 = 0x03,
    label2 = 0x04,
    begin2 = 0x09,
    end = 0x0A,
    format2 = 0x1E,
    columnWidth2 = 0x24,
    font = 0x31,
    window = 0x3D,
    codePage = 0x42,
    cellFormat2 = 0x43,
    columnWidth5 = 0x7D,
    sheetEntry5 = 0x85,
    cellFormat5 = 0xE0,
    dimensions5 = 0x200,
    number5 = 0x203,
    label5 = 0x204,
    sheetWindow5 = 0x23E,
    format5 = 0x41E,
    begin5 = 0x809,
};

// The length counts the fields without the four bytes of type and length, so an end record is 0A
// 00 00 00.
QByteArray record(RecordType type, const QByteArray& fields = {})
{
    return word(type) + word(static_cast<int>(fields.size())) + fields;
}

QByteArray byte(int value)
{
    return {1, static_cast<char>(value)};
}

QByteArray words(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes += word(value);
    return bytes;
}

// The eight bytes of the IEEE double, low half first: 1.0 becomes 00 00 00 00 00 00 F0 3F.
QByteArray real(double value)
{
    const auto bits = std::bit_cast<qint64>(value);
    return doubleWord(bits & 0xFFFF'FFFF) + doubleWord(bits >> 32);
}

/// A text after its length, which is a byte or a word.
QByteArray counted(const QString& text, QByteArray (*length)(int) = byte)
{
    // The length is that of the converted bytes, not of the characters. "Arial" gives 05 and five
    // bytes, or 05 00 and five bytes with a word as length.
    const QByteArray bytes = QByteArray::fromStdString(toCodePage(text.left(longestText)));
    return length(static_cast<int>(bytes.size())) + bytes;
}

// First row, end row, first column, end column, where the ends are exclusive. Three entries in
// sheet.rows and two columns give 0, 4, 0, 2.
QByteArray extent(const Sheet& sheet, const std::vector<int>& widths)
{
    return words({0, static_cast<int>(sheet.rows.size()) + 1, 0, static_cast<int>(widths.size())});
}

// Excel 5 expects fifteen styles before the formats of cells.
constexpr int styles5 = 15;
// Cells name their format by its position among the cellFormat5 records. The styles take 0 to 14,
// so these are 15 and 16 and must match the order in which workbookRecords5 writes them.
constexpr int textFormat5 = styles5;
constexpr int numberFormat5 = styles5 + 1;

QByteArray workbookRecords5(const Sheet& sheet, qint64 sheetStart)
{
    // Ties the format5 record to the cell format for numbers, which refers to it by this value.
    constexpr int ownFormat = 164;
    const auto cellFormat = [](int format, int parent) {
        return record(cellFormat5, words({0, format, parent, 0x20, 0x20C0, 0, 0, 0}));
    };
    QByteArray bytes = record(begin5, words({0x500, 0x05, 0, 0})) + record(codePage, word(windows1252));
    bytes += record(window, words({0, 0, 16'000, 10'000, 0x38, 0, 0, 1, 600}));
    bytes += record(font, words({tenPoints, 0, 0x7FFF, 400, 0, 0, 0}) + counted("Arial")).repeated(4);
    bytes += record(format5, word(ownFormat) + counted(numberFormat(sheet)));
    bytes += cellFormat(0, 0xFFF5).repeated(styles5) + cellFormat(0, 0x01) + cellFormat(ownFormat, 0x01);
    // sheetStart is the offset, from the start of the stream, at which the sheet's own records
    // begin.
    return bytes + record(sheetEntry5, doubleWord(sheetStart) + word(0) + counted("Sheet1")) + record(end);
}

QByteArray sheetRecords5(const Sheet& sheet)
{
    QByteArray bytes = record(begin5, words({0x500, 0x10, 0, 0}));
    const std::vector<int> widths = columnWidths(sheet);
    // Widths are stored in 256ths of a character: 12 characters become 3072.
    for (int column = 0; column < std::ssize(widths); ++column)
        bytes += record(columnWidth5, words({column, column, widths[column] * 256, textFormat5, 0, 0}));
    bytes += record(dimensions5, extent(sheet, widths) + word(0));
    // Labels here have a word as length, where those of writeExcel2 have a byte.
    visitCells(sheet, {[&](int row, int column, const QString& text) {
                           bytes += record(label5, words({row, column, textFormat5}) + counted(text, word));
                       },
                       [&](int row, int column, double value) {
                           bytes += record(number5, words({row, column, numberFormat5}) + real(value));
                       }});
    return bytes + record(sheetWindow5, words({0x6B6, 0, 0, 0, 0})) + record(end);
}

} // namespace

void writeExcel2(const QString& path, const Sheet& sheet)
{
    if (std::ssize(sheet.rows) >= mostRows)
        throw tooLargeForFormat(path);

    QByteArray bytes = record(begin2, words({2, 0x10})) + record(codePage, word(windows1252));
    bytes += record(font, words({tenPoints, 0}) + counted("Arial"));
    // Both kinds of record are numbered by their order. "General" is 0 and the sheet's own number
    // format 1, and the two cell formats after them follow suit, so formatted(0) marks text and
    // formatted(1) numbers.
    bytes += record(format2, counted("General")) + record(format2, counted(numberFormat(sheet)));
    bytes += record(cellFormat2, words({0, 0})) + record(cellFormat2, words({0, 1}));
    const std::vector<int> widths = columnWidths(sheet);
    for (int column = 0; column < std::ssize(widths); ++column)
        bytes += record(columnWidth2, byte(column) + byte(column) + word(widths[column] * 256));
    bytes += record(dimensions2, extent(sheet, widths));

    // A cell names its format twice: by the number of its record, and by the number format itself.
    const auto formatted = [](int format) { return byte(format) + byte(format) + byte(0); };
    visitCells(sheet, {[&](int row, int column, const QString& text) {
                           bytes += record(label2, words({row, column}) + formatted(0) + counted(text));
                       },
                       [&](int row, int column, double value) {
                           bytes += record(number2, words({row, column}) + formatted(1) + real(value));
                       }});
    // The records are complete before the file is touched, so a sheet that is refused leaves the
    // old file alone.
    os::replaceFile(path, bytes + record(end));
}

void writeExcel5(const QString& path, const Sheet& sheet)
{
    if (std::ssize(sheet.rows) >= mostRows)
        throw tooLargeForFormat(path);

    // The workbook records hold the offset at which they themselves end. It takes four bytes
    // whatever its value, so a first pass with 0 already has the final size.
    const qint64 sheetStart = workbookRecords5(sheet, 0).size();
    const auto file = compoundFile("Book", workbookRecords5(sheet, sheetStart) + sheetRecords5(sheet));
    // The row limit does not bound the bytes: many columns or long texts can still exceed what a
    // compound file takes here.
    if (!file)
        throw tooLargeForFormat(path);
    os::replaceFile(path, *file);
}

} // namespace borvantis::office
