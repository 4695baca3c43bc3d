/*
 * Holds sheets as rows of text cells and moves whole workbooks between memory and .xlsx files.
 * open fills the sheets through readXlsxFile; saveAs writes them through writeXlsxFile to a
 * temporary file that then replaces the target. The workbook owns its sheets, so a Sheet pointer
 * it hands out ends with close or the next open, but stays good while sheets are added.
 */
#include "sheetkit/Workbook.h"

#include <sys/stat.h>

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "XlsxIo.h"

namespace sheetkit {

Sheet::Sheet(const QString& name) : m_name(name) {}

int Sheet::usedRowCount() const {
    for (size_t r = m_rows.size(); r > 0; --r) {
        for (const QString& text : m_rows[r - 1])
            if (!text.isEmpty())
                return int(r);
    }
    return 0;
}

int Sheet::usedColumnCount() const {
    size_t columns = 0;
    for (const auto& row : m_rows) {
        // Each row is searched only beyond the widest column found so far: after a row of 5, a row
        // of 3 is not looked at.
        for (size_t c = row.size(); c > columns; --c) {
            if (!row[c - 1].isEmpty()) {
                columns = c;
                break;
            }
        }
    }
    return int(columns);
}

QString Sheet::cell(int row, int column) const {
    if (row < 1 || column < 1 || size_t(row) > m_rows.size())
        return QString();
    const auto& cells = m_rows[size_t(row) - 1];
    return size_t(column) <= cells.size() ? cells[size_t(column) - 1] : QString();
}

void Sheet::setCell(int row, int column, const QString& text) {
    if (row < 1 || column < 1)
        return;
    // Rows grow only as far as they are used, so they differ in length; cell returns empty text
    // for the gaps.
    if (m_rows.size() < size_t(row))
        m_rows.resize(size_t(row));
    auto& cells = m_rows[size_t(row) - 1];
    if (cells.size() < size_t(column))
        cells.resize(size_t(column));
    cells[size_t(column) - 1] = text;
}

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

bool Workbook::open(const QString& path, bool writable) {
    // The old contents go first, so a failed open leaves the workbook closed and empty.
    close();
    m_lastError.clear();
    if (!QFileInfo(path).isFile()) {
        m_lastError = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    // Read into a local list, so sheets from a file that fails halfway never reach the workbook.
    SheetList sheets;
    if (!readXlsxFile(path, sheets, m_lastError))
        return false;
    m_sheets = std::move(sheets);
    m_path = path;
    m_writable = writable;
    m_open = true;
    return true;
}

Sheet* Workbook::sheet(int index) {
    if (index < 1 || size_t(index) > m_sheets.size())
        return nullptr;
    return m_sheets[size_t(index) - 1].get();
}

Sheet* Workbook::addSheet(const QString& name) {
    m_sheets.push_back(std::make_unique<Sheet>(name));
    // Adding to a closed workbook starts a new one with no path; save refuses it until saveAs has
    // given it one.
    if (!m_open) {
        m_open = true;
        m_writable = true;
    }
    return m_sheets.back().get();
}

bool Workbook::save() {
    if (!m_open || m_path.isEmpty()) {
        m_lastError = QStringLiteral("no workbook is open");
        return false;
    }
    if (!m_writable) {
        m_lastError = QStringLiteral("%1 is open read-only").arg(m_path);
        return false;
    }
    return saveAs(m_path);
}

bool Workbook::saveAs(const QString& path) {
    m_lastError.clear();
    if (m_sheets.empty()) {
        m_lastError = QStringLiteral("a workbook needs a sheet");
        return false;
    }
    const QFileInfo target(path);
    // The same folder means the same file system, which rename needs to replace the target in one
    // step.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.%1.XXXXXX").arg(target.fileName()));
    if (!temp.open()) {
        m_lastError = QStringLiteral("%1: %2").arg(path, temp.errorString());
        return false;
    }
    // Closing keeps the file and its name; the early returns below leave its removal to the
    // destructor.
    temp.close();
    if (!writeXlsxFile(temp.fileName(), m_sheets, m_lastError))
        return false;
    // The file keeps the permissions of the one it replaces; a new one gets the usual 0644.
    struct stat before {};
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    // QTemporaryFile creates files only their owner can use, so the mode has to be set before the
    // rename.
    const mode_t mode = ::stat(targetName.constData(), &before) == 0 ? (before.st_mode & 07777) : 0644;
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    ::chmod(tempName.constData(), mode);
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        m_lastError = QStringLiteral("%1: cannot replace the file").arg(path);
        return false;
    }
    // The temporary name no longer exists after the rename, so there is nothing left to remove.
    temp.setAutoRemove(false);
    // Only a workbook without a path takes on this one. For an opened file, saveAs makes a copy
    // and save still writes to the original.
    if (m_path.isEmpty()) {
        m_path = path;
        m_writable = true;
    }
    return true;
}

void Workbook::close() {
    m_sheets.clear();
    m_open = false;
    m_writable = false;
    m_path.clear();
}

}  // namespace sheetkit
