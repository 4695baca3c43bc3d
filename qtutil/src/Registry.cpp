/*
 * Keeps registry-like values in an INI file: a path such as ROOT\sub\name is cut into a section
 * (root and sub-key) and an entry name, and the value is stored as text with a type prefix. Reads
 * go through readRaw and writes through writeRaw; both split the path and check that the section
 * exists before they touch the entry. A value can therefore be written only after regCreateKey has
 * made its key. Results are Windows error codes, with 0 for success.
 */
#include "qtutil/Registry.h"

#include <QDir>
#include <QFile>

#include "win/Folders.h"
#include "win/Profile.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

constexpr DWORD kBadPath = 13;      // ERROR_INVALID_DATA
constexpr DWORD kWrongType = 1630;  // ERROR_UNSUPPORTED_TYPE
const QString kDword = QStringLiteral("dword:");
const QString kString = QStringLiteral("sz:\"");

struct RegPath {
    QString key;    // section: root name '\' sub-key
    QString value;  // value name
};

// HKEY_CURRENT_USER\Soft\App\Lang has its first backslash at 17 and its last at 26, so the key is
// HKEY_CURRENT_USER\Soft\App and the value name is Lang. A trailing backslash is accepted and
// gives an empty value name, which regCreateKey relies on.
bool split(const QString& path, RegPath& out) {
    int first = path.indexOf('\\');
    int last = path.lastIndexOf('\\');
    // Refuses a path without a root name, and one whose sub-key is empty because the two
    // backslashes are the same or adjacent.
    if (first <= 0 || last <= first + 1)
        return false;
    QString root = path.left(first);
    if (regRootKey(root) == 0)
        return false;
    out.key = path.left(last);
    out.value = path.mid(last + 1);
    return true;
}

std::string u8(const QString& s) { return s.toStdString(); }

