#include "Meeting/PageDisplayUI.h"

#include <QWidget>

#include "Meeting/VideoUI.h"

namespace DuiLib {

void* CPageDisplayUI::GetInterface(const std::string& name) {
    if (name == "WBPageUI")
        return this;
    return CControlUI::GetInterface(name);
}

UINT CPageDisplayUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_SETCURSOR : 0; }

meeting::CPageMapping CPageDisplayUI::Mapping() const {
    meeting::CPageMapping map;
    map.SetPageSize(m_pageWidth, m_pageHeight);
    const RECT& item = GetPos();
    map.SetControl(item.left, item.top, item.right - item.left, item.bottom - item.top);
    return map;
}

POINT CPageDisplayUI::ScreenToPage(int x, int y) const {
    const meeting::PagePoint p = Mapping().ScreenToPage(x, y);
    return {p.x, p.y};
}

POINT CPageDisplayUI::PageToScreen(int x, int y) const {
    const meeting::PagePoint p = Mapping().PageToScreen(x, y);
    return {p.x, p.y};
}

void CPageDisplayUI::SetPageSize(int width, int height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

void CPageDisplayUI::SetElements(meeting::ElementList elements) {
    m_elements.Set(std::move(elements));
    Invalidate();
}

void CPageDisplayUI::AddOrUpdateElement(const meeting::LineElement& element) {
    m_elements.AddOrUpdate(element);
    Invalidate();
}

void CPageDisplayUI::RemoveElement(const IDocDemoManager::ElementID& id) {
    if (m_elements.Remove(id))
        Invalidate();
}

void CPageDisplayUI::FinishLine() {
    m_drawing = false;
    std::unique_ptr<meeting::LineElement> line = std::move(m_current);
    if (m_pManager)
        m_pManager->SendNotify(this, "docdemo_addelement", 0, reinterpret_cast<LPARAM>(line.get()));
    m_elements.Append(*line);
    Invalidate();
}

void CPageDisplayUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN: {
        const POINT start = ScreenToPage(event.ptMouse.x, event.ptMouse.y);
        m_current = std::make_unique<meeting::LineElement>(meeting::NewUserLine({start.x, start.y}));
        m_drawing = true;
        return;
    }
    case UIEVENT_MOUSEMOVE:
        if (m_drawing && m_current) {
            const POINT p = ScreenToPage(event.ptMouse.x, event.ptMouse.y);
            m_current->points.emplace_back(p.x, p.y);
            Invalidate();
            return;
        }
        break;
    case UIEVENT_BUTTONUP:
        m_drawing = false;
        if (m_current) {
            FinishLine();
            return;
        }
        break;
    case UIEVENT_MOUSEENTER:
        // the button came up outside the control
        if ((event.wKeyState & MK_LBUTTON) && m_drawing && m_current) {
            FinishLine();
            return;
        }
        break;
    case UIEVENT_SETCURSOR:
        if (m_pManager && m_pManager->GetPaintWidget())
            m_pManager->GetPaintWidget()->setCursor(Qt::CrossCursor);
        return;
    default: break;
    }
    CControlUI::DoEvent(event);
}

void CPageDisplayUI::DrawElement(QPainter* painter, const meeting::LineElement& element) const {
    if (element.points.size() < 2)
        return;
    for (size_t i = 1; i < element.points.size(); ++i) {
        const POINT from = PageToScreen(element.points[i - 1].first, element.points[i - 1].second);
        const POINT to = PageToScreen(element.points[i].first, element.points[i].second);
        CRenderEngine::DrawLine(painter, {from.x, from.y, to.x, to.y}, static_cast<int>(element.width),
                                element.color, 0);
    }
}

void CPageDisplayUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    if (m_cache)
        m_cache->Touch(this);
    CControlUI::DoPaint(painter, rcPaint);
    for (const auto& element : m_elements.All())
        if (!meeting::IsHidden(*element))
            DrawElement(painter, *element);
    if (m_current)
        DrawElement(painter, *m_current);
}

CControlUI* CreateMeetingControl(const std::string& tag) {
    if (tag == "Video")
        return new CVideoUI;
    if (tag == "WBPageUI")
        return new CPageDisplayUI;
    return nullptr;
}

}  // namespace DuiLib
