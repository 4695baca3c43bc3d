#include "confera_classroom_logic/CBaseCtrl.h"

#include "sheetkit/Application.h"
#include "sheetkit/Workbook.h"

CBaseCtrl::CBaseCtrl() = default;

CBaseCtrl::~CBaseCtrl() = default;

bool CBaseCtrl::startApp(const QString& progId) {
    m_lastError.clear();
    if (m_app)
        quit();
    m_app = sheetkit::Application::start(progId);
    if (!m_app) {
        m_lastError = QStringLiteral("start %1 failed!").arg(progId);
        return false;
    }
    m_version = m_app->version();
    return true;
}

void CBaseCtrl::closeDocument() {
    if (!m_workbook)
        return;
    // A workbook opened for reading is the user's file: it is never written back.
    if (m_opened && m_workbook->isWritable() && !m_workbook->save())
        m_lastError = m_workbook->lastError();
    m_workbook->close();
    m_workbook.reset();
}

void CBaseCtrl::quit() {
    if (m_workbook)
        closeDocument();
    m_app.reset();
}

bool CBaseCtrl::saveDocumentAs(const QString& path) {
    if (!m_workbook) {
        m_lastError = QStringLiteral("no document is open");
        return false;
    }
    if (!m_workbook->saveAs(path)) {
        m_lastError = QStringLiteral("save(name:%1) failed! (%2)").arg(path, m_workbook->lastError());
        return false;
    }
    return true;
}
