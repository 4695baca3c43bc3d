/*
 * Sizes one message row of a chat page so that its bubble is as wide as its content needs and no
 * wider than the list allows. EstimateSize measures the text document or limits a card's width and
 * keeps the result; SetPos then gives that width to the bubble's control before the base class
 * lays out the row. The controls found in the skin and the last measurement are both cached, so
 * that repeated layouts of a long list stay cheap. An estimate must therefore come before the
 * positioning that uses it.
 */
#include "ChatUI/ChatMsgPanelItemUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

#include "Face/RichEditEx.h"

using namespace DuiLib;

namespace {

constexpr int kListMargin = 80;
// Content no higher than this is taken as measured once; only higher content gets a second pass.
constexpr int kReMeasureAbove = 30;
constexpr int kNickHeight = 22;

// The content's size when wrapped at width: the widest line used and the height. The edit showing
// the document does not hear of the trial width: each time it did, its scroll bars came and went
// and posted layout requests, which made a list of many bubbles slow to lay out.
SIZE NaturalSize(QTextDocument* doc, int width) {
    // The width is a trial only and is put back below, as the same document is on show in the
    // edit.
    const qreal old = doc->textWidth();
    SIZE size{0, 0};
    {
        const QSignalBlocker quiet(doc->documentLayout());
        doc->setTextWidth(std::max(1, width));
        size = SIZE{static_cast<LONG>(std::ceil(doc->idealWidth())),
                    static_cast<LONG>(std::ceil(doc->size().height()))};
    }
    // Set outside the block, when the layout's signals are heard again, so the edit learns of the
    // final state only.
    doc->setTextWidth(old);
    return size;
}

int Height(QTextDocument* doc, int width) {
    const qreal old = doc->textWidth();
    int height = 0;
    {
        const QSignalBlocker quiet(doc->documentLayout());
        doc->setTextWidth(std::max(1, width));
        height = static_cast<int>(std::ceil(doc->size().height()));
    }
    doc->setTextWidth(old);
    return height;
}

}  // namespace

CChatMsgPanelItemUI::~CChatMsgPanelItemUI() = default;

const char* CChatMsgPanelItemUI::GetClass() const { return "ChatMsgPanelItemUI"; }

void CChatMsgPanelItemUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "minballoonsize") {
        char* end = nullptr;
        m_minWidth = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        // The value is two numbers with one separator character: "40,30" gives 40 and 30, while
        // "40" alone gives a height of 0.
        m_minHeight = *end ? static_cast<int>(std::strtol(end + 1, nullptr, 10)) : 0;
        return;
    }
    CHorizontalLayoutUI::SetAttribute(name, value);
}

const CChatMsgPanelItemUI::Parts& CChatMsgPanelItemUI::FindParts() {
    // The pointers are good only for the tree they were found in; a changed tree revision makes
    // them be looked up again.
    if (!m_partsFound || m_partsRevision != GetTreeRevision()) {
        m_parts.content = FindSubControl("chatcontent");
        m_parts.title = FindSubControl("title");
        m_parts.nick = FindSubControl("NickFrom");
        m_parts.card = m_parts.content ? nullptr : FindSubControl("RichtextView");
        if (!m_parts.card && !m_parts.content)
            m_parts.card = FindSubControl("fileBubble");
        // Read once, because SetPos later overwrites the card's fixed width. Reading it again
        // would take a narrowed width for the skin's own, and the card could never grow back.
        if (m_parts.card && m_cardWidth == 0)
            m_cardWidth = m_parts.card->GetFixedWidth();
        m_parts.widthTarget = FindSubControl("chatcontentLayout");
        if (!m_parts.widthTarget)
            m_parts.widthTarget = m_parts.content ? m_parts.content : m_parts.card;
        m_partsFound = true;
        m_partsRevision = GetTreeRevision();
    }
    return m_parts;
}

