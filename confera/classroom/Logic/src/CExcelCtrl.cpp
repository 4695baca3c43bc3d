#include "confera_classroom_logic/CExcelCtrl.h"

#include "sheetkit/Application.h"
#include "sheetkit/Workbook.h"

CExcelCtrl::CExcelCtrl() = default;

CExcelCtrl::~CExcelCtrl() { quit(); }

int excelMajorVersion(const QString& version) {
    int major = 0;
    for (const QChar c : version) {
        if (!c.isDigit() || major > 100000)
            break;
        major = major * 10 + c.digitValue();
    }
    return major;
}

bool CExcelCtrl::startExcel() {
    if (!startApp(QStringLiteral("Excel.Application")))
        return false;
    if (excelMajorVersion(m_version) > 8)
        return true;
    m_lastError = QStringLiteral("Excel ver is: %1").arg(m_version);
    return false;
}

bool CExcelCtrl::open(const QString& path, bool writable) {
    if (m_workbook)
        closeDocument();
    if (!m_app) {
        m_lastError = QStringLiteral("CExcelCtrl::querySubObject(Workbooks) failed!");
        return false;
    }
    auto book = std::make_unique<sheetkit::Workbook>();
    if (!book->open(path, writable)) {
        m_lastError = QStringLiteral("open(name:%1) failed! (%2)")
                          .arg(path, QStringLiteral("code:%1, dsec:%2").arg(1).arg(book->lastError()));
        return false;
    }
    m_workbook = std::move(book);
    m_opened = true;
    return true;
}

int CExcelCtrl::sheetCount() { return m_workbook ? m_workbook->sheetCount() : -1; }

sheetkit::Sheet* CExcelCtrl::sheet(int index, QString& name) {
    if (!m_workbook) {
        m_lastError = QStringLiteral("CExcelCtrl querySubObject(Sheets) failed!");
        return nullptr;
    }
    sheetkit::Sheet* s = m_workbook->sheet(index);
    if (!s) {
        m_lastError = QStringLiteral("CExcelCtrl querySubObject(Item(int)) failed!");
        return nullptr;
    }
    name = s->name();
    return s;
}
