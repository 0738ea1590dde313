"""Prints the kind of a spreadsheet file, then its rows. Texts are quoted; a formula would show as FORMULA."""
import sys

import openpyxl
import xlrd

path = sys.argv[1]
if path.endswith(".xlsx"):
    sheet = openpyxl.load_workbook(path)["Sheet1"]
    print("xlsx")
    rows = [["FORMULA" if cell.data_type == "f" else cell.value or "" for cell in row] for row in sheet.rows]
else:
    book = xlrd.open_workbook(path)
    print("BIFF", book.biff_version)
    rows = [[cell.value for cell in row] for row in book.sheet_by_index(0).get_rows()]
for row in rows:
    print(ascii(row))
