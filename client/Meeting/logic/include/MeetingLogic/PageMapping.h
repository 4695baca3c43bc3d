// A demonstrated page shown in a page control: page coordinates and the control's, and the page's
// lines as the control keeps them.
#pragma once

#include <memory>
#include <vector>

#include "kernova/IDocDemoManager.h"

namespace meeting {

struct PagePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PagePoint&) const = default;
};

// The page at its own size in a control at (left, top) of the given size. Before the page's size
// is known (a side below 1) the scale is 1: page points are offsets from the control's corner.
class CPageMapping {
public:
    void SetPageSize(int width, int height) {
        m_pageWidth = width;
        m_pageHeight = height;
    }
    void SetControl(int left, int top, int width, int height) {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }
    float ScaleX() const;
    float ScaleY() const;
    PagePoint ScreenToPage(int x, int y) const;
    PagePoint PageToScreen(int x, int y) const;

private:
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

using LineElement = IDocDemoManager::LineElement;
using ElementList = std::vector<std::shared_ptr<LineElement>>;

// The page's lines in drawing order. Two lines are the same line when their identities are.
class CPageElements {
public:
    void Set(ElementList elements) { m_elements = std::move(elements); }
    // The points of the same line replaced, or a copy appended.
    void AddOrUpdate(const LineElement& element);
    // The first line of that identity removed; false when there was none.
    bool Remove(const IDocDemoManager::ElementID& id);
    // A copy appended as a line of its own.
    void Append(const LineElement& element) { m_elements.push_back(std::make_shared<LineElement>(element)); }
    const ElementList& All() const { return m_elements; }

private:
    ElementList m_elements;
};

// A line's start point and hidden flag: its first three attributes.
inline PagePoint StartOf(const LineElement& line) { return {line.attributes[0], line.attributes[1]}; }
inline bool IsHidden(const LineElement& line) { return line.attributes[2] != 0; }

// A line being drawn by the user: blue, one pixel wide, in page points.
LineElement NewUserLine(PagePoint start);

}  // namespace meeting
