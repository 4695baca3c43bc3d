// Values from texts, identifiers and small sizes.
#pragma once

#include <string>

#include <QSize>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// def when empty, else whether the text equals "true" ignoring case.
bool isTrueText(const QString& text, bool def);
bool strIsTrue(const std::string& text, bool def);
// def when empty, else the decimal value (0 when not a number).
int textToInt(const QString& text, int def);
// def when empty, else atoi's reading.
int strToInt(const std::string& text, int def);

// A new random UUID without braces (36 characters, lower-case).
QString createUuidString();
// "<process uuid>-<n>", n counting from 1 per process. Thread-safe.
QString nextUniqueName();
const char* getClientType();

// size scaled down to fit bounds, keeping its shape (rounded up); unchanged when it fits or has
// no area.
QSize fitSize(const QSize& size, const QSize& bounds);
bool isAsciiAlnum(ushort c);

}  // namespace qtutil
