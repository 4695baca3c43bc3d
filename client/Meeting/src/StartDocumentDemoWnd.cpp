#include "Meeting/StartDocumentDemoWnd.h"

#include "Common/DownloadData.h"
#include "Common/FileTransProgress.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "MeetingLogic/PresentingLogic.h"
#include "Services/FileService.h"
#include "Services/MeetingService.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IDocDemoHandler.h"
#include "kernova/IDocDemoManager.h"
#include "kernova/IMediaManager.h"
#include "utilix/StringUtil.h"

#include <QImage>

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

constexpr char kKey[] = "StartDocumentDemoWnd";
// Runs the work on the UI thread once, for the dialog while it is still open (handles are never
// used twice); a post that fails drops it.
void LandOnDialog(CNotifyUI* notify, CStartDocumentDemoWnd* dialog, HWND hwnd,
                  std::function<void(CStartDocumentDemoWnd&)> work) {
    auto run = [dialog, hwnd, work] {
        if (::IsWindow(hwnd))
            work(*dialog);
    };
    if (!notify || notify->IsUIThread())
        run();
    else
        notify->PostTask(run, hwnd);
}

class CCreateDocDemoResult final : public IDocDemoManager::OnCreateDocDemoResult {
public:
    CCreateDocDemoResult(CStartDocumentDemoWnd* dialog, CNotifyUI* notify)
        : m_dialog(dialog), m_hwnd(dialog->GetHWND()), m_notify(notify) {}
    void onProgress(const IDocDemoManager::StageInfo&) override {}
    void onSuccess(const std::shared_ptr<IDocDemoHandler>& demo) override {
        LandOnDialog(m_notify, m_dialog, m_hwnd, [demo](CStartDocumentDemoWnd& w) { w.OnCreated(demo); });
        delete this;
    }
    void onFailure(int, const std::string& text) override {
        LandOnDialog(m_notify, m_dialog, m_hwnd,
                     [text](CStartDocumentDemoWnd& w) { w.OnCreateFailed(text); });
        delete this;
    }

private:
    CStartDocumentDemoWnd* m_dialog;
    HWND m_hwnd;
    CNotifyUI* m_notify;
};

class CStartPlayMediaResult final : public IMediaManager::OnStartPlayResult {
public:
    CStartPlayMediaResult(CStartDocumentDemoWnd* dialog, CNotifyUI* notify)
        : m_dialog(dialog), m_hwnd(dialog->GetHWND()), m_notify(notify) {}
    void onSuccess(long length, const ZSize& size) override {
        LandOnDialog(m_notify, m_dialog, m_hwnd, [length, size](CStartDocumentDemoWnd& w) {
            w.OnMediaStarted(length, size.width, size.height);
        });
        delete this;
    }
    void onFailure(int, const std::string& text) override {
        LandOnDialog(m_notify, m_dialog, m_hwnd, [text](CStartDocumentDemoWnd& w) { w.OnMediaFailed(text); });
        delete this;
    }

private:
    CStartDocumentDemoWnd* m_dialog;
    HWND m_hwnd;
    CNotifyUI* m_notify;
};

// The picture shown while a sound plays: 32-bit pixels of the file, or one opaque pixel.
ZImage MakeAudioBackgroundImage(const std::string& file) {
    QImage picture;
    if (!file.empty())
        picture.load(QString::fromStdString(file));
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(255);
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    ZImage image;
    image.setFormat(ZImage::FormatRGB32);
    image.setWidth(picture.width());
    image.setHeight(picture.height());
    image.setData(reinterpret_cast<const char*>(picture.constBits()), picture.width() * picture.height() * 4);
    return image;
}

}  // namespace

CStartDocumentDemoWnd::CStartDocumentDemoWnd(const ClientServices& services, stTarget target,
                                             std::string remotePath, std::string localName)
    : CVTGuiFrame("skin\\StartDocumentDemoWnd.xml", true),
      m_services(services),
      m_target(std::move(target)),
      m_remotePath(std::move(remotePath)),
      m_localName(std::move(localName)) {}

