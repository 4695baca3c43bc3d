// A workbook of .xlsx sheets held in memory: opened from a file, read and changed by cell, written
// back whole. One thread at a time uses a workbook.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "sheetkit_export.h"

namespace sheetkit {

class SHEETKIT_API Sheet {
public:
    explicit Sheet(const QString& name);

    QString name() const { return m_name; }
    // The used range starts at A1; its row count is the last row holding a non-empty cell (0 when
    // none), its column count likewise.
    int usedRowCount() const;
    int usedColumnCount() const;
    // Rows and columns count from 1; a cell outside the sheet is empty.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

private:
    QString m_name;
    std::vector<std::vector<QString>> m_rows;
};

class SHEETKIT_API Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Reads the whole file; false with lastError when it is missing or no readable .xlsx.
    bool open(const QString& path, bool writable);
    bool isOpen() const { return m_open; }
    bool isWritable() const { return m_writable; }
    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }

    int sheetCount() const { return int(m_sheets.size()); }
    // 1-based; null outside.
    Sheet* sheet(int index);
    Sheet* addSheet(const QString& name);

    // Writes to the opened file; refused for a read-only workbook.
    bool save();
    // Writes the workbook to path through a temporary file in the same folder and a rename.
    bool saveAs(const QString& path);
    void close();

private:
    bool m_open = false;
    bool m_writable = false;
    QString m_path;
    QString m_lastError;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

}  // namespace sheetkit
