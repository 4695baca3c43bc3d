// What the management client's crash dump is called and says. The dump handler (qtutil's
// CMiniDumpMakeCtrl) asks for both when it is installed and on refreshDumpInfo, never inside the
// handler: the name carries the time of the last ask, the text the account of the last ask.
#pragma once

#include <QDateTime>
#include <QString>

#include "qtutil/CMiniDumpMakeCtrl.h"

namespace moderon {

// "log/Moderon_<yyyyMMdd_hhmmss>.dmp" under folder (ending in '/').
QString moderonDumpFileName(const QString& folder, const QDateTime& local);

class ModeronDumpCtrl : public qtutil::CMiniDumpMakeCtrl {
public:
    static ModeronDumpCtrl& instance();

    // The launcher's folder (ending in '/') and file name, and the installed version.
    void setProgram(const QString& folder, const QString& fileName, const QString& version);
    void setAccount(const QString& account) { m_account = account; }

    void GetDumpFileName(wchar_t* path) override;
    void GetDumpAppendInfo(QByteArray& info) override;
    void OnDumpWritten(const wchar_t* path) override;

private:
    ModeronDumpCtrl() = default;
    QString m_folder;
    QString m_fileName;
    QString m_version;
    QString m_account;
};

}  // namespace moderon
