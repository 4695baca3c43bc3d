// Workbooks and sheets of the spreadsheet program (see CBaseCtrl). Destroying a controller closes
// its workbook and quits its program.
#pragma once

#include <QObject>

#include "confera_classroom_logic/CBaseCtrl.h"

namespace sheetkit {
class Sheet;
}

class CExcelCtrl : public QObject, public CBaseCtrl {
    Q_OBJECT
public:
    CExcelCtrl();
    ~CExcelCtrl() override;

    // Starts "Excel.Application"; a major version of 8 or older is refused ("Excel ver is: %1").
    bool startExcel();
    bool open(const QString& path, bool writable) override;
    // Sheets of the open workbook; -1 when there is none.
    int sheetCount();
    // The sheet of a 1-based index and its name; null with lastError on failure. The sheet
    // belongs to the workbook.
    sheetkit::Sheet* sheet(int index, QString& name);
};

// The leading decimal number of a version text ("16.0" -> 16), 0 when it starts otherwise.
int excelMajorVersion(const QString& version);
