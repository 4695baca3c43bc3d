// A message element that sizes its bubble ("chatcontent", a rich edit) to its text: as wide as the
// text needs up to the list's width less 80 (less what the element's other parts take, when that is
// more), at least the "minballoonsize" of the skin. A card ("RichtextView") or a file's bubble
// ("fileBubble") keeps its skin's width where the list leaves room for it beside the element's other
// parts, else that room. UI thread only.
#pragma once

#include <QFont>

#include "dui/UIlib.h"

class QTextDocument;

class CChatMsgPanelItemUI : public DuiLib::CHorizontalLayoutUI {
public:
    CChatMsgPanelItemUI() = default;
    ~CChatMsgPanelItemUI() override;
    const char* GetClass() const override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    // "minballoonsize": "width,height" (any one separator).
    void SetAttribute(const std::string& name, const std::string& value) override;
    SIZE EstimateSize(SIZE available) override;

    SIZE GetBubbleSize() const { return SIZE{m_bubbleWidth, m_bubbleHeight}; }
    SIZE GetMinBubbleSize() const { return SIZE{m_minWidth, m_minHeight}; }
    // How often the bubble's text was shaped to find its size. A layout at an unchanged width of
    // an unchanged document reuses the last size.
    int GetMeasureCount() const { return m_measures; }

private:
    // The skin's named parts, looked up again only after a control below the element was added,
    // removed, moved or renamed (a list lays out every element for each message added).
    struct Parts {
        DuiLib::CControlUI* content = nullptr;      // "chatcontent"
        DuiLib::CControlUI* title = nullptr;        // "title"
        DuiLib::CControlUI* nick = nullptr;         // "NickFrom"
        DuiLib::CControlUI* widthTarget = nullptr;  // "chatcontentLayout", else the content or card
        DuiLib::CControlUI* card = nullptr;         // "RichtextView", else "fileBubble"
    };
    const Parts& FindParts();
    // What the element's padding, its shown children beside the one holding target, and the gaps
    // between them take of the list's width.
    int WidthBeside(DuiLib::CControlUI* target);

    Parts m_parts;
    bool m_partsFound = false;
    unsigned m_partsRevision = 0;
    int m_bubbleWidth = 0;
    int m_bubbleHeight = 0;
    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_cardWidth = 0;  // the card's (or file bubble's) width in the skin
    // What the last measure depended on, and its result (content only, before insets and title).
    int m_measures = 0;
    bool m_measured = false;
    SIZE m_measuredFor{0, 0};
    QTextDocument* m_measuredDoc = nullptr;
    unsigned m_measuredRevision = 0;
    QFont m_measuredFont;
    SIZE m_contentSize{0, 0};
};
