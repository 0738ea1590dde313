/*
 * Turns a sheet into an .xlsx workbook with libxlsxwriter, for a path or as bytes in memory. Both
 * ways go through made, which has fill build the only worksheet in a draft in a temporary folder,
 * closes it and reads it back. A target file is therefore replaced only after the whole workbook
 * was written without an error.
 */
#include "platform/office/sheet_cells.h"
#include "platform/os/paths.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace borvantis::office {
namespace {

// The most characters that an .xlsx cell can hold. Longer text is cut to it, as the library would
// refuse the string as a whole.
constexpr qsizetype longestText = 32'767;

/// Gives the first error.
lxw_error fill(lxw_workbook* workbook, const Sheet& sheet)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_format* textFormat = workbook_add_format(workbook);
    format_set_align(textFormat, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(textFormat);
    lxw_format* amountFormat = workbook_add_format(workbook);
    format_set_align(amountFormat, LXW_ALIGN_VERTICAL_TOP);
    format_set_num_format(amountFormat, numberFormat(sheet).toUtf8());

    // Rows are given no height, so the spreadsheet program fits them as it opens the file.
    const std::vector<int> widths = columnWidths(sheet);
    for (std::size_t place = 0; place < widths.size(); ++place) {
        const auto column = static_cast<lxw_col_t>(place);
        if (!sheet.plain && !sheet.widths.contains(static_cast<int>(place)))
            worksheet_set_column(worksheet, column, column, widths[place], nullptr);
    }
    // Widths that the sheet sets itself apply to a plain sheet too, which gets no computed ones.
    for (const auto& [column, width] : sheet.widths)
        worksheet_set_column(worksheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr);

    lxw_error error = LXW_NO_ERROR;
    // The visit goes on after an error. Only the first one is kept, so a later success cannot hide
    // it.
    const auto note = [&error](lxw_error result) { error = error == LXW_NO_ERROR ? result : error; };
    visitCells(sheet, {[&](int row, int column, const QString& text) {
                           lxw_format* look = row == 0 && sheet.plain ? nullptr : textFormat;
                           note(worksheet_write_string(worksheet, row, column, text.left(longestText).toUtf8(), look));
                       },
                       [&](int row, int column, double value) {
                           note(worksheet_write_number(worksheet, row, column, value, amountFormat));
                       }});
    return error;
}

} // namespace

namespace {

/// Throws the failure that `what` names.
QByteArray made(const Sheet& sheet, const QString& what)
{
    const QTemporaryDir folder;
    const QString draft = folder.filePath("draft.xlsx");
    lxw_workbook* workbook = folder.isValid() ? workbook_new(draft.toLocal8Bit()) : nullptr;
    if (!workbook)
        throw Failure("Unable to write " + what);

    const lxw_error filling = fill(workbook, sheet);
    // Closing writes the draft and also frees the workbook with its worksheet and formats, so it
    // has to come before either throw, even when filling failed.
    const lxw_error closing = workbook_close(workbook);
    if (filling != LXW_NO_ERROR)
        throw tooLargeForFormat(what);
    if (closing != LXW_NO_ERROR)
        throw Failure(QString("Unable to write %1\n\n%2").arg(what, lxw_strerror(closing)));
    return os::readFile(draft);
}

} // namespace

void writeWorkbook(const QString& path, const Sheet& sheet)
{
    os::replaceFile(path, made(sheet, path));
}

QByteArray workbookOf(const Sheet& sheet)
{
    return made(sheet, "the spreadsheet");
}

} // namespace borvantis::office
