"""Prints every row of every table in a folder, memos included, as an independent reader of the format sees it,
so that two folders can be compared: one line per row, tables in the order of their names."""
import sys
from pathlib import Path

from dbfread import DBF

folder = Path(sys.argv[1])
for table in sorted(folder.glob("*.[Dd][Bb][Ff]"), key=lambda path: path.name.upper()):
    rows = DBF(table, encoding="cp1252", char_decode_errors="strict", ignore_missing_memofile=False,
               load=False, raw=True)
    print(table.name.upper(), len(rows.fields))
    for row in rows:
        print(repr(sorted(row.items())))
