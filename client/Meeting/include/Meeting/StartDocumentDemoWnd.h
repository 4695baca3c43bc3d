// The start window of a document demonstration or a media playback ("文档演示", modal over the
// meeting window): a cloud file is downloaded first (its progress shown), then a media file starts
// playing to the meeting and any other file starts a demonstration; a failure stays on its message
// page. Closing it while starting cancels the creation; closing it while downloading only stops
// listening to the download. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Services/ClientServices.h"
#include "WindowParts/VTGuiFrame.h"

class IDocDemoHandler;
struct stDownloadData;

class CStartDocumentDemoWnd : public CVTGuiFrame {
public:
    // Pages of "page_switch".
    enum Page { kStarting = 0, kDownloading = 1, kMessage = 2 };
    // The meeting window's side: a started demonstration and an opened playback.
    struct stTarget {
        HWND meetingWnd = nullptr;
        std::function<void(const std::shared_ptr<IDocDemoHandler>&)> showDocDemo;
        std::function<void(long lengthMs, int width, int height)> mediaOpened;
        std::function<std::string()> audioBackground;  // the picture file shown while a sound plays
    };
    // remotePath "" for a local file (localName its path); else localName is the cloud file's name.
    static UINT Show(const ClientServices& services, stTarget target, const std::string& remotePath,
                     const std::string& localName);
    // Made and shown without waiting (tests); null when none was made.
    static CStartDocumentDemoWnd* Open(const ClientServices& services, stTarget target,
                                       const std::string& remotePath, const std::string& localName);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    int CurrentPage() const;
    std::string Message() const;

    // Results of the core (UI thread).
    void OnCreated(const std::shared_ptr<IDocDemoHandler>& demo);
    void OnCreateFailed(const std::string& text);
    void OnMediaStarted(long lengthMs, int width, int height);
    void OnMediaFailed(const std::string& text);

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    CStartDocumentDemoWnd(const ClientServices& services, stTarget target, std::string remotePath,
                          std::string localName);
    void StartWith(const std::string& path, const std::string& name);
    void ShowMessage(const std::string& text);
    void SelectPage(int page);
    stDownloadData DownloadRecord() const;

    ClientServices m_services;
    stTarget m_target;
    std::string m_remotePath;
    std::string m_localName;
};
