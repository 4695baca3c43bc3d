#include "Meeting/MeetingSetWnd.h"

#include "MeetingLogic/MeetingDialogs.h"
#include "Services/MeetingService.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IVideoManager.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

// Fills a section's list with one item per device and sizes the list and its section.
void FillSection(CPaintManagerUI& manager, const char* layoutName, const char* group, int tag,
                 const std::vector<stDeviceRow>& rows) {
    auto* layout = static_cast<CContainerUI*>(manager.FindControl(layoutName));
    auto* list = layout ? static_cast<CListUI*>(layout->FindSubControl("list")) : nullptr;
    if (!list)
        return;
    for (const stDeviceRow& row : rows) {
        CDialogBuilder builder;
        CControlUI* item =
            builder.Create("skin\\VeltisMeeting_DeviceLst_Item.xml", nullptr, nullptr, &manager);
        auto* container = item ? static_cast<CContainerUI*>(item->GetInterface("Container")) : nullptr;
        auto* option = container ? static_cast<COptionUI*>(container->FindSubControl("selectOpt")) : nullptr;
        if (!option) {
            delete item;
            continue;
        }
        option->SetGroup(group);
        option->SetTag(static_cast<UINT_PTR>(tag));
        option->SetUserData(row.userData);
        option->SetText(row.text);
        option->SetToolTip(row.text);
        list->Add(item);
        if (row.selected)
            option->Selected(true, false);
    }
    const stDeviceSectionHeights heights = DeviceSectionHeights(rows.size());
    list->SetFixedHeight(heights.list);
    layout->SetFixedHeight(heights.section);
}

}  // namespace

CMeetingSetWnd::CMeetingSetWnd(const ClientServices& services)
    : WindowImplBase(kClassName, "skin\\VeltisMeetingSetWnd.xml"), m_services(services) {
    m_audio.flag1 = true;
    m_audio.flag2 = true;
}

HWND CMeetingSetWnd::Show(HWND owner, const ClientServices& services) {
    if (!services.meetings || !services.meetings->VideoManager() || !services.meetings->AudioManager())
        return nullptr;
    auto* wnd = new CMeetingSetWnd(services);
    HWND hwnd = CreateSelfDeleting(wnd, owner, "设置", 0x96C80000, 0x40000);
    if (!hwnd)
        return nullptr;
    wnd->CenterWindow();
    wnd->ShowWindow(true, true);
    return hwnd;
}

void CMeetingSetWnd::InitWindow() {
    SetIcon(107);
    IVideoManager* video = m_services.meetings->VideoManager();
    IAudioManager* audio = m_services.meetings->AudioManager();
    std::vector<std::string> cameras, mics, speakers;
    std::string current;
    video->getAllDeviceSID(cameras);
    audio->getDeviceName(mics, speakers);
    video->getCurrentDevSID(current);
    audio->getAudioCfg(m_audio);
    FillSection(
        m_PaintManager, "cameraLayout", "Camera_Group", kCameraTag,
        CameraRows(cameras, current, [video](const std::string& id) { return video->getDevNameBySId(id); }));
    FillSection(m_PaintManager, "microphoneLayout", "Micro_Group", kMicrophoneTag,
                AudioRows(mics, m_audio.mic));
    FillSection(m_PaintManager, "speakerLayout", "Speaker_Group", kSpeakerTag,
                AudioRows(speakers, m_audio.speaker));
}

void CMeetingSetWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && msg.pSender && msg.pSender->GetName() == "selectOpt") {
        auto* option = static_cast<COptionUI*>(msg.pSender);
        if (!option->IsSelected())
            return;
        const stDeviceChoice choice =
            DecideDeviceChoice(static_cast<int>(option->GetTag()), option->GetUserData(), m_audio);
        switch (choice.kind) {
        case stDeviceChoice::Camera:
            if (IVideoManager* video = m_services.meetings->VideoManager())
                video->setCurrentDevSID(choice.cameraId);
            break;
        case stDeviceChoice::Audio:
            m_audio = choice.audio;
            if (IAudioManager* audio = m_services.meetings->AudioManager())
                audio->reCfgAudio(m_audio);
            break;
        case stDeviceChoice::None: break;
        }
        return;
    }
    WindowImplBase::Notify(msg);
}

void CMeetingSetWnd::OnClick(TNotifyUI& msg) {
    // every choice is applied when it is made
    if (msg.pSender->GetName() == "okBtn")
        return;
    WindowImplBase::OnClick(msg);
}

void CMeetingSetWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
