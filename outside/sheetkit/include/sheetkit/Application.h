// The spreadsheet program the automation layer starts by its program id. Any thread.
#pragma once

#include <memory>

#include <QString>

#include "sheetkit_export.h"

namespace sheetkit {

class SHEETKIT_API Application {
public:
    // Null when no program of that id is installed (an unknown id, or the installed version set
    // to an empty text).
    static std::unique_ptr<Application> start(const QString& progId);
    // The version text programs report from now on ("16.0" at first); empty: none installed.
    static void setInstalledVersion(const QString& version);

    QString version() const { return m_version; }

private:
    explicit Application(const QString& version) : m_version(version) {}
    QString m_version;
};

}  // namespace sheetkit
