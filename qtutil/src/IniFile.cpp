#include "qtutil/IniFile.h"

#include <QFile>

#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "win/Profile.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

constexpr int kMaxValue = 8191;

std::string u8(const QString& s) { return s.toStdString(); }

}  // namespace

QString getPrivateProfileStr(const QString& section, const QString& key, const QString& file) {
    QString v =
        QString::fromStdString(GetPrivateProfileString(u8(section), u8(key), std::string(), u8(file)));
    if (v.size() > kMaxValue) {
        int n = kMaxValue;
        if (v.at(n - 1).isHighSurrogate())
            --n;
        v.truncate(n);
    }
    return v;
}

bool writePrivateProfileStr(const QString& section, const QString& key, const QString& value,
                            const QString& file) {
    return WritePrivateProfileString(u8(section).c_str(), u8(key).c_str(), u8(value).c_str(),
                                     u8(file).c_str());
}

bool removePrivateProfileKey(const QString& section, const QString& key, const QString& file) {
    return WritePrivateProfileString(u8(section).c_str(), u8(key).c_str(), nullptr, u8(file).c_str());
}

bool removePrivateProfileSection(const QString& section, const QString& file) {
    return WritePrivateProfileString(u8(section).c_str(), nullptr, nullptr, u8(file).c_str());
}

bool readIniSection(const QString& file, const QString& section, QMap<QString, QString>& out) {
    out.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    for (const std::string& line : GetPrivateProfileSectionLines(u8(section), u8(file))) {
        QString piece = QString::fromStdString(line);
        int eq = piece.indexOf('=');
        if (eq > 0)
            out.insert(piece.left(eq), piece.mid(eq + 1));
    }
    return true;
}

QString getUsrId() { return NBIniDatFile::instance().ensureUsrId(); }

QString getUpdateInfoVer() { return getPrivateProfileStr("VER", "Ver", getAppDirPath() + "UpdateInfo.ini"); }

}  // namespace qtutil
