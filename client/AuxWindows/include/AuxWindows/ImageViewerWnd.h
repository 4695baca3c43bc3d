// The image viewer: one window (the window factory keeps it) that fits a picture to the screen, zooms with
// the wheel, turns, switches to full screen, saves a copy, pans large pictures and steps through the other
// pictures of the same context. Web addresses are downloaded into the user's image folder first.
// UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/MsgPayloads.h"
#include "dui/UIlib.h"

class CImageBoxUI;

class CImageViewerWnd : public DuiLib::WindowImplBase {
public:
    // Hands a download (address, target folder, window to answer) to the client's download manager.
    using Downloader = std::function<void(const std::string& url, const std::string& folder, HWND owner)>;

    explicit CImageViewerWnd(Downloader download);
    ~CImageViewerWnd() override;
    // Makes the viewer's window (caption "Veltis图片查看器"); the object, made with new, deletes
    // itself when the window ends.
    HWND CreateViewer();
    // Shows current of list (local paths or web addresses).
    void ShowList(const std::vector<std::string>& list, const std::string& current);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    DuiLib::CControlUI* CreateControl(const std::string& pstrClass) override;

    // Zooms the shown picture: 1 fits it, 1.2 is a wheel step in, 1 / 1.2 a step out.
    void Zoom(double factor);
    CImageBoxUI* Picture() const { return m_img; }
    size_t Current() const { return m_current; }
    bool IsPlaceholder() const;

protected:
    void OnFinalMessage(HWND hWnd) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    // The viewer's own handling of a message; never marks the pointer and keys handled.
    LRESULT Track(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL* handled = nullptr);
    void ShowCurrent();
    void Centre();
    void Step(int delta);
    void UpdateStepButtons();

    Downloader m_download;
    std::vector<std::string> m_list;
    size_t m_current = 0;
    std::map<std::string, int> m_pending;
    bool m_fullScreen = false;
    bool m_down = false;
    bool m_moved = false;
    bool m_dragPicture = false;
    POINT m_downPoint{};
    RECT m_downRect{};
    CImageBoxUI* m_img = nullptr;
};

// The placeholder pictures, in the program folder.
std::string ImageLoadingPicture();
std::string ImageFailedPicture();
