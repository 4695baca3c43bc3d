/*
 * Implements a button that keeps a selected state, alone or as one of a group, and a check box
 * built on it. The group's member list lives in the paint manager under the group name, so the
 * control joins and leaves it as its name or manager changes. A click or an attribute ends up in
 * Selected, which deselects the other members, sends the notification and asks for a repaint. The
 * paint methods prefer the selected colors and images and fall back to the button's.
 */
#include "dui/OptionUI.h"

#include <string_view>

#include <QPainter>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

// The manager's group list holds plain pointers, so the control has to leave it before it is gone.
COptionUI::~COptionUI() {
    if (!m_sGroupName.empty() && m_pManager)
        m_pManager->RemoveOptionGroup(m_sGroupName, this);
}

const char* COptionUI::GetClass() const { return "OptionUI"; }

void* COptionUI::GetInterface(const std::string& name) {
    if (name == "Option")
        return static_cast<COptionUI*>(this);
    return CButtonUI::GetInterface(name);
}

void COptionUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    // The old manager is reached through m_pManager, so its group is left before the base class is
    // handed the new one.
    if (m_pManager && m_pManager != manager && !m_sGroupName.empty())
        m_pManager->RemoveOptionGroup(m_sGroupName, this);
    CButtonUI::SetManager(manager, parent, init);
    if (init && m_pManager && !m_sGroupName.empty())
        m_pManager->AddOptionGroup(m_sGroupName, this);
}

void COptionUI::SetGroup(const std::string& group) {
    if (group == m_sGroupName)
        return;
    if (!m_sGroupName.empty() && m_pManager)
        m_pManager->RemoveOptionGroup(m_sGroupName, this);
    m_sGroupName = group;
    if (!m_sGroupName.empty() && m_pManager)
        m_pManager->AddOptionGroup(m_sGroupName, this);
    Selected(m_bSelected, false);
}

void COptionUI::Selected(bool selected, bool triggerEvent) {
    // An unchanged state sends no notification and leaves the group alone: clicking the selected
    // option of a group just repaints it.
    if (m_bSelected == selected) {
        Invalidate();
        return;
    }
    // Set before the others are deselected, so their handlers already see this option as selected.
    // With A selected and B clicked, A reports 0 first and B reports 1 after it; A's own call
    // skips the group step because it is being deselected.
    m_bSelected = selected;
    if (m_bSelected && !m_sGroupName.empty() && m_pManager) {
        if (const auto* group = m_pManager->GetOptionGroup(m_sGroupName)) {
            // A copy, because a handler of the notifications sent in this loop may change the
            // group's list.
            std::vector<CControlUI*> others = *group;
            for (CControlUI* c : others)
                if (c != this)
                    if (auto* o = static_cast<COptionUI*>(c->GetInterface("Option")))
                        o->Selected(false, triggerEvent);
        }
    }
    if (triggerEvent && m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED, WPARAM(m_bSelected));
    Invalidate();
}

bool COptionUI::Activate() {
    if (!CButtonUI::Activate())
        return false;
    // In a group a click can only select, so one member cannot be switched off by clicking it;
    // without a group it toggles.
    if (!m_sGroupName.empty())
        Selected(true);
    else
        Selected(!m_bSelected);
    return true;
}

void COptionUI::SetEnabled(bool enable) { CButtonUI::SetEnabled(enable); }

void COptionUI::SetSelectedImage(const std::string& image) {
    m_texts.Set(CControlTexts::kSelected, image);
    Invalidate();
}
void COptionUI::SetSelectedHotImage(const std::string& image) {
    m_texts.Set(CControlTexts::kSelectedHot, image);
    Invalidate();
}
void COptionUI::SetSelectedTextColor(DWORD color) {
    m_dwSelectedTextColor = color;
    Invalidate();
}
void COptionUI::SetSelectedBkColor(DWORD color) {
    m_dwSelectedBkColor = color;
    Invalidate();
}

SIZE COptionUI::EstimateSize(SIZE available) { return CButtonUI::EstimateSize(available); }

void COptionUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "group")
        SetGroup(value);
    else if (n == "selected")
        Selected(ParseBool(value), false);
    else if (n == "selectedimage")
        SetSelectedImage(value);
    else if (n == "selectedhotimage")
        SetSelectedHotImage(value);
    else if (n == "selectedtextcolor")
        SetSelectedTextColor(ParseColor(value));
    else if (n == "selectedbkcolor")
        SetSelectedBkColor(ParseColor(value));
    else
        CButtonUI::SetAttribute(name, value);
}

DWORD COptionUI::CurrentTextColor() const {
    // Color 0 means not set, and a disabled option keeps the button's text color even when
    // selected.
    if (m_bSelected && IsEnabled() && m_dwSelectedTextColor)
        return m_dwSelectedTextColor;
    return CButtonUI::CurrentTextColor();
}

void COptionUI::PaintBkColor(QPainter* painter) {
    if (m_bSelected && m_dwSelectedBkColor)
        CRenderEngine::DrawColor(painter, m_rcItem, m_dwSelectedBkColor);
    else
        CButtonUI::PaintBkColor(painter);
}

void COptionUI::PaintStatusImage(QPainter* painter) {
    if (m_bSelected) {
        const std::string& image = (m_uButtonState & UISTATE_HOT) && m_texts.Has(CControlTexts::kSelectedHot)
                                       ? m_texts.Get(CControlTexts::kSelectedHot)
                                       : m_texts.Get(CControlTexts::kSelected);
        if (!image.empty()) {
            // The fore image goes on top only if the selected image could be drawn; with no image,
            // or one that fails, the button's own status image is painted instead.
            if (DrawImage(painter, image)) {
                if (m_texts.Has(CControlTexts::kForeImage))
                    DrawImage(painter, m_texts.Get(CControlTexts::kForeImage));
                return;
            }
        }
    }
    CButtonUI::PaintStatusImage(painter);
}

const char* CCheckBoxUI::GetClass() const { return "CheckBoxUI"; }

void* CCheckBoxUI::GetInterface(const std::string& name) {
    if (name == "CheckBox")
        return static_cast<CCheckBoxUI*>(this);
    return COptionUI::GetInterface(name);
}

void CCheckBoxUI::PaintStatusImage(QPainter* painter) {
    // The disabled image counts only while the control is disabled, and a hot image alone does not
    // keep the box from being drawn.
    if (m_texts.Has(CControlTexts::kNormal) || m_texts.Has(CControlTexts::kSelected) ||
        (!IsEnabled() && m_texts.Has(CControlTexts::kDisabled))) {
        COptionUI::PaintStatusImage(painter);
        return;
    }
    // No images for its state: a box at the left of the text padding.
    int size = std::min<int>(14, GetHeight() - 2);
    if (size <= 4)
        return;
    int top = m_rcItem.top + (GetHeight() - size) / 2;
    // The half pixel puts the one-pixel outline on pixel centers, which keeps its straight edges
    // sharp under antialiasing.
    QRectF box(m_rcItem.left + 1.5, top + 0.5, size - 1, size - 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QColor edge = IsEnabled()
                      ? ((m_uButtonState & UISTATE_HOT) ? QColor(0x3E, 0xAD, 0xF5) : QColor(0x88, 0x88, 0x88))
                      : QColor(0xC8, 0xC8, 0xC8);
    painter->setPen(QPen(edge, 1));
    painter->setBrush(m_bSelected ? QColor(0x3E, 0xAD, 0xF5) : QColor(Qt::white));
    painter->drawRoundedRect(box, 2, 2);
    if (m_bSelected) {
        QPen tick(Qt::white, 2);
        painter->setPen(tick);
        // The tick's corners are fractions of size, so it scales with the box: at 14 the first
        // lies 3.08 right of and 7 below the box's corner.
        QPointF a(box.left() + size * 0.22, box.top() + size * 0.5);
        QPointF b(box.left() + size * 0.42, box.top() + size * 0.7);
        QPointF c(box.left() + size * 0.78, box.top() + size * 0.28);
        painter->drawPolyline(QVector<QPointF>{a, b, c});
    }
    painter->restore();
}

}  // namespace DuiLib
