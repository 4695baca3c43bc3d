#include "Meeting/DocChooseWnd.h"

#include <filesystem>

#include "Common/MsgPayloads.h"
#include "Records/MeetingEvents.h"
#include "MeetingLogic/PresentingLogic.h"
#include "Services/DocumentsService.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/FileDialog.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

constexpr char kFilter[] =
    "所有支持的文件(*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx;*.wps;*.pdf;*.txt;*.log;*.png;*.jpg;*.jpeg;*.bmp;*"
    "."
    "mp4;*.mkv;*flv;*.avi;*.wmv;*.mov;*.3gp;*.mp3;*.mav;*.mpg)";

bool Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

CMeetingDocChooseWnd::stPickers CMeetingDocChooseWnd::SystemPickers(const ClientServices& services) {
    stPickers p;
    p.local = [](HWND) {
        std::string path;
        GetOpenFileNameUtil(path, kFilter, nullptr);
        return path;
    };
    IDocumentsService* documents = services.documents;
    p.cloud = [documents](HWND owner, stChosenDocument& file, bool& onComputer) {
        stDocumentFile chosen;
        if (!documents || !documents->PickFile(owner, chosen))
            return false;
        file.name = chosen.name;
        file.localPath = chosen.localPath;
        file.remotePath = chosen.cloudPath;
        onComputer = chosen.local;
        return true;
    };
    p.box = [](const std::string& text) { NimbrelMessageBox(text, ::GetActiveWindow(), "提示", 0); };
    return p;
}

CMeetingDocChooseWnd::CMeetingDocChooseWnd(HWND meetingWnd, stPickers pickers)
    : WindowImplBase(kClassName, "skin\\VeltisMeetingDocChooseWnd.xml"),
      m_meetingWnd(meetingWnd),
      m_pickers(std::move(pickers)) {}

CMeetingDocChooseWnd* CMeetingDocChooseWnd::Open(HWND meetingWnd, stPickers pickers) {
    auto* wnd = new CMeetingDocChooseWnd(meetingWnd, std::move(pickers));
    if (!CreateSelfDeleting(wnd, meetingWnd, "选择", 0x96C80000, 0x81))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CMeetingDocChooseWnd::Show(HWND meetingWnd, stPickers pickers) {
    CMeetingDocChooseWnd* wnd = Open(meetingWnd, std::move(pickers));
    return wnd ? wnd->ShowModal() : 0;
}

void CMeetingDocChooseWnd::InitWindow() { SetIcon(107); }

bool CMeetingDocChooseWnd::Hand(const std::string& path, int kind, stChosenDocument document) {
    auto box = [this](const char* text) {
        if (m_pickers.box)
            m_pickers.box(text);
    };
    if (kind == ChosenDocumentKind::Local && !Exists(path)) {
        box("文件不存在");
        return false;
    }
    if (!IsSupportedType(LowerExtension(kind == ChosenDocumentKind::Local ? path : document.name))) {
        box("不支持该文件类型");
        return false;
    }
    if (kind == ChosenDocumentKind::Local)
        document.localPath = path;
    // a refused post frees its payload
    if (!PostPayloadMessage<MSG_DOCUMENT_CHOSEN>(m_meetingWnd, std::make_unique<stChosenDocument>(document),
                                                 kind))
        return false;
    Close(1);
    return true;
}

void CMeetingDocChooseWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "fromLocalBtn") {
        const std::string path = m_pickers.local ? m_pickers.local(m_hWnd) : std::string();
        if (!path.empty())
            Hand(path, ChosenDocumentKind::Local, {});
        return;
    }
    if (name == "fromCloudBtn") {
        stChosenDocument file;
        bool onComputer = false;
        if (!m_pickers.cloud || !m_pickers.cloud(m_hWnd, file, onComputer))
            return;
        if (onComputer) {
            // a file of this computer goes by its path (its kind checked by its name first)
            if (!IsSupportedType(LowerExtension(file.name))) {
                if (m_pickers.box)
                    m_pickers.box("不支持该文件类型");
                return;
            }
            Hand(file.localPath, ChosenDocumentKind::Local, {});
            return;
        }
        Hand({}, ChosenDocumentKind::Cloud, file);
        return;
    }
    WindowImplBase::OnClick(msg);
}

void CMeetingDocChooseWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