CStartDocumentDemoWnd* CStartDocumentDemoWnd::Open(const ClientServices& services, stTarget target,
                                                   const std::string& remotePath,
                                                   const std::string& localName) {
    const HWND owner = target.meetingWnd;
    auto* wnd = new CStartDocumentDemoWnd(services, std::move(target), remotePath, localName);
    if (!CreateSelfDeleting(wnd, owner, "文档演示", 0x96C80000, 0x81))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CStartDocumentDemoWnd::Show(const ClientServices& services, stTarget target,
                                 const std::string& remotePath, const std::string& localName) {
    CStartDocumentDemoWnd* wnd = Open(services, std::move(target), remotePath, localName);
    return wnd ? wnd->ShowModal() : 0;
}

void CStartDocumentDemoWnd::SelectPage(int page) {
    if (auto* tabs = static_cast<CTabLayoutUI*>(FindControl("page_switch")))
        tabs->SelectItem(page);
}

int CStartDocumentDemoWnd::CurrentPage() const {
    auto* tabs =
        static_cast<CTabLayoutUI*>(const_cast<CStartDocumentDemoWnd*>(this)->FindControl("page_switch"));
    return tabs ? tabs->GetCurSel() : -1;
}

std::string CStartDocumentDemoWnd::Message() const {
    CControlUI* label = const_cast<CStartDocumentDemoWnd*>(this)->FindControl("message");
    return label ? label->GetText() : std::string();
}

stDownloadData CStartDocumentDemoWnd::DownloadRecord() const {
    stDownloadData record;
    record.url = m_remotePath;
    record.fileName = DownloadName(m_localName).value_or(std::string());
    record.hwnd = m_hWnd;
    record.progress = true;
    return record;
}

void CStartDocumentDemoWnd::InitWindow() {
    CVTGuiFrame::InitWindow();
    SetIcon(107);
    if (m_remotePath.empty()) {
        StartWith(m_localName, m_localName.substr(m_localName.find_last_of("/\\") + 1));
        return;
    }
    SelectPage(kDownloading);
    // a name the service gives never leaves the download folder
    if (!DownloadName(m_localName) || !m_services.files) {
        ShowMessage("文件下载失败");
        return;
    }
    m_services.files->AddDownload(DownloadRecord(), kKey);
}

void CStartDocumentDemoWnd::StartWith(const std::string& path, const std::string& name) {
    SelectPage(kStarting);
    IMeetingService* meetings = m_services.meetings;
    if (IsMediaFile(path)) {
        IMediaManager* media = meetings ? meetings->MediaManager() : nullptr;
        if (media)
            media->startPlay(path,
                             MakeAudioBackgroundImage(m_target.audioBackground ? m_target.audioBackground()
                                                                               : std::string()),
                             new CStartPlayMediaResult(this, m_services.notify));
        return;
    }
    if (IDocDemoManager* docs = meetings ? meetings->DocDemoManager() : nullptr)
        docs->createDocDemo(path, new CCreateDocDemoResult(this, m_services.notify), name);
}

void CStartDocumentDemoWnd::ShowMessage(const std::string& text) {
    SelectPage(kMessage);
    if (CControlUI* label = FindControl("message"))
        label->SetText(text);
}

void CStartDocumentDemoWnd::OnCreated(const std::shared_ptr<IDocDemoHandler>& demo) {
    if (m_target.showDocDemo)
        m_target.showDocDemo(demo);
    Close(1);
}

void CStartDocumentDemoWnd::OnCreateFailed(const std::string& text) { ShowMessage("文档转换失败:" + text); }

void CStartDocumentDemoWnd::OnMediaStarted(long lengthMs, int width, int height) {
    if (m_target.mediaOpened)
        m_target.mediaOpened(lengthMs, width, height);
    Close(1);
}

void CStartDocumentDemoWnd::OnMediaFailed(const std::string& text) {
    ShowMessage("多媒体文件播放失败：" + text);
}

void CStartDocumentDemoWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "closebtn") {
        if (CurrentPage() != kStarting) {
            // the download goes on without this window
            if (m_services.files && !m_remotePath.empty())
                m_services.files->RemoveDownloadListener(DownloadRecord(), kKey);
        } else if (IDocDemoManager* docs =
                       m_services.meetings ? m_services.meetings->DocDemoManager() : nullptr) {
            docs->cancelDocDemo();
        }
    } else if (name == "confirmBtn") {
        Close(1);
        return;
    }
    CVTGuiFrame::OnClick(msg);
}

LRESULT CStartDocumentDemoWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_TRANS_PROGRESS) {
        bHandled = TRUE;
        if (std::unique_ptr<stFileTransProgress> p = TakeMessagePayload<MSG_TRANS_PROGRESS>(wParam))
            if (auto* bar = static_cast<CProgressUI*>(FindControl("DownloadProgress")))
                bar->SetValue(static_cast<int>(GetPercent(static_cast<double>(p->done + p->resumeOffset),
                                                          static_cast<double>(p->total + p->resumeOffset))));
        return 0;
    }
    if (uMsg == MSG_DOWNLOAD_COMPLETED) {
        bHandled = TRUE;
        std::unique_ptr<stDownloadData> done = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(wParam);
        if (!done || done->result != 0 || done->localPath.empty())
            ShowMessage("文件下载失败");
        else
            StartWith(done->localPath, DownloadName(m_localName).value_or(m_localName));
        return 0;
    }
    return CVTGuiFrame::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CStartDocumentDemoWnd::OnFinalMessage(HWND hWnd) {
    CVTGuiFrame::OnFinalMessage(hWnd);
    delete this;
}
