// Re-encoding pictures as JPEG (Qt's image plug-ins) and writing a packed DIB as a BMP file.
// Safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "utilix_export.h"
#include "win/WinDef.h"

// Note the order: height first, then width. JPEG at the encoder's default quality.
UTILIX_API bool CompressImagePixel(const std::string& source, const std::string& target, UINT newHeight,
                                   UINT newWidth);
// JPEG with the given quality (0 to 100).
UTILIX_API bool CompressImageQuality(const std::string& source, const std::string& target, uint32_t quality);
// Shrinks the longer side to 1280 (when above 1280) or 800 (801 to 1279), keeping the aspect
// ratio, and writes JPEG with the given quality.
UTILIX_API bool OptimizeImage(const std::string& source, const std::string& target, uint32_t quality);
// Writes the packed DIB (BITMAPINFOHEADER, colour table, pixels) of size bytes as a BMP file.
// 0 when the header is not a 40-byte BITMAPINFOHEADER, the declared colour table and image do not
// lie inside the buffer, or the file cannot be written.
UTILIX_API int SaveDIB2BmpFile(const void* dib, size_t size, const std::string& path);
