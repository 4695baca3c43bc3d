// Writes the lucky-draw list template: one sheet, a title row and a heading row, then the members
// (column A the name, column B the telephone number) from row 3 on.
#include <cstdio>

#include "sheetkit/Workbook.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.xlsx>\n", argv[0]);
        return 2;
    }
    sheetkit::Workbook book;
    sheetkit::Sheet* sheet = book.addSheet(QStringLiteral("Members"));
    sheet->setCell(1, 1, QStringLiteral("Lucky draw list: fill in one member a row from row 3"));
    sheet->setCell(2, 1, QStringLiteral("Name"));
    sheet->setCell(2, 2, QStringLiteral("Number"));
    if (!book.saveAs(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(book.lastError()));
        return 1;
    }
    return 0;
}
