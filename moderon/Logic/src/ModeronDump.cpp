#include "moderon_logic/ModeronDump.h"

#include <cwchar>
#include <string>

#include <QDateTime>
#include <QFileInfo>

#include "confera_shared/DumpText.h"
#include "qtutil/HostAddress.h"
#include "qtutil/IniFile.h"

namespace moderon {

QString moderonDumpFileName(const QString& folder, const QDateTime& local) {
    return QStringLiteral("%1log/Moderon_%2.dmp")
        .arg(folder, local.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

ModeronDumpCtrl& ModeronDumpCtrl::instance() {
    static ModeronDumpCtrl ctrl;
    return ctrl;
}

void ModeronDumpCtrl::setProgram(const QString& folder, const QString& fileName, const QString& version) {
    m_folder = folder;
    m_fileName = fileName;
    m_version = version;
}

void ModeronDumpCtrl::GetDumpFileName(wchar_t* path) {
    const std::wstring wide = moderonDumpFileName(m_folder, QDateTime::currentDateTime()).toStdWString();
    const size_t count = wide.size() < size_t(kPathChars - 1) ? wide.size() : size_t(kPathChars - 1);
    std::wmemcpy(path, wide.c_str(), count);
    path[count] = L'\0';
}

void ModeronDumpCtrl::GetDumpAppendInfo(QByteArray& info) {
    confera::DumpAppendFields fields;
    fields.module = m_fileName;
    fields.version = m_version;
    const QFileInfo exe(m_folder + m_fileName);
    if (exe.exists())
        fields.exeModified = exe.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    fields.dumpTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    fields.meetId = 0;
    fields.pcId = qtutil::getUsrId();
    char ip[16] = {};
    if (qtutil::getHostIp(ip))
        fields.ip = QString::fromLatin1(ip);
    fields.client = m_account;
    fields.lastLog = confera::lastLogData();
    info = confera::dumpAppendText(fields);
}

void ModeronDumpCtrl::OnDumpWritten(const wchar_t*) {}

}  // namespace moderon
