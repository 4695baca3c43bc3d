"""Lucky-draw list files made and read with openpyxl, independent of the code under test.

  luckdraw_fixture.py make <file>   two heading rows, then members whose numbers pass or fail
  luckdraw_fixture.py dump <file>   the first sheet's rows as JSON lists of texts
"""
import json
import sys

import openpyxl


def make(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["Lucky draw list"])
    sheet.append(["Name", "Number"])
    sheet.append(["Wang Fang", "13800138000"])
    sheet.append(["Li Lei", 13912345678])
    sheet.append(["No Number", None])
    sheet.append(["Bad Number", "12ab"])
    sheet.append([None, "13700001111"])
    sheet.append(["Wang Fang", "13800138000"])
    book.save(path)


def dump(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    rows = [["" if v is None else str(v) for v in row] for row in sheet.iter_rows(values_only=True)]
    json.dump(rows, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    {"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
