// How the product's resource texts are read: per-language alternatives, the web address and the
// start-up switches. Plain functions, any thread.
#pragma once

#include <QString>

namespace confera {

// A text "@:default|zh_CN:text|..." gives the alternative of the key (case-sensitive), else the
// default; a text without "@:" is returned unchanged.
QString chooseLanguageText(const QString& text, const QString& key);

// The web base joined with a path, one '/' between them unless the path starts with one.
QString joinWebUrl(const QString& base, const QString& path);

// A start-up value hides its item when it contains "hide" (case-sensitive).
inline bool isHiddenValue(const QString& value) { return value.contains(QLatin1String("hide")); }

}  // namespace confera
