#include "WindowParts/WindowHelpers.h"

#include "Common/WindowColumn.h"

#include <QImageReader>

using namespace DuiLib;

const std::vector<std::string>& AuxiliaryWindowClasses() {
    static const std::vector<std::string> classes = {
        "VeltisMODIMUCNAMEWND",  "VeltisVERFCODEINPUTWND",    "VeltisMODIANSWERNUMWND",
        "VeltisPERSONALINFOWND", "VeltisSETTINGWND",          "VeltisCOMMONREMWND",
        "VeltisSELECTUSERWND",   "VeltisMSGMANAGERWND",       "VeltisSENDNOTICEWND",
        "VeltisORGMGRWND",       "VeltisMUCSETTINGWND",       "VeltisSELDEFTAVAWND",
        "VeltisIMAGEVIEWERWND",  "VeltisCALLINGUPWND",        "VeltisSELECTORGWND",
        "VeltisSETUPORGWND",     "VeltisCOMPLETEPERSINFOWND", "VeltisMomentsDetails",
        "VeltisMoments",         "VeltisMeetingWnd",          "VeltisBrowserWnd"};
    return classes;
}

namespace {
struct BroadcastContext {
    HWND keep;
    const std::string* cls;
};
BOOL CloseOfClass(HWND hwnd, LPARAM lParam) {
    auto* c = reinterpret_cast<BroadcastContext*>(lParam);
    if (hwnd != c->keep && GetClassName(hwnd) == *c->cls)
        PostMessage(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
}
}  // namespace

void BroadcastToOwnWindows(HWND keep) {
    // EnumWindows sees the windows of this process only
    for (const std::string& cls : AuxiliaryWindowClasses()) {
        BroadcastContext c{keep, &cls};
        EnumWindows(CloseOfClass, reinterpret_cast<LPARAM>(&c));
    }
}

void BringWindowToFront(HWND hwnd) {
    if (!IsWindow(hwnd))
        return;
    if (!IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    if (IsIconic(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(hwnd);
}

BOOL AllowWindowMessage(UINT, bool) { return 0; }

RECT CropSourceRect(int boxWidth, int boxHeight, int iw, int ih) {
    RECT r{0, 0, iw, ih};
    if (boxWidth <= 0 || boxHeight <= 0)
        return r;
    double g = static_cast<double>(boxWidth) / boxHeight;
    if (g > 1)
        g = static_cast<double>(boxHeight) / boxWidth;
    bool wide = boxWidth > boxHeight || (boxWidth == boxHeight && iw < ih);
    if (wide) {
        int d = ih - static_cast<int>(iw * g);
        if (d >= 1) {
            r.top = d / 2;
            r.bottom = ih - d / 2;
        }
    } else {
        int d = iw - static_cast<int>(ih * g);
        if (d >= 1) {
            r.left = d / 2;
            r.right = iw - d / 2;
        }
    }
    return r;
}

std::string BuildImageAttrWithSource(int boxWidth, int boxHeight, const std::string& imagePath) {
    QImageReader reader(QString::fromStdString(imagePath));
    QSize size = reader.size();
    if (!size.isValid())
        return "file='" + imagePath + "' ";
    RECT r = CropSourceRect(boxWidth, boxHeight, size.width(), size.height());
    return "file='" + imagePath + "' source='" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "'";
}

void PlaceWindowInColumn(HWND hwnd) {
    RECT frame{}, work{};
    POINT at{};
    if (GetWindowRect(hwnd, &frame) && SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) &&
        PlaceInWindowColumn(GetWindowColumn(), work, frame, &at))
        SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool FillWindowColumn(HWND hwnd) {
    const stWindowColumn& column = GetWindowColumn();
    RECT work{};
    if (column.count < 2 || !SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
        return false;
    const int width = (work.right - work.left) / column.count;
    SetWindowPos(hwnd, nullptr, work.left + width * column.index, work.top, width, work.bottom - work.top,
                 SWP_NOZORDER);
    return true;
}

DuiLib::CControlUI* FindParentByName(DuiLib::CControlUI* control, const std::string& name) {
    for (DuiLib::CControlUI* parent = control ? control->GetParent() : nullptr; parent;
         parent = parent->GetParent())
        if (parent->GetName() == name)
            return parent;
    return nullptr;
}
