// Bounded C-string helpers. Every result is terminated; nothing is written past the given size.
#pragma once

#include <cstdarg>
#include <list>
#include <string>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// 0 for size <= 0; else formats with truncation and returns the characters written (size - 1
// when cut).
int formatToBuffer(char* buf, int size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int formatToBuffer(wchar_t* buf, int size, const wchar_t* fmt, ...);
int formatToBufferV(char* buf, int size, const char* fmt, va_list args) __attribute__((format(printf, 3, 0)));
int formatToBufferV(wchar_t* buf, int size, const wchar_t* fmt, va_list args);

// Copies at most count - 1 characters up to src's terminator; returns the characters copied.
int copyBounded(char* dst, const char* src, int count);
int copyBounded(wchar_t* dst, const wchar_t* src, int count);

// Finds first, then last after it: 0 when either is missing. Otherwise size becomes the length
// between them plus 1 and the result is 1; with out given, the text is copied into out when the
// size given was large enough (else 0).
int textBetween(const char* src, const char* first, const char* last, char* out, int& size);
int textBetween(const wchar_t* src, const wchar_t* first, const wchar_t* last, wchar_t* out, int& size);

// The first occurrence of pattern lying within the first n characters of str (all of str when
// n < 0), or null. str is not changed.
const char* findInPrefix(const char* str, const char* pattern, int n);
char* findInPrefix(char* str, const char* pattern, int n);

// Splits text at every sep into out (emptied first), keeping empty pieces only when asked;
// returns the number of pieces.
int splitText(std::list<std::string>& out, const std::string& text, char sep, bool keepEmpty);

}  // namespace qtutil
