"""Spreadsheet fixtures made and read with openpyxl, independent of sheetkit.

  xlsx_fixture.py make <file> members   a lucky-draw list: two heading rows, then members
  xlsx_fixture.py make <file> rows <n>  two heading rows, then n members with valid numbers
  xlsx_fixture.py dump <file>           every sheet as JSON: name, max_row and the cell values
"""
import json
import sys

import openpyxl


def make_members(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Members"
    sheet.append(["Lucky draw list"])
    sheet.append(["Name", "Number"])
    sheet.append(["Wang Fang", "13800138000"])
    sheet.append(["李雷", 13912345678])          # a number typed as a number
    sheet.append(["No Number", None])
    sheet.append(["Bad Number", "12ab"])
    sheet.append([None, "+86 139 0000 1111"])
    sheet.append(["<b>tag</b> & co", "010-88886666"])
    other = book.create_sheet("Second")
    other["C5"] = "far cell"
    other["A1"] = True
    book.save(path)


def make_rows(path, count):
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("Sheet1")
    sheet.append(["Lucky draw list"])
    sheet.append(["Name", "Number"])
    for i in range(count):
        sheet.append(["Member %d" % i, "139%08d" % i])
    book.save(path)


def dump(path):
    book = openpyxl.load_workbook(path)
    out = []
    for sheet in book.worksheets:
        rows = [["" if v is None else str(v) for v in row] for row in sheet.iter_rows(values_only=True)]
        out.append({"name": sheet.title, "max_row": sheet.max_row, "rows": rows})
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    if sys.argv[1] == "make" and sys.argv[3] == "members":
        make_members(sys.argv[2])
    elif sys.argv[1] == "make" and sys.argv[3] == "rows":
        make_rows(sys.argv[2], int(sys.argv[4]))
    elif sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        sys.exit("usage: see the module text")
