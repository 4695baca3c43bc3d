// QR codes as BMP files.
#pragma once

#include <string>

#include "utilix_export.h"

// Encodes the text (up to a zero byte; 8-bit mode, level H, smallest version) and writes a
// 24-bit top-down BMP, 8 x 8 pixels per module and no quiet zone, to a new file of its own in
// the private temporary folder. Returns the file's path; empty on any failure.
UTILIX_API std::string GenerateQRcode(const std::string& text);
