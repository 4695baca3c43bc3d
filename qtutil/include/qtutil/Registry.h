// Registry values addressed by one path, "ROOT\sub\key\value name", kept in an ini store
// (<config folder>/Nimbrel/Registry.ini: one section per root and key, one line per value).
// Keys are opened, never created. Results are 0 or a Windows error code: 13 when the path can't
// be split (unknown root, no key), 2 for a missing key or value, 1630 for a value of the other
// type.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"
#include "win/WinDef.h"

namespace QTUTIL_HIDDEN qtutil {

enum RegRoot : DWORD {
    REG_HKEY_CLASSES_ROOT = 0x80000000,
    REG_HKEY_CURRENT_USER = 0x80000001,
    REG_HKEY_LOCAL_MACHINE = 0x80000002,
    REG_HKEY_USERS = 0x80000003,
    REG_HKEY_PERFORMANCE_DATA = 0x80000004,
    REG_HKEY_CURRENT_CONFIG = 0x80000005,
    REG_HKEY_DYN_DATA = 0x80000006,
    REG_HKEY_PERFORMANCE_TEXT = 0x80000050,
    REG_HKEY_PERFORMANCE_NLSTEXT = 0x80000060,
};

// The predefined key of a root name ("HKEY_CURRENT_USER"), 0 for an unknown one.
DWORD regRootKey(const QString& rootName);
// The store's file.
QString registryFile();

DWORD regReadDword(const QString& path, DWORD& value);
DWORD regReadString(const QString& path, QString& value);
DWORD regWriteDword(const QString& path, DWORD value);
DWORD regWriteString(const QString& path, const QString& value);
// 87 for an empty value name.
DWORD regDeleteValue(const QString& path);
// Creates a key (for installers and tests; the helpers above never create one).
DWORD regCreateKey(const QString& keyPath);

inline int readRegString(const QString& path, QString& value) { return int(regReadString(path, value)); }
inline int readRegDword(const QString& path, DWORD& value) { return int(regReadDword(path, value)); }
inline int SetRegKey(const QString& path, const QString& value) { return int(regWriteString(path, value)); }
inline int DelRegKey(const QString& path) { return int(regDeleteValue(path)); }

}  // namespace qtutil
