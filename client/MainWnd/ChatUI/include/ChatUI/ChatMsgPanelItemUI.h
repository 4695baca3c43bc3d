// A message element that sizes its bubble ("chatcontent", a rich edit) to its text: as wide as the
// text needs up to the list's width less 80, at least the "minballoonsize" of the skin. UI thread
// only.
#pragma once

#include "dui/UIlib.h"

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

private:
    int m_bubbleWidth = 0;
    int m_bubbleHeight = 0;
    int m_minWidth = 0;
    int m_minHeight = 0;
};
