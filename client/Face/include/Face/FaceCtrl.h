// The face grid: one page of the face list as still pictures in cells, and under the mouse the
// face's animated picture enlarged in a zoom box. Sends "click" (lParam: the cell) when a face is
// clicked. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "Face/FaceImage.h"
#include "FaceLogic/FaceList.h"
#include "dui/ControlUI.h"

namespace DuiLib {

class CFaceCtrl : public CControlUI {
public:
    static constexpr UINT kFrameTimer = 1000;

    CFaceCtrl();
    ~CFaceCtrl() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;

    void SetLineColor(COLORREF color) { m_clrLine = color; }
    void SetHoverBorderColor(COLORREF color) { m_clrHoverBorder = color; }
    void SetZoomBorderColor(COLORREF color) { m_clrZoomBorder = color; }
    void SetRowCol(int rows, int cols);
    void SetItemSize(int width, int height);
    void SetZoomSize(int width, int height);
    void SetFaceList(CFaceList* list) { m_pFaceList = list; }
    // The page count for a negative page; otherwise shows that page when it exists.
    int SetPage(int page);
    int GetPage() const { return m_nPage; }
    int GetHoverCell() const { return m_nHover; }
    int GetCurrentFrame() const { return m_nFrame; }
    RECT GetZoomRect() const { return m_rcZoom; }
    // The cell at a point of the window, -1 for none.
    int HitTest(POINT pt) const;
    RECT GetCellRect(int cell) const;
    std::shared_ptr<CFaceInfo> GetFaceInfoAt(int cell) const;

private:
    int PageCount() const;
    void StopAnimation();
    void PlaceZoom(int x);
    void DrawCentred(QPainter* painter, CFaceImage* image, const RECT& box, int frame);

    COLORREF m_clrLine = 0xF6E6DF;
    COLORREF m_clrHoverBorder = 0xFF0000;
    COLORREF m_clrZoomBorder = 0xFF8A00;
    int m_nRows = 8;
    int m_nCols = 15;
    int m_nItemWidth = 28;
    int m_nItemHeight = 28;
    int m_nZoomWidth = 84;
    int m_nZoomHeight = 84;
    int m_nPage = 0;
    int m_nPageCount = 0;
    int m_nHover = -1;
    int m_nFrame = 0;
    RECT m_rcZoom{};
    CFaceList* m_pFaceList = nullptr;
    std::vector<std::unique_ptr<CFaceImage>> m_animated;
    std::vector<std::unique_ptr<CFaceImage>> m_still;
};

}  // namespace DuiLib
