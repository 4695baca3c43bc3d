/*
 * Draws one page of faces as a grid of still pictures and plays the face under the pointer in a
 * larger zoom box. SetPage loads the images of that page, so the list and the grid size have to be
 * set before it. Mouse moves pick the hovered cell and start a one-frame timer, which each tick
 * sets again for the next frame, and painting reads the hovered cell and frame number left by
 * these events. Cells are counted within the page, and a click reports such a cell number, which
 * GetFaceInfoAt turns into a face.
 */
#include "Face/FaceCtrl.h"

#include <QColor>
#include <QPainter>

#include "dui/PaintManagerUI.h"

namespace DuiLib {

namespace {

// A COLORREF holds red in its lowest byte, the reverse of the usual RGB notation: 0xFF8A00 is red
// 0, green 0x8A, blue 0xFF.
QColor FromColorRef(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Returns null for a file that cannot be loaded; SetPage stores the null, so later images keep the
// index of their cell.
std::unique_ptr<CFaceImage> LoadImage(const std::string& path) {
    auto image = std::make_unique<CFaceImage>();
    if (!image->Load(path))
        return nullptr;
    return image;
}

}  // namespace

CFaceCtrl::CFaceCtrl() { SetBkColor(0xFFFFFFFF); }

// The timer is registered under this pointer, so it must be gone before the control is.
CFaceCtrl::~CFaceCtrl() {
    if (m_pManager)
        m_pManager->KillTimer(this, kFrameTimer);
}

const char* CFaceCtrl::GetClass() const { return "FaceCtrl"; }

void* CFaceCtrl::GetInterface(const std::string& name) {
    if (name == "FaceCtrl")
        return this;
    return CControlUI::GetInterface(name);
}

void CFaceCtrl::SetRowCol(int rows, int cols) {
    m_nRows = rows;
    m_nCols = cols;
}

void CFaceCtrl::SetItemSize(int width, int height) {
    m_nItemWidth = width;
    m_nItemHeight = height;
}

void CFaceCtrl::SetZoomSize(int width, int height) {
    m_nZoomWidth = width;
    m_nZoomHeight = height;
}

// Rounds up so that a partly filled last page counts: 25 faces on a 3 x 4 grid give (25 + 11) / 12
// = 3. No list, an empty list or an empty grid gives 0, which also keeps the division from a zero
// divisor.
int CFaceCtrl::PageCount() const {
    const int n = m_pFaceList ? int(m_pFaceList->faces.size()) : 0;
    const int perPage = m_nRows * m_nCols;
    if (n < 1 || perPage < 1)
        return 0;
    return (n + perPage - 1) / perPage;
}

// Returns the page count in all cases. A page out of range leaves the shown page and its images
// alone, and since a missing list has 0 pages, the code past the checks can rely on m_pFaceList.
int CFaceCtrl::SetPage(int page) {
    m_nPageCount = PageCount();
    if (page < 0)
        return m_nPageCount;
    if (page >= m_nPageCount)
        return m_nPageCount;
    StopAnimation();
    m_nHover = -1;
    m_nPage = page;
    m_animated.clear();
    m_still.clear();
    const int perPage = m_nRows * m_nCols;
    const int n = int(m_pFaceList->faces.size());
    // Both vectors are indexed by cell, not by place in the list: with 12 per page, page 2 starts
    // at face 24, which lands at index 0. The last page may fill fewer cells than the grid has.
    for (int i = page * perPage; i < std::min(n, (page + 1) * perPage); ++i) {
        const auto& face = m_pFaceList->faces[size_t(i)];
        m_animated.push_back(LoadImage(face->file));
        m_still.push_back(LoadImage(face->pngFile));
    }
    Invalidate();
    return m_nPageCount;
}

// Cells run left to right, then down: with 5 columns, cell 7 is row 1, column 2. The check on
// m_nCols prevents a division by zero.
RECT CFaceCtrl::GetCellRect(int cell) const {
    if (m_nCols < 1 || cell < 0)
        return RECT{};
    const int row = cell / m_nCols;
    const int col = cell % m_nCols;
    RECT rc;
    rc.left = m_rcItem.left + col * m_nItemWidth;
    rc.top = m_rcItem.top + row * m_nItemHeight;
    rc.right = rc.left + m_nItemWidth;
    rc.bottom = rc.top + m_nItemHeight;
    return rc;
}

// The right and bottom edges are excluded, so a point on the border of two cells belongs to just
// one. Cells without a face are hit as well; callers ask GetFaceInfoAt whether there is one.
int CFaceCtrl::HitTest(POINT pt) const {
    if (m_nCols < 1)
        return -1;
    for (int cell = 0; cell < m_nRows * m_nCols; ++cell) {
        const RECT rc = GetCellRect(cell);
        if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
            return cell;
    }
    return -1;
}

std::shared_ptr<CFaceInfo> CFaceCtrl::GetFaceInfoAt(int cell) const {
    if (!m_pFaceList || cell < 0)
        return nullptr;
    // On page 2 of a 12-cell grid, cell 3 is face 2 * 12 + 3 = 27; past the end of the list the
    // result is null.
    const size_t i = size_t(m_nPage) * size_t(m_nRows * m_nCols) + size_t(cell);
    return i < m_pFaceList->faces.size() ? m_pFaceList->faces[i] : nullptr;
}

void CFaceCtrl::StopAnimation() {
    if (m_pManager)
        m_pManager->KillTimer(this, kFrameTimer);
}

// Puts the zoom box at the side of the control opposite the pointer, to keep it away from the
// hovered cell.
void CFaceCtrl::PlaceZoom(int x) {
    if (x < (m_rcItem.left + m_rcItem.right) / 2) {
        m_rcZoom.left = m_rcItem.right - m_nZoomWidth;
        m_rcZoom.right = m_rcItem.right;
    } else {
        m_rcZoom.left = m_rcItem.left + 1;
        m_rcZoom.right = m_rcItem.left + m_nZoomWidth + 1;
    }
    m_rcZoom.top = m_rcItem.top + 1;
    m_rcZoom.bottom = m_rcItem.top + m_nZoomHeight + 1;
}

void CFaceCtrl::DoEvent(TEventUI& event) {
    switch (event.Type) {
    case UIEVENT_MOUSEMOVE: {
        const int cell = HitTest(event.ptMouse);
        // Moves within one cell must end here, or each of them would restart the animation at
        // frame 0.
        if (cell == m_nHover)
            return;
        SetToolTip("");
        StopAnimation();
        m_nFrame = 0;
        m_nHover = cell;
        if (cell >= 0) {
            if (auto face = GetFaceInfoAt(cell))
                SetToolTip(face->name);
            PlaceZoom(event.ptMouse.x);
            CFaceImage* image = size_t(cell) < m_animated.size() ? m_animated[size_t(cell)].get() : nullptr;
            if (image && image->IsAnimated() && m_pManager) {
                image->SelectFrame(0);
                // Starts with the delay of frame 0; the timer event then sets a new timer for each
                // following frame.
                m_pManager->SetTimer(this, kFrameTimer, UINT(image->GetFrameDelay(0)));
            }
        }
        Invalidate();
        return;
    }
    case UIEVENT_MOUSELEAVE:
        StopAnimation();
        m_nHover = -1;
        Invalidate();
        return;
    case UIEVENT_BUTTONDOWN: {
        const int cell = HitTest(event.ptMouse);
        if (cell >= 0) {
            SetToolTip("");
            // The cell travels as the last argument. An empty cell sends nothing, so a listener
            // can expect a face behind the click.
            if (GetFaceInfoAt(cell) && m_pManager)
                m_pManager->SendNotify(this, "click", 0, cell);
        }
        return;
    }
    case UIEVENT_TIMER:
        if (event.wParam != kFrameTimer)
            break;
        // Frames may have different delays, so the timer is killed and set anew with the delay of
        // the frame now shown. Three frames run 0, 1, 2, 0; the lower bound of 1 keeps the modulo
        // valid.
        StopAnimation();
        if (m_nHover >= 0 && size_t(m_nHover) < m_animated.size() && m_animated[size_t(m_nHover)]) {
            CFaceImage* image = m_animated[size_t(m_nHover)].get();
            m_nFrame = (m_nFrame + 1) % std::max(1, image->GetFrameCount());
            image->SelectFrame(m_nFrame);
            if (m_pManager)
                m_pManager->SetTimer(this, kFrameTimer, UINT(image->GetFrameDelay(m_nFrame)));
        }
        Invalidate();
        return;
    case UIEVENT_SETFOCUS: m_bFocused = true; return;
    case UIEVENT_KILLFOCUS: m_bFocused = false; return;
    default: break;
    }
    CControlUI::DoEvent(event);
}

// Width and height are checked separately. A side longer than the box becomes 2 pixels shorter
// than it: 40 in a box of 32 becomes 30, drawn at offset 1. Smaller images keep their size.
void CFaceCtrl::DrawCentred(QPainter* painter, CFaceImage* image, const RECT& box, int frame) {
    if (!image)
        return;
    const int boxW = box.right - box.left;
    const int boxH = box.bottom - box.top;
    int w = image->GetWidth();
    int h = image->GetHeight();
    if (w > boxW)
        w = boxW - 2;
    if (h > boxH)
        h = boxH - 2;
    RECT rc;
    rc.left = box.left + (boxW - w) / 2;
    rc.top = box.top + (boxH - h) / 2;
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    image->Draw(painter, rc, frame);
}

void CFaceCtrl::DoPaint(QPainter* painter, const RECT& rcPaint) {
    CControlUI::DoPaint(painter, rcPaint);
    painter->save();
    painter->setPen(FromColorRef(m_clrLine));
    for (int r = 0; r < m_nRows; ++r) {
        const int y = m_rcItem.top + r * m_nItemHeight;
        painter->drawLine(m_rcItem.left, y, m_rcItem.right, y);
    }
    for (int c = 0; c < m_nCols; ++c) {
        const int x = m_rcItem.left + c * m_nItemWidth;
        painter->drawLine(x, m_rcItem.top, x, m_rcItem.bottom);
    }
    // Stills come before the hover part, so the zoom box covers the cells beneath it. Frame -1
    // draws an image at its current frame.
    for (size_t i = 0; i < m_still.size(); ++i)
        DrawCentred(painter, m_still[i].get(), GetCellRect(int(i)), -1);
    if (m_nHover >= 0) {
        const RECT rc = GetCellRect(m_nHover);
        painter->setPen(FromColorRef(m_clrHoverBorder));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rc.left + 1, rc.top + 1, rc.right - rc.left - 2, rc.bottom - rc.top - 2);
        const QRect zoom(m_rcZoom.left, m_rcZoom.top, m_rcZoom.right - m_rcZoom.left,
                         m_rcZoom.bottom - m_rcZoom.top);
        // The background is stored as ARGB, unlike the line and border colours, which are COLORREF
        // and need FromColorRef.
        painter->fillRect(zoom, QColor::fromRgba(GetBkColor()));
        painter->setPen(FromColorRef(m_clrZoomBorder));
        // QPainter draws a one-pixel outline one pixel beyond the rectangle's width and height;
        // the adjustment keeps the border on the filled area.
        painter->drawRect(zoom.adjusted(0, 0, -1, -1));
        if (size_t(m_nHover) < m_animated.size())
            DrawCentred(painter, m_animated[size_t(m_nHover)].get(), m_rcZoom, m_nFrame);
    }
    painter->restore();
}

}  // namespace DuiLib
