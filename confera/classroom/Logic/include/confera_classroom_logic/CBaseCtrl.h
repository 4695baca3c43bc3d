// The controller of the office program that keeps the lucky-draw lists: it starts the program,
// keeps one open document, and closes and quits. The program here is the Sheetkit stand-in. A
// controller is made, used and destroyed on one thread.
#pragma once

#include <memory>

#include <QString>

namespace sheetkit {
class Application;
class Workbook;
}  // namespace sheetkit

class CBaseCtrl {
public:
    CBaseCtrl();
    virtual ~CBaseCtrl();
    CBaseCtrl(const CBaseCtrl&) = delete;
    CBaseCtrl& operator=(const CBaseCtrl&) = delete;

    // Starts (or restarts) the program of a program id; false with "start %1 failed!".
    virtual bool startApp(const QString& progId);
    virtual bool open(const QString& path, bool writable) = 0;
    // Closes the open document; one opened for writing is saved first, one opened for reading
    // never is.
    virtual void closeDocument();
    virtual void quit();

    // Writes the open document to path whole (a temporary file beside it, then a rename).
    bool saveDocumentAs(const QString& path);
    QString lastError() const { return m_lastError; }
    QString version() const { return m_version; }

protected:
    QString m_version;
    QString m_lastError;
    std::unique_ptr<sheetkit::Application> m_app;
    std::unique_ptr<sheetkit::Workbook> m_workbook;
    bool m_opened = false;
};
