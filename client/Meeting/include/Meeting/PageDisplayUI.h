// The page display control: one page of a demonstrated document (its picture is the control's
// background image) with the page's lines drawn over it; the user draws a line with the left
// button, and each finished line is reported to the window as "docdemo_addelement" (lParam the
// line, to be copied during the call) and kept. Lines are kept in page points, so they fit the page
// at any shown size. Skin tag "WBPageUI" (CreateMeetingControl). UI thread.
#pragma once

#include <memory>
#include <string>

#include "MeetingLogic/PageMapping.h"
#include "dui/UIlib.h"

namespace DuiLib {

class CPageDisplayUI;

// The document panel's cache of page pictures: told of the control before each paint, so that it
// keeps (and loads when needed) the picture the control's background names.
class IPageImageCache {
public:
    virtual void Touch(CPageDisplayUI* control) = 0;

protected:
    ~IPageImageCache() = default;
};

class CPageDisplayUI : public CControlUI {
public:
    const char* GetClass() const override { return "WBPageUI"; }
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;

    void SetElements(meeting::ElementList elements);
    void AddOrUpdateElement(const meeting::LineElement& element);
    void RemoveElement(const IDocDemoManager::ElementID& id);
    const meeting::ElementList& GetElements() const { return m_elements.All(); }
    void SetPageImageCache(IPageImageCache* cache) { m_cache = cache; }
    void SetPageSize(int width, int height);
    POINT ScreenToPage(int x, int y) const;
    POINT PageToScreen(int x, int y) const;

private:
    meeting::CPageMapping Mapping() const;
    void FinishLine();
    void DrawElement(QPainter* painter, const meeting::LineElement& element) const;

    meeting::CPageElements m_elements;
    std::unique_ptr<meeting::LineElement> m_current;  // the line being drawn
    bool m_drawing = false;
    IPageImageCache* m_cache = nullptr;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};

// The meeting windows' own controls by skin tag ("Video", "WBPageUI"), for their builders; null
// for any other tag.
CControlUI* CreateMeetingControl(const std::string& tag);

}  // namespace DuiLib
