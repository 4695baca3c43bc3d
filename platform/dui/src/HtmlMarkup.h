// Label markup ({c #RRGGBB}, {f n}, {b}, {i}, {u}, {s}, {a target}, {x n}, {n}, {p}, also with <>
// brackets; a doubled bracket is the bracket itself): parsing, layout and drawing without the
// paint manager. CRenderEngine::DrawHtmlText hands in the manager's fonts and colours.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>

#include "dui/UIDefine.h"

class QPainter;

namespace DuiLib::detail {

// Offsets ({x n} moves right by at most the control's width) and measured widths are clamped to
// this, so layout sums stay far from overflow.
constexpr int kMaxMarkupExtent = 1 << 24;

struct MarkupLook {
    QFont baseFont;
    std::function<QFont(int)> font;  // the font of {f n}; baseFont when empty
    QColor link{0, 0, 255};
    QColor linkHover{0xD3, 0x21, 0x5F};
    QColor selectedBk{0xBA, 0xE4, 0xFF};
};

// As CRenderEngine::DrawHtmlText, with color the text colour; painter may be null (measures and
// fills the link rectangles only).
void DrawMarkup(QPainter* painter, const MarkupLook& look, RECT& rc, const std::string& text, QColor color,
                UINT style, std::vector<RECT>* linkRects = nullptr,
                std::vector<std::string>* linkTexts = nullptr, int hoverLink = -1);
// The text with its markup removed ({n} and {p} become line feeds).
std::string StripMarkup(const std::string& text, const QFont& font);

}  // namespace DuiLib::detail