// Adds up the width the row spends on everything except target: paddings, insets, gaps and the
// fixed widths of the other visible children. The target may be nested, so its ancestor directly
// under this row is the one left out.
int CChatMsgPanelItemUI::WidthBeside(CControlUI* target) {
    while (target && target->GetParent() != this)
        target = target->GetParent();
    const RECT pad = GetPadding();
    const RECT inset = GetInset();
    int width = pad.left + pad.right + inset.left + inset.right;
    int shown = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* c = GetItemAt(i);
        if (!c->IsVisible() || c->IsFloat())
            continue;
        ++shown;
        const RECT childPad = c->GetPadding();
        width += childPad.left + childPad.right + (c == target ? 0 : c->GetFixedWidth());
    }
    // Gaps lie between shown children only: three of them have two gaps, and one or none has no
    // gap.
    return width + std::max(0, shown - 1) * GetChildPadding();
}

SIZE CChatMsgPanelItemUI::EstimateSize(SIZE available) {
    const Parts& parts = FindParts();
    CControlUI* content = parts.content;
    // While the window is minimised nothing is measured, and the last bubble size is used again.
    const bool minimised =
        m_pManager && m_pManager->GetPaintWindow() && IsIconic(m_pManager->GetPaintWindow());
    if (!minimised) {
        auto* bubble = content ? static_cast<CRichEditEx*>(content->GetInterface("RichEditEx")) : nullptr;
        if (!bubble) {
            // A card never exceeds its skin's width. With a card of 300 and 260 beside it, 500
            // available gives 240 and 700 gives 300.
            if (parts.card)
                m_bubbleWidth =
                    std::clamp(available.cx - WidthBeside(parts.card), 0, std::max(0, m_cardWidth));
            return CHorizontalLayoutUI::EstimateSize(available);
        }
        QTextEdit* edit = bubble->GetTextEdit();
        const int inset = edit ? edit->frameWidth() : 0;
        // At least kListMargin stays free: with 500 available, 60 beside the bubble and a frame of
        // 1, the text may use 500 - 80 - 2 = 418.
        const int maxWidth = available.cx - std::max(kListMargin, WidthBeside(parts.widthTarget)) - 2 * inset;
        QTextDocument* doc = edit ? edit->document() : nullptr;
        const SIZE key{maxWidth, available.cy};
        // The stored size holds only for the same document, space, content revision and font. A
        // change in one of them forces a new measurement.
        const bool same = m_measured && doc && doc == m_measuredDoc && key.cx == m_measuredFor.cx &&
                          key.cy == m_measuredFor.cy && bubble->GetContentRevision() == m_measuredRevision &&
                          doc->defaultFont() == m_measuredFont;
        if (!same) {
            if (bubble->IsAutoFitImages())
                bubble->FitImagesToWidth(maxWidth, available.cy);
            m_contentSize = SIZE{0, 0};
            if (doc) {
                ++m_measures;
                m_contentSize = NaturalSize(doc, maxWidth);
                // The bubble will be drawn at the used width, not at maxWidth, and the narrower
                // wrap can change the height.
                if (m_contentSize.cx != maxWidth && m_contentSize.cy > kReMeasureAbove)
                    m_contentSize.cy = Height(doc, m_contentSize.cx);
                m_measuredFont = doc->defaultFont();
            }
            m_measured = doc != nullptr;
            m_measuredFor = key;
            m_measuredDoc = doc;
            m_measuredRevision = bubble->GetContentRevision();  // after fitting, which may re-insert
        }
        SIZE size = m_contentSize;
        // The document's size lacks the edit's frame, so it is added on both sides; the skin's
        // minimum applies after that.
        size.cx = std::max<LONG>(size.cx + 2 * inset, m_minWidth);
        size.cy += 2 * inset;
        if (CControlUI* title = parts.title; title && title->GetFixedHeight() > 0)
            size.cy += title->GetFixedHeight();
        m_bubbleWidth = size.cx;
        m_bubbleHeight = size.cy;
    }
    SIZE result{available.cx, std::max(m_bubbleHeight, m_minHeight)};
    // The sender's name stands above the bubble and is no part of its height.
    if (CControlUI* nick = parts.nick; nick && nick->IsVisible())
        result.cy += kNickHeight;
    return result;
}

void CChatMsgPanelItemUI::SetPos(RECT rc, bool needInvalidate) {
    const Parts& parts = FindParts();
    // a card keeps its skin's width until the element was measured
    if (CControlUI* target = parts.widthTarget; target && (target != parts.card || m_bubbleWidth > 0))
        target->SetFixedWidth(m_bubbleWidth);
    CHorizontalLayoutUI::SetPos(rc, needInvalidate);
}
