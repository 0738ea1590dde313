"""Prints as JSON what a report's workbook shows: its page set-up, merges, column widths, row heights and every
cell with its value, font, alignment, number format, fill and edges."""
import json
import sys

import openpyxl

sheet = openpyxl.load_workbook(sys.argv[1])["Sheet1"]


def colour(value):
    return value.rgb[-6:] if value is not None and isinstance(value.rgb, str) else None


def edge(side):
    return [side.style, colour(side.color) or "000000"] if side is not None and side.style else None


cells = {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None and not cell.has_style:
            continue
        cells[cell.coordinate] = {
            "value": cell.value.isoformat()[:10] if hasattr(cell.value, "isoformat") else cell.value,
            "type": cell.data_type,
            "font": [cell.font.name, cell.font.sz, bool(cell.font.b)],
            "align": cell.alignment.horizontal,
            "top": cell.alignment.vertical == "top",
            "wrap": bool(cell.alignment.wrap_text),
            "format": cell.number_format,
            "fill": colour(cell.fill.fgColor) if cell.fill.fill_type == "solid" else None,
            "edges": [edge(cell.border.left), edge(cell.border.top), edge(cell.border.right),
                      edge(cell.border.bottom)],
        }
# The widths as the user reads them off the spreadsheet program, without the room it adds round each column, for
# the first 60 columns.
widths = {}
for dimension in sheet.column_dimensions.values():
    for column in range(dimension.min, min(dimension.max, 60) + 1):
        widths[openpyxl.utils.get_column_letter(column)] = round(dimension.width - 0.7109375, 2)
setup = sheet.page_setup
print(json.dumps({
    "landscape": setup.orientation == "landscape",
    "wide": 1 if setup.fitToWidth is None else setup.fitToWidth,
    "tall": 1 if setup.fitToHeight is None else setup.fitToHeight,
    "fit": bool(sheet.sheet_properties.pageSetUpPr.fitToPage),
    "centred": bool(sheet.print_options.horizontalCentered),
    "upright": bool(sheet.print_options.verticalCentered),
    "gridLines": bool(sheet.print_options.gridLines),
    "titleRows": sheet.print_title_rows,
    "merged": sorted(str(area) for area in sheet.merged_cells.ranges),
    "widths": widths,
    "heights": {str(row): dimension.height for row, dimension in sheet.row_dimensions.items() if dimension.height},
    "cells": cells,
}))
