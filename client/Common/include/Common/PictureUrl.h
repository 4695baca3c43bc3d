// File-server picture addresses: the full-size picture of a reduced copy, and the size an address
// names.
#pragma once

#include <string>

std::string GetOriginalPictureUrl(const std::string& url);
// "picSize=" (else "srcPicSize=") read as "%dx%d"; 0 and 0 when neither is there, 0 for a number
// that does not fit in int.
void ParsePicSizeFromUrl(const std::string& url, int* width, int* height);
