#include "AuxWindows/WindowHelpers.h"

#include <QImageReader>

#include "AuxWindowsLogic/ImageCrop.h"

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

int CompareListItems(UINT_PTR a, UINT_PTR b, UINT_PTR) {
    auto* ca = reinterpret_cast<CControlUI*>(a);
    auto* cb = reinterpret_cast<CControlUI*>(b);
    if (!ca || !cb)
        return 0;
    if (ca->GetTag() != cb->GetTag())
        return ca->GetTag() < cb->GetTag() ? -1 : 1;
    return CompareNoCase(ca->GetUserData(), cb->GetUserData());
}

CListContainerElementUI* LoadOrgMemberItem(int templateNumber, CPaintManagerUI* manager) {
    static CDialogBuilder builder;  // one builder for the process, as the item lists build many
    // the templates lie beside the other skins
    CControlUI* c = builder.Create(std::string("skin\\") + OrgMemberItemTemplate(templateNumber), nullptr,
                                   nullptr, manager, nullptr);
    if (!c)
        return nullptr;
    auto* item = static_cast<CListContainerElementUI*>(c->GetInterface("ListContainerElement"));
    if (!item)
        delete c;
    return item;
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

std::string BuildImageAttrWithSource(int boxWidth, int boxHeight, const std::string& imagePath) {
    QImageReader reader(QString::fromStdString(imagePath));
    QSize size = reader.size();
    if (!size.isValid())
        return "file='" + imagePath + "' ";
    RECT r = CropSourceRect(boxWidth, boxHeight, size.width(), size.height());
    return "file='" + imagePath + "' source='" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "'";
}