bool keyExists(const QString& key) {
    for (const std::string& name : GetPrivateProfileSectionNameList(u8(registryFile()))) {
        // Sub-keys match in any case, but the root name has already been compared exactly by
        // regRootKey.
        if (QString::fromStdString(name).compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The stored text of a value; false when the key or the value is missing (code in rc).
bool readRaw(const QString& path, QString& raw, DWORD& rc) {
    RegPath p;
    if (!split(path, p)) {
        rc = kBadPath;
        return false;
    }
    if (!keyExists(p.key)) {
        rc = ERROR_FILE_NOT_FOUND;
        return false;
    }
    raw = QString::fromStdString(
        GetPrivateProfileString(u8(p.key), u8(p.value), std::string(), u8(registryFile())));
    // Stored values start with a type prefix, so even an empty string is not empty here; an empty
    // result can stand for a missing entry.
    if (raw.isEmpty()) {
        rc = ERROR_FILE_NOT_FOUND;
        return false;
    }
    rc = 0;
    return true;
}

DWORD writeRaw(const QString& path, const QString& raw) {
    RegPath p;
    if (!split(path, p))
        return kBadPath;
    if (!keyExists(p.key))
        return ERROR_FILE_NOT_FOUND;
    // If the write fails but the last error is 0, ERROR_ACCESS_DENIED is returned, so that a
    // failure cannot look like success.
    if (!WritePrivateProfileString(u8(p.key).c_str(), u8(p.value).c_str(), u8(raw).c_str(),
                                   u8(registryFile()).c_str()))
        return GetLastError() ? GetLastError() : DWORD(ERROR_ACCESS_DENIED);
    return 0;
}

}  // namespace

DWORD regRootKey(const QString& rootName) {
    static const struct {
        const char* name;
        DWORD key;
    } kRoots[] = {
        {"HKEY_CLASSES_ROOT", REG_HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_USER", REG_HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", REG_HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", REG_HKEY_USERS},
        {"HKEY_PERFORMANCE_DATA", REG_HKEY_PERFORMANCE_DATA},
        {"HKEY_PERFORMANCE_TEXT", REG_HKEY_PERFORMANCE_TEXT},
        {"HKEY_PERFORMANCE_NLSTEXT", REG_HKEY_PERFORMANCE_NLSTEXT},
        {"HKEY_CURRENT_CONFIG", REG_HKEY_CURRENT_CONFIG},
        {"HKEY_DYN_DATA", REG_HKEY_DYN_DATA},
    };
    for (const auto& r : kRoots) {
        if (rootName == QLatin1String(r.name))
            return r.key;
    }
    // 0 means an unknown root; split refuses the path on it.
    return 0;
}

QString registryFile() {
    QString folder = QString::fromStdString(GetConfigFolder()) + "/Nimbrel";
    QDir().mkpath(folder);
    // The owner's execute bit is needed to enter the folder and reach the file in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + "/Registry.ini";
}

DWORD regReadDword(const QString& path, DWORD& value) {
    QString raw;
    DWORD rc = 0;
    if (!readRaw(path, raw, rc))
        return rc;
    if (!raw.startsWith(kDword))
        return kWrongType;
    bool ok = false;
    // The digits are hexadecimal: dword:0000001f gives 31. The caller's value changes only after a
    // full parse.
    uint v = raw.mid(kDword.size()).toUInt(&ok, 16);
    if (!ok)
        return kWrongType;
    value = DWORD(v);
    return 0;
}

DWORD regReadString(const QString& path, QString& value) {
    QString raw;
    DWORD rc = 0;
    if (!readRaw(path, raw, rc))
        return rc;
    // The prefix itself ends in a quote, so the length check keeps a lone opening quote from also
    // counting as the closing one.
    if (!raw.startsWith(kString) || !raw.endsWith('"') || raw.size() < kString.size() + 1)
        return kWrongType;
    QString text = raw.mid(kString.size(), raw.size() - kString.size() - 1);
    // The text ends at the first NUL, as a C string would.
    int nul = text.indexOf(QChar(0));
    value = nul < 0 ? text : text.left(nul);
    return 0;
}

DWORD regWriteDword(const QString& path, DWORD value) {
    return writeRaw(path, kDword + QString::asprintf("%08x", unsigned(value)));
}

DWORD regWriteString(const QString& path, const QString& value) {
    return writeRaw(path, kString + value + '"');
}

DWORD regDeleteValue(const QString& path) {
    RegPath p;
    if (!split(path, p))
        return kBadPath;
    // A path that ends in a backslash passes split with an empty name, so it has to be refused
    // here.
    if (p.value.isEmpty())
        return ERROR_INVALID_PARAMETER;
    if (!keyExists(p.key))
        return ERROR_FILE_NOT_FOUND;
    QString file = registryFile();
    if (GetPrivateProfileString(u8(p.key), u8(p.value), std::string(), u8(file)).empty())
        return ERROR_FILE_NOT_FOUND;
    // A null text asks for the entry to be removed, which writeRaw cannot do because it passes a
    // text.
    if (!WritePrivateProfileString(u8(p.key).c_str(), u8(p.value).c_str(), nullptr, u8(file).c_str()))
        return GetLastError() ? GetLastError() : DWORD(ERROR_ACCESS_DENIED);
    return 0;
}

DWORD regCreateKey(const QString& keyPath) {
    RegPath p;
    // The added backslash makes split take the whole path as the key. A bare root then has a
    // single backslash and is refused.
    if (!split(keyPath + "\\", p))
        return kBadPath;
    // Writing a section replaces its lines, so an existing key must be left alone or its values
    // would be lost.
    if (keyExists(p.key))
        return 0;
    // The section's lines are a list closed by an extra NUL; two NULs make an empty list.
    static const char kNoLines[2] = {'\0', '\0'};
    if (!WritePrivateProfileSection(u8(p.key).c_str(), kNoLines, u8(registryFile()).c_str()))
        return GetLastError() ? GetLastError() : DWORD(ERROR_ACCESS_DENIED);
    return 0;
}

}  // namespace qtutil
