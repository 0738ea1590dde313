"""Reads a year archive as an independent reader of the format sees it, so that it can be held against the rules.

    year_archive.py expect LIVE YEAR      what the archive of the year should move, worked out from the live tables
    year_archive.py found LIVE ARCHIVE    what the archive holds, and what stayed live

Both print, for each of the ten tables, its archived rows and then its live rows, each sorted, memos included."""
import sys
from pathlib import Path

from dbfread import DBF

TABLES = ["BVTODET", "BVTRDET", "BVTRECP", "BVTORDR", "BVTVARI", "BVTPAYA", "BVTAPPX", "BVTCONT", "BVTDDET",
          "BVTDESP"]
# Each child names its parent by these columns, which are the parent's key columns below.
CHILDREN = {
    "BVTODET": ("BVTORDR", ("OTYPE", "ORDERNO")),
    "BVTRDET": ("BVTORDR", ("OTYPE", "ORDERNO")),
    "BVTRECP": ("BVTORDR", ("OTYPE", "ORDERNO")),
    "BVTVARI": ("BVTCONT", ("CONTRACT",)),
    "BVTPAYA": ("BVTCONT", ("CONTRACT",)),
    "BVTAPPX": ("BVTCONT", ("CONTRACT",)),
    "BVTDDET": ("BVTDESP", ("DESPNO",)),
}
KEYS = {"BVTORDR": ("OTYPE", "CODE"), "BVTCONT": ("CODE",), "BVTDESP": ("CODE",)}


def rows(folder, table):
    path = next((p for p in Path(folder).iterdir() if p.name.upper() == table + ".DBF"), None)
    if path is None:
        return []
    return list(DBF(path, encoding="cp1252", char_decode_errors="strict", ignore_missing_memofile=False))


def shown(row):
    return repr(sorted(row.items()))


def key(row, columns):
    return tuple(str(row[column]).rstrip() for column in columns)


def report(moved, stayed):
    for table in TABLES:
        print(table, "archived")
        for line in sorted(shown(row) for row in moved[table]):
            print(line)
        print(table, "live")
        for line in sorted(shown(row) for row in stayed[table]):
            print(line)


def expect(live, year):
    live_rows = {table: rows(live, table) for table in TABLES}
    in_year = {}
    for parent, columns in KEYS.items():
        found = {}
        for row in live_rows[parent]:
            found.setdefault(key(row, columns), row["DATE"] is not None and row["DATE"].year == year)
        in_year[parent] = found
    moved, stayed = {}, {}
    for table in TABLES:
        if table in CHILDREN:
            parent, columns = CHILDREN[table]
            goes = [in_year[parent].get(key(row, columns), False) for row in live_rows[table]]
        else:
            goes = [row["DATE"] is not None and row["DATE"].year == year for row in live_rows[table]]
        moved[table] = [row for row, go in zip(live_rows[table], goes) if go]
        stayed[table] = [row for row, go in zip(live_rows[table], goes) if not go]
    report(moved, stayed)


def found(live, archive):
    report({table: rows(archive, table) for table in TABLES}, {table: rows(live, table) for table in TABLES})


if sys.argv[1] == "expect":
    expect(sys.argv[2], int(sys.argv[3]))
else:
    found(sys.argv[2], sys.argv[3])
