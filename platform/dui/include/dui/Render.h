// Drawing helpers over QPainter: colours, lines, borders, skin images and (markup) text.
// Colours are 0xAARRGGBB; for lines and text an alpha of 0 draws opaque.
#pragma once

#include <string>
#include <vector>

#include "dui/UIDefine.h"

class QPainter;

namespace DuiLib {

class CPaintManagerUI;

// One parsed image attribute text: "file='' source='l,t,r,b' dest='l,t,r,b' corner='l,t,r,b'
// fade='0..255' mask='#FFRRGGBB' hole='false' xtiled='false' ytiled='false'", or a bare file name.
struct TDrawInfo {
    std::string sFile;
    std::string sResType;
    RECT rcSource;
    RECT rcDest;
    RECT rcCorner;
    bool bSource = false;
    bool bDest = false;
    DWORD dwMask = 0;
    BYTE uFade = 255;
    bool bHole = false;
    bool bXTiled = false;
    bool bYTiled = false;

    // Parses image, then applies the parts given in modify.
    void Parse(const std::string& image, const std::string& modify = "");
};

class VTDUI_API CRenderEngine {
public:
    static void DrawColor(QPainter* painter, const RECT& rc, DWORD color);
    static void DrawGradient(QPainter* painter, const RECT& rc, DWORD first, DWORD second, bool vertical);
    static void DrawLine(QPainter* painter, const RECT& rc, int size, DWORD color, int style = 0);
    static void DrawRect(QPainter* painter, const RECT& rc, int size, DWORD color);
    static void DrawRoundRect(QPainter* painter, const RECT& rc, int size, int width, int height,
                              DWORD color);
    // Draws an image attribute text into rcItem (dest is relative to rcItem), clipped to rcPaint.
    // False when the image cannot be loaded.
    static bool DrawImageString(QPainter* painter, CPaintManagerUI* manager, const RECT& rcItem,
                                const RECT& rcPaint, const std::string& image,
                                const std::string& modify = "");
    // Plain text with DT_* style in the manager's font; DT_CALCRECT only measures into rc.
    static void DrawText(QPainter* painter, CPaintManagerUI* manager, RECT& rc, const std::string& text,
                         DWORD color, int font, UINT style);
    // Text with markup ({c #RRGGBB}..{/c}, {f n}, {b}, {i}, {u}, {s}, {a link}..{/a}, {x n}, {n};
    // also with <...> brackets). Link rectangles and texts are returned when wanted.
    static void DrawHtmlText(QPainter* painter, CPaintManagerUI* manager, RECT& rc, const std::string& text,
                             DWORD color, int font, UINT style, std::vector<RECT>* linkRects = nullptr,
                             std::vector<std::string>* linkTexts = nullptr, int hoverLink = -1);
    // The text with its markup removed.
    static std::string StripHtml(const std::string& text);
};

}  // namespace DuiLib
