#include "AuxWindows/ImageViewerWnd.h"

#include <QImageReader>

#include "AuxWindows/ImageBoxUI.h"
#include "AuxWindowsLogic/ImageZoom.h"
#include "Common/AppFolders.h"
#include "WindowParts/SaveImageAs.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/StringUtil.h"

using namespace DuiLib;

namespace {

constexpr int kSideArea = 50;
constexpr int kToolBar = 40;

}  // namespace

std::string ImageLoadingPicture() { return CPaintManagerUI::GetInstancePath() + "pic/imgloading.png"; }
std::string ImageFailedPicture() { return CPaintManagerUI::GetInstancePath() + "pic/imgLoaddingCrush.png"; }

CImageViewerWnd::CImageViewerWnd(Downloader download)
    : WindowImplBase("VeltisIMAGEVIEWERWND", "skin\\ImageViewerWnd.xml", true),
      m_download(std::move(download)) {}

HWND CImageViewerWnd::CreateViewer() {
    return CreateSelfDeleting(this, nullptr, "Veltis图片查看器", 0x10CF0000, 0x00040000, 0, 0, 504, 340);
}

void CImageViewerWnd::ShowList(const std::vector<std::string>& list, const std::string& current) {
    m_list = list;
    m_current = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == current) {
            m_current = i;
            if (GetHWND()) {
                UpdateStepButtons();
                ShowCurrent();
            }
            break;
        }
    }
}

CImageViewerWnd::~CImageViewerWnd() = default;

CControlUI* CImageViewerWnd::CreateControl(const std::string& pstrClass) {
    if (pstrClass == "ImageBox")
        return new CImageBoxUI;
    return WindowImplBase::CreateControl(pstrClass);
}

bool CImageViewerWnd::IsPlaceholder() const {
    if (!m_img)
        return true;
    const std::string& f = m_img->GetImageFile();
    return f.empty() || f == ImageLoadingPicture() || f == ImageFailedPicture();
}

void CImageViewerWnd::InitWindow() {
    SetIcon(107);
    m_img = static_cast<CImageBoxUI*>(m_PaintManager.FindControl("img"));
    if (auto* full = static_cast<COptionUI*>(m_PaintManager.FindControl("btnFullScreen")))
        full->Selected(false, false);
    m_fullScreen = false;
    UpdateStepButtons();
    ShowCurrent();
}

void CImageViewerWnd::UpdateStepButtons() {
    if (CControlUI* c = m_PaintManager.FindControl("btnPrev"))
        c->SetVisible(CanStepBack(static_cast<int>(m_current), static_cast<int>(m_list.size())));
    if (CControlUI* c = m_PaintManager.FindControl("btnNext"))
        c->SetVisible(CanStepForward(static_cast<int>(m_current), static_cast<int>(m_list.size())));
}

void CImageViewerWnd::ShowCurrent() {
    if (m_current >= m_list.size() || !m_img)
        return;
    m_img->SetRotation(0);
    const std::string& item = m_list[m_current];
    if (IsLikeURL(item)) {
        if (!m_pending.count(item)) {
            m_pending[item] = 1;
            if (m_download)
                m_download(item, GetImageDir(), GetHWND());
        }
        m_img->SetImageFile(ImageLoadingPicture());
    } else {
        m_img->SetImageFile(item);
    }
    Zoom(1);
    Centre();
}

void CImageViewerWnd::Centre() {
    if (!m_img)
        return;
    SIZE client = m_PaintManager.GetClientSize();
    m_img->SetFixedXY(
        SIZE{(client.cx - m_img->GetFixedWidth()) / 2, (client.cy - m_img->GetFixedHeight()) / 2});
    m_img->NeedParentUpdate();
}

void CImageViewerWnd::Zoom(double factor) {
    if (!m_img)
        return;
    QImageReader reader(QString::fromStdString(m_img->GetImageFile()));
    QSize size = reader.size();
    if (!size.isValid())
        return;
    stZoomInput in;
    in.imageWidth = size.width();
    in.imageHeight = size.height();
    in.factor = factor;
    in.rotation = m_img->GetRotation();
    in.shownWidth = m_img->GetFixedWidth();
    in.shownHeight = m_img->GetFixedHeight();
    in.limitWidth = GetSystemMetrics(SM_CXSCREEN) - 10;
    in.limitHeight = GetSystemMetrics(SM_CYSCREEN) - 10;
    stZoomResult r = ComputeZoom(in);
    if (!r.apply)
        return;
    if (CControlUI* origin = m_PaintManager.FindControl("btnOriginSize"))
        origin->SetEnabled(r.originSizeEnabled);
    if (factor == 1) {
        RECT wr{};
        GetWindowRect(GetHWND(), &wr);
        int W = wr.right - wr.left, H = wr.bottom - wr.top;
        if (W < 1 || H < 1)
            return;
        if (W < r.width || H < r.height) {
            int nw = std::max(W, r.width), nh = std::max(H, r.height);
            int left = wr.left - (nw > W ? (nw - W) / 2 : 0);
            int top = wr.top - (nh > H ? (nh - H) / 2 : 0);
            MoveWindow(GetHWND(), left, top, nw, nh, FALSE);
        }
    }
    SIZE xy = m_img->GetFixedXY();
    m_img->SetFixedWidth(r.width);
    m_img->SetFixedHeight(r.height);
    m_img->SetFixedXY(SIZE{std::max<LONG>(0, xy.cx), std::max<LONG>(0, xy.cy)});
    Centre();
}

