// Text and pictures through the system clipboard. UI thread only: elsewhere they do nothing and
// return 0 or an empty text.
#pragma once

#include <string>

#include "utilix_export.h"

// 1 when the picture was loaded and put on the clipboard.
UTILIX_API int CopyBitmapToClipBoard(const std::string& imagePath);
UTILIX_API int WriteTextToClipboard(const std::string& text);
UTILIX_API std::string ReadTextFromClipboard();
