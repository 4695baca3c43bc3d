// Text markup with the paint manager's fonts and colours.
#include <QApplication>

#include "HtmlMarkup.h"
#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

// The font only satisfies the parser and has no effect on the returned text.
std::string CRenderEngine::StripHtml(const std::string& text) {
    return StripMarkup(text, QApplication::font());
}

void CRenderEngine::DrawHtmlText(QPainter* painter, CPaintManagerUI* manager, RECT& rc,
                                 const std::string& text, DWORD color, int font, UINT style,
                                 std::vector<RECT>* linkRects, std::vector<std::string>* linkTexts,
                                 int hoverLink) {
    // Without a manager the look keeps its default colours, and with look.font empty, {f n} falls
    // back to the application font. The lambda holds the raw manager pointer, which is fine
    // because look lives only for this call.
    MarkupLook look;
    look.baseFont = manager ? manager->GetFont(font) : QApplication::font();
    if (manager) {
        look.font = [manager](int id) { return manager->GetFont(id); };
        look.link = PenColor(manager->GetDefaultLinkFontColor());
        look.linkHover = PenColor(manager->GetDefaultLinkHoverFontColor());
        look.selectedBk = FillColor(manager->GetDefaultSelectedBkColor());
    }
    DrawMarkup(painter, look, rc, text, PenColor(color), style, linkRects, linkTexts, hoverLink);
}

}  // namespace DuiLib