void CImageViewerWnd::Step(int delta) {
    int next = static_cast<int>(m_current) + delta;
    if (next < 0 || next >= static_cast<int>(m_list.size()))
        return;
    m_current = static_cast<size_t>(next);
    UpdateStepButtons();
    ShowCurrent();
}

void CImageViewerWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "btnOriginSize") {
        if (!IsPlaceholder())
            Zoom(1);
        return;
    }
    if (name == "btnFullScreen") {
        SendMessage(WM_SYSCOMMAND, m_fullScreen ? SC_RESTORE : SC_MAXIMIZE, 0);
        Zoom(1);
        Centre();
        m_fullScreen = !m_fullScreen;
        return;
    }
    if (name == "btnRotate") {
        if (!IsPlaceholder()) {
            m_img->Rotate90();
            Zoom(1);
        }
        return;
    }
    if (name == "btnSaveAs") {
        if (!IsPlaceholder())
            SaveImageAs(m_img->GetImageFile(), GetHWND());
        return;
    }
    if (name == "btnPrev" || name == "btnNext") {
        Step(name == "btnPrev" ? -1 : 1);
        return;
    }
    WindowImplBase::OnClick(msg);
}

LRESULT CImageViewerWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // the pointer, wheel, keys and size reach the viewer first, then the toolkit
    if (uMsg != MSG_DOWNLOAD_COMPLETED)
        Track(uMsg, wParam, lParam);
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CImageViewerWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = FALSE;
    if (uMsg != MSG_DOWNLOAD_COMPLETED)
        return 0;
    return Track(uMsg, wParam, lParam, &bHandled);
}

LRESULT CImageViewerWnd::Track(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    BOOL ignored = FALSE;
    BOOL& bHandled = handled ? *handled : ignored;
    POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    SIZE client = m_PaintManager.GetClientSize();
    switch (uMsg) {
    case MSG_DOWNLOAD_COMPLETED: {
        std::unique_ptr<stDownloadData> d = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(wParam);
        if (!d)
            return 0;
        std::string shown = d->result == 0 ? d->localPath : ImageFailedPicture();
        bool isCurrent = m_current < m_list.size() && m_list[m_current] == d->url;
        for (auto& item : m_list)
            if (item == d->url)
                item = shown;
        if (isCurrent && m_img) {
            m_img->SetImageFile(shown);
            Zoom(1);
            Centre();
        }
        m_pending.erase(d->url);
        bHandled = TRUE;
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (m_img) {
            m_downPoint = pt;
            m_downRect = m_img->GetPos();
            m_down = true;
            m_moved = false;
            bool onPicture = pt.x >= m_downRect.left && pt.x < m_downRect.right && pt.y >= m_downRect.top &&
                             pt.y < m_downRect.bottom;
            m_dragPicture =
                onPicture && (m_img->GetFixedWidth() > client.cx || m_img->GetFixedHeight() > client.cy);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_down) {
            if (pt.x != m_downPoint.x || pt.y != m_downPoint.y)
                m_moved = true;
            if (m_dragPicture && m_img) {
                int w = m_downRect.right - m_downRect.left, h = m_downRect.bottom - m_downRect.top;
                int left = m_downRect.left + pt.x - m_downPoint.x;
                int top = m_downRect.top + pt.y - m_downPoint.y;
                // the picture keeps covering the window along an axis where it is larger
                if (w > client.cx)
                    left = std::min(0, std::max(left, static_cast<int>(client.cx) - w));
                else
                    left = m_downRect.left;
                if (h > client.cy)
                    top = std::min(0, std::max(top, static_cast<int>(client.cy) - h));
                else
                    top = m_downRect.top;
                m_img->SetFixedXY(SIZE{left, top});
                m_img->NeedParentUpdate();
            }
        } else {
            int n = static_cast<int>(m_list.size());
            int cur = static_cast<int>(m_current);
            if (CControlUI* c = m_PaintManager.FindControl("btnprevarea"))
                c->SetVisible(pt.x < kSideArea && CanStepBack(cur, n));
            if (CControlUI* c = m_PaintManager.FindControl("btnnextarea"))
                c->SetVisible(pt.x > client.cx - kSideArea && CanStepForward(cur, n));
            if (CControlUI* c = m_PaintManager.FindControl("toolbtnbar"))
                c->SetVisible(true);
        }
        return 0;
    case WM_LBUTTONUP: {
        CControlUI* under = m_PaintManager.FindControl(pt);
        bool onButton = under && under->GetInterface("Button");
        if (m_down && !m_moved && !onButton) {
            m_down = false;
            m_dragPicture = false;
            Close(1);
            return 0;
        }
        m_down = false;
        m_dragPicture = false;
        return 0;
    }
    case WM_MOUSELEAVE:
        for (const char* c : {"toolbtnbar", "btnprevarea", "btnnextarea"})
            if (CControlUI* ctl = m_PaintManager.FindControl(c))
                ctl->SetVisible(false);
        return 0;
    case WM_MOUSEWHEEL:
        if (!IsPlaceholder()) {
            short delta = static_cast<short>(HIWORD(wParam));
            Zoom(delta > 0 ? 1.2 : 1 / 1.2);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT)
            Step(wParam == VK_LEFT ? -1 : 1);
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Centre();
        return 0;
    default: return 0;
    }
}

void CImageViewerWnd::OnFinalMessage(HWND hWnd) {
    m_img = nullptr;
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
