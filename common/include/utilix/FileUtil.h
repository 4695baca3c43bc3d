// File sizes, free file names, path pieces, whole-file reading and writing, recursive deletion.
// Paths are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "utilix_export.h"

// Size of a regular file in bytes; 0 when it cannot be opened.
UTILIX_API int64_t GetFileSizeUtil(const std::string& path);
// The size as TransFileSize text ("0B" when the file cannot be opened).
UTILIX_API std::string GetFileSizeString(const std::string& path);
// The path itself when nothing exists there, else the first free "base(n).ext" for n = 1..254
// (the name shortened when it would grow past the system's limit). Empty when every candidate
// is taken: the result never names something that exists.
UTILIX_API std::string ReNameExistFilepath(const std::string& path);
// The text without the characters file names may not hold: " * / : < > ? \ |
UTILIX_API std::string FilterSpecialSymbolForFileName(std::string text);
// The last element after "\" (else "/"), without its extension unless keepExtension.
UTILIX_API std::string GetFileNameFromPath(const std::string& path, bool keepExtension);
// Removes the folder and everything in it; symbolic links are removed, never followed. 1 when the
// folder itself is gone.
UTILIX_API int DeleteDirectory(const std::string& path);
// Reads a text file into out: its content up to the first zero byte (all of it when there is
// none). 0 for a missing or empty file or a read error, out then unchanged.
UTILIX_API int ReadFileUtil(const std::string& path, std::string& out);
// Creates or replaces the file with the bytes; 0 when it cannot be created or not all were written.
UTILIX_API int WriteFileUtil(const std::string& path, const std::string& bytes);
