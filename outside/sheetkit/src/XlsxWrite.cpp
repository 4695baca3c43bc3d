/*
 * Writes a list of sheets to an .xlsx file through libxlsxwriter, storing each non-empty cell as
 * text. Sheets go out one after another, row by row, and workbook_close() finishes the file. A
 * false return comes with a text in error.
 */
#include <xlsxwriter.h>

#include <QFile>
#include <QSet>

#include "XlsxIo.h"

namespace sheetkit {

bool writeXlsxFile(const QString& file, const SheetList& sheets, QString& error) {
    const QByteArray name = QFile::encodeName(file);
    // Rows go out in order, so the writer need not keep the sheets in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book) {
        error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    QSet<QString> names;
    for (const auto& sheet : sheets) {
        // Excel compares sheet names without case, so "list" after "List" counts as taken and, as
        // the second sheet, becomes "Sheet2".
        QString sheetName = sheet->name();
        if (sheetName.isEmpty() || names.contains(sheetName.toLower()))
            sheetName = QStringLiteral("Sheet%1").arg(names.size() + 1);
        names.insert(sheetName.toLower());
        const QByteArray utf8Name = sheetName.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(book, utf8Name.constData());
        if (!ws) {
            // Closing is also what frees the book, so the error returns go through it too.
            workbook_close(book);
            error = QStringLiteral("sheet name %1 is not allowed").arg(sheetName);
            return false;
        }
        const int rows = sheet->usedRowCount();
        const int columns = sheet->usedColumnCount();
        // With constant_memory a row is flushed once a later one starts, so the row loop must stay
        // outside the column loop.
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                const QString text = sheet->cell(r, c);
                if (text.isEmpty())
                    continue;
                const QByteArray utf8 = text.toUtf8();
                const lxw_error result =
                    worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), utf8.constData(), nullptr);
                if (result != LXW_NO_ERROR) {
                    workbook_close(book);
                    error = QStringLiteral("cell %1,%2: %3")
                                .arg(r)
                                .arg(c)
                                .arg(QString::fromUtf8(lxw_strerror(result)));
                    return false;
                }
            }
        }
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        // The two-argument arg() fills both places in one pass, so a "%2" inside the file name
        // stays as it is.
        error = QStringLiteral("%1 cannot be written: %2").arg(file, QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    return true;
}

}  // namespace sheetkit
