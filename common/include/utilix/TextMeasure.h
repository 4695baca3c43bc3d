// Text measurement in pixels with Qt's font metrics. A painter stands for the device context:
// its font is the "current font" and its device gives the resolution; null means the screen and
// the application's font. UI thread only.
#pragma once

#include <string>

#include "utilix_export.h"
#include "win/WinDef.h"

class QFont;
class QPainter;

UTILIX_API int GetTextLength(QPainter* dc, const std::string& text);
UTILIX_API int GetTextLength(QPainter* dc, const QFont& font, const std::string& text);
UTILIX_API SIZE GetTextExtent(QPainter* dc, const QFont& font, const std::string& text);
// Scales a pixel font size down by 96 / the screen's logical DPI when that is above 96.
UTILIX_API void AdaptFontSize(int& size);
// Device pixels to 0.01 mm, rounded as MulDiv rounds.
UTILIX_API void DPtoHIMETRIC(QPainter* dc, SIZE* size);
