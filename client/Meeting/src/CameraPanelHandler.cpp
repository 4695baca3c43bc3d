#include "Meeting/CameraPanelHandler.h"

#include <functional>
#include <map>

#include "Common/MsgPayloads.h"
#include "Meeting/MeetingMemberHandler.h"
#include "Meeting/MeetingWnd.h"
#include "Meeting/VideoUI.h"
#include "MeetingLogic/MeetingIds.h"
#include "Records/MeetingEvents.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoManager.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

std::string FullIdOf(const CVT::MeetingMember& m) {
    return m.resource.empty() ? m.jid : m.jid + "/" + m.resource;
}

constexpr UINT kPlaceTabTimer = 1;

// The tile's mark: 42 x 30, 5 px in from the bottom-right corner.
RECT AudioMarkRect(const stTileSize& tile) {
    return {tile.width - 47, tile.height - 35, tile.width - 5, tile.height - 5};
}

// The tile a control of it belongs to.
CVideoUI* TileOf(CControlUI* c) {
    for (; c; c = c->GetParent())
        if (std::string(c->GetClass()) == "VideoUI")
            return static_cast<CVideoUI*>(c);
    return nullptr;
}

}  // namespace

CCameraPanelHandler::CCameraPanelHandler(CMeetingWnd& window, CPaintManagerUI& manager)
    : m_window(window), m_manager(manager), m_services(window.Services()) {
    m_window.AddPanelHandler(this);
}

CCameraPanelHandler::~CCameraPanelHandler() { m_window.RemovePanelHandler(this); }

void CCameraPanelHandler::InitPage() {
    m_stripControl = static_cast<CContainerUI*>(m_manager.FindControl("PlayerPannelLayout"));
    m_mainVideo = static_cast<CVideoUI*>(m_manager.FindControl("MainVideoUI"));
    m_layoutTab = static_cast<CTabLayoutUI*>(m_manager.FindControl("hideShowLayoutTab"));
}

CControlUI* CCameraPanelHandler::CreateControl(const std::string& className) {
    return className == "Video" ? new CVideoUI() : nullptr;
}

bool CCameraPanelHandler::LocalHost() const {
    IMemberManager* members = m_services.meetings->MemberManager();
    return members && members->isHost();
}

bool CCameraPanelHandler::MayControl(const std::string& memberId) const {
    return LocalHost() || memberId == m_window.OwnJid();
}

int CCameraPanelHandler::AudioStatus(const std::string& memberId) const {
    IAudioManager* audio = m_services.meetings->AudioManager();
    return audio ? audio->getAudioStatus(memberId) : 0;
}

void CCameraPanelHandler::LayoutStrip() {
    if (!m_mainVideo || !m_stripControl || (m_tile.width >= 1 && m_tile.height >= 1))
        return;
    CControlUI* tabs = m_manager.FindControl("MainTabLayout");
    auto* parent = static_cast<CContainerUI*>(m_mainVideo->GetParent());
    if (!tabs || !parent)
        return;
    const RECT rc = tabs->GetPos();
    const RECT inset = parent->GetInset();
    const int innerHeight = (rc.bottom - rc.top) - inset.top - inset.bottom;
    // the width the strip shares with the main video: the page's but its other columns
    int shared = (rc.right - rc.left) - inset.left - inset.right;
    int columns = 0;
    for (int i = 0; i < parent->GetCount(); ++i) {
        CControlUI* c = parent->GetItemAt(i);
        if (c->IsFloat() || !c->IsVisible())
            continue;
        ++columns;
        if (c != m_mainVideo && c != m_stripControl)
            shared -= c->GetFixedWidth();
    }
    shared -= parent->GetChildPadding() * (columns > 0 ? columns - 1 : 0);
    const stTileSize tile = FitTileWidth(TileSizeFor(innerHeight, m_stripControl->GetChildPadding()), shared);
    if (tile.width < 1 || tile.height < 1)
        return;
    m_tile = tile;
    // the strip is one tile wide, beside the main video
    m_stripControl->SetFixedWidth(m_tile.width);
    Sync();
}

void CCameraPanelHandler::SetMainVideo(const CVT::UserCameraID& camera) {
    m_mainCamera = camera;
    if (!m_mainVideo)
        return;
    m_mainVideo->ClearFrame();
    if (CLabelUI* label = m_mainVideo->GetNameLabel())
        label->SetText(m_mainCamera.memberId.empty() ? std::string()
                                                     : m_window.GetMemberDisplayName(m_mainCamera.memberId));
}

void CCameraPanelHandler::StartVideo() {
    if (CContainerUI* devices = static_cast<CContainerUI*>(m_manager.FindControl("DeivceActionLayout")))
        devices->SetMouseChildEnabled(true);
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!video)
        return;
    SetMainVideo(video->getMainVideoCamera());
    if (LocalHost()) {
        m_strip.RemoveAllTiles();
        ShowAllMemberCameras();
    } else {
        ApplyVideoWall(video->getVideoWallCameras());
    }
    PlaceLayoutTab(true);
}

void CCameraPanelHandler::ShowAllMemberCameras() {
    IVideoManager* video = m_services.meetings->VideoManager();
    IMemberManager* members = m_services.meetings->MemberManager();
    if (!video || !members)
        return;
    CVT::MeetingMemberVector entered;
    members->getEnteredMembers(entered);
    for (const CVT::MeetingMember& m : entered) {
        if (m.is_phone_entered)
            continue;
        const std::string id = FullIdOf(m);
        CVT::UserCameraID byDefault;
        video->getDefaultCamera(id, byDefault);
        CVT::UserCameraIDList opened;
        video->getAllOpenedCamera(id, opened);
        for (const CVT::UserCameraID& camera : opened)
            if (IsValidCamera(camera))
                m_strip.CreateTile(camera, camera == byDefault, m_mainCamera);
    }
    Sync();
    FillVisibleTiles();
}

void CCameraPanelHandler::ShowMemberCameras(const std::string& memberId) {
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!video)
        return;
    if (memberId != m_mainCamera.memberId) {
        CVT::UserCameraID byDefault;
        video->getDefaultCamera(memberId, byDefault);
        CVT::UserCameraIDList opened;
        video->getAllOpenedCamera(memberId, opened);
        m_strip.ShowMemberCameras(memberId, opened, byDefault, m_mainCamera, true);
        Sync();
    }
    FillVisibleTiles();
}

void CCameraPanelHandler::RemoveMemberVideo(const std::string& memberId) {
    if (memberId == m_mainCamera.memberId) {
        if (m_mainVideo)
            m_mainVideo->ClearFrame();  // the main camera stays
        return;
    }
    if (!m_strip.RemoveMemberTiles(memberId))
        return;
    Sync();
    FillVisibleTiles();
}

void CCameraPanelHandler::FillVisibleTiles() {
    if (!LocalHost())
        return;
    m_strip.FillVisible();
    Sync();
    Resubscribe();
}

void CCameraPanelHandler::Resubscribe() {
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!video)
        return;
    const bool mainOpen = video->getVideoStatus(m_mainCamera.memberId) == CVT::DeviceStatus::Opened;
    const CCameraStrip::stSubscription sub = m_strip.Subscriptions(m_mainCamera, mainOpen);
    IVideoManager::SubscribeVideoList list;
    for (const auto& [camera, size] : sub.subscribe)
        list[camera] = size;
    video->resetSubscribeVideo(list, false);
    if (LocalHost())
        video->updateVideoWall(sub.wall);
}

void CCameraPanelHandler::ApplyVideoWall(const CVT::UserCameraIDList& wall) {
    auto* tabs = static_cast<CTabLayoutUI*>(m_manager.FindControl("MainTabLayout"));
    if ((tabs && tabs->GetCurSel() == 0) || LocalHost())
        return;
    m_strip.ApplyVideoWall(wall);
    Sync();
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!video)
        return;
    // the main camera whatever its state, each tile the host shows
    const CCameraStrip::stSubscription sub = m_strip.Subscriptions(m_mainCamera, true);
    IVideoManager::SubscribeVideoList list;
    for (const auto& [camera, size] : sub.subscribe)
        list[camera] = size;
    video->resetSubscribeVideo(list, false);
}

CVideoUI* CCameraPanelHandler::MakeTile(const CCameraStrip::stTile& tile) {
    CControlUI* root = m_tileRead ? m_tileBuilder.Create(this, &m_manager)
                                  : m_tileBuilder.Create("SmallVideo.xml", nullptr, this, &m_manager);
    m_tileRead = root != nullptr || m_tileRead;
    auto* video = root ? static_cast<CVideoUI*>(root->GetInterface("Video")) : nullptr;
    if (!video) {
        delete root;
        return nullptr;
    }
    WriteTile(video, tile);
    return video;
}

void CCameraPanelHandler::WriteTile(CVideoUI* control, const CCameraStrip::stTile& tile) {
    control->SetName(tile.camera.memberId);
    control->SetTag(static_cast<UINT_PTR>(static_cast<uint16_t>(tile.camera.camera)));
    control->SetUserData(tile.isDefault ? "1" : "");
    if (m_tile.width >= 1 && m_tile.height >= 1) {
        control->SetFixedWidth(m_tile.width);
        control->SetFixedHeight(m_tile.height);
        if (COptionUI* mark = control->GetAudioMark()) {
            const RECT at = AudioMarkRect(m_tile);
            mark->SetFloat(true);
            mark->SetFixedXY({at.left, at.top});
            mark->SetFixedWidth(at.right - at.left);
            mark->SetFixedHeight(at.bottom - at.top);
        }
    }
    SetTileAudio(control, AudioStatus(tile.camera.memberId), MayControl(tile.camera.memberId));
    if (CLabelUI* label = control->GetNameLabel())
        label->SetText(tile.camera.memberId.empty() ? std::string()
                                                    : m_window.GetMemberDisplayName(tile.camera.memberId));
}

void CCameraPanelHandler::SetTileAudio(CVideoUI* control, int audioStatus, bool mayControl) {
    COptionUI* mark = control ? control->GetAudioMark() : nullptr;
    if (!mark)
        return;
    const stAudioMark a = AudioMarkOf(audioStatus, mayControl);
    mark->Selected(a.selected);
    mark->SetMouseEnabled(a.clickable);
}

void CCameraPanelHandler::Sync() {
    if (!m_stripControl)
        return;
    // the controls of cameras that stay are kept, with their pictures
    std::map<CVT::UserCameraID, CVideoUI*> kept;
    for (int i = m_stripControl->GetCount(); i-- > 0;) {
        auto* video = static_cast<CVideoUI*>(m_stripControl->GetItemAt(i)->GetInterface("Video"));
        if (!video)
            continue;
        const CVT::UserCameraID camera{video->GetName(), static_cast<int16_t>(video->GetTag())};
        if (m_strip.Find(camera) >= 0 && !kept.count(camera)) {
            kept[camera] = video;
            m_stripControl->Remove(video, true);
        }
    }
    m_stripControl->RemoveAll();
    for (const CCameraStrip::stTile& tile : m_strip.Tiles()) {
        CVideoUI* control = nullptr;
        if (auto it = kept.find(tile.camera); it != kept.end()) {
            control = it->second;
            kept.erase(it);
            WriteTile(control, tile);
        } else {
            control = MakeTile(tile);
        }
        if (!control)
            continue;
        control->SetVisible(tile.visible);
        m_stripControl->Add(control);
    }
    for (auto& [camera, control] : kept)
        delete control;
    if (m_stripControl->IsVisible())
        PlaceLayoutTab(true);
}

bool CCameraPanelHandler::Notify(TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_TIMER || msg.pSender != m_layoutTab || !m_layoutTab)
        return false;
    m_manager.KillTimer(m_layoutTab, kPlaceTabTimer);
    PlaceLayoutTab(m_tabShown);
    return true;
}

void CCameraPanelHandler::PlaceLayoutTab(bool shown) {
    if (!m_layoutTab || !m_stripControl)
        return;
    CControlUI* parent = m_layoutTab->GetParent();
    const RECT strip = m_stripControl->GetPos();
    if (strip.right <= strip.left && shown) {
        // not laid out yet: again in a moment
        m_tabShown = shown;
        m_manager.SetTimer(m_layoutTab, kPlaceTabTimer, 50);
        return;
    }
    RECT page = m_mainVideo ? m_mainVideo->GetPos() : strip;
    // with the strip hidden the main video reaches the strip's right edge
    page.right = strip.right;
    const stLayoutTab tab = meeting_wnd::PlaceLayoutTab(
        shown, m_stripControl->GetCount(), strip, m_tile.height, m_stripControl->GetChildPadding(), page);
    m_layoutTab->SetVisible(tab.visible);
    if (!tab.visible)
        return;
    m_layoutTab->SelectItem(tab.page);
    const RECT origin = parent ? parent->GetPos() : RECT{};
    m_layoutTab->SetFixedXY({tab.rect.left - origin.left, tab.rect.top - origin.top});
    m_layoutTab->SetFixedWidth(tab.rect.right - tab.rect.left);
    m_layoutTab->SetFixedHeight(tab.rect.bottom - tab.rect.top);
}

void CCameraPanelHandler::ShowCameraFrame(CVideoUI* control, const CVT::UserCameraID& camera) {
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!control || !video || !control->IsVisible())
        return;
    CVT::VideoFrame frame;
    if (video->getVideoImg(camera, frame) && frame.data)
        control->SetVideoFrame(reinterpret_cast<const uint8_t*>(frame.data), frame.size, frame.width,
                               frame.height);
}

void CCameraPanelHandler::OnMainVideoChanged(const CVT::UserCameraID& oldCamera,
                                             const CVT::UserCameraID& newCamera) {
    IVideoManager* video = m_services.meetings->VideoManager();
    SetMainVideo(newCamera);
    m_strip.OnMainVideoChanged(oldCamera, newCamera, video && video->checkValidCamera(oldCamera));
    Sync();
    Resubscribe();
    if (IsValidCamera(newCamera) && !m_window.GetMemberDisplayName(newCamera.memberId).empty())
        m_window.ShowTip("大家都在看TA");
}

void CCameraPanelHandler::OnVideoStatusChanged(const std::string& memberId, int oldStatus, int newStatus,
                                               const std::string&) {
    if (CMeetingMemberHandler* members = m_window.MemberPanel())
        members->OnVideoStatus(memberId, newStatus);
    IMemberManager* members = m_services.meetings->MemberManager();
    const std::string hostId = members ? members->getHost() : std::string();
    const stVideoStatusStep step =
        VideoStatusStep(oldStatus, newStatus, LocalHost(), memberId == m_window.OwnJid(),
                        memberId == m_mainCamera.memberId, memberId == hostId);
    IVideoManager* video = m_services.meetings->VideoManager();
    if (step.removeVideo) {
        RemoveMemberVideo(memberId);
        if (step.mainVideoToHost && video)
            video->setMainVideo(0, hostId);
    }
    if (step.openOwnCamera && video)
        video->openLocVideo();
    if (step.showCameras)
        ShowMemberCameras(memberId);
}

void CCameraPanelHandler::OnMemberCamerasChanged(const std::string& memberId) {
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!video)
        return;
    CVT::UserCameraID byDefault;
    video->getDefaultCamera(memberId, byDefault);
    CVT::UserCameraIDList opened;
    video->getAllOpenedCamera(memberId, opened);
    m_strip.ShowMemberCameras(memberId, opened, byDefault, m_mainCamera, false);
    Sync();
    FillVisibleTiles();
}

void CCameraPanelHandler::OnVideoEvent(int kind, const stVideoEvent& event) {
    IVideoManager* video = m_services.meetings->VideoManager();
    switch (static_cast<VideoEventKind>(kind)) {
    case VideoEventKind::VideoWallChanged: ApplyVideoWall(event.cameras); return;
    case VideoEventKind::DeviceOpened:
        // a device that failed to open closes the local video
        if (event.value == 0 && video)
            video->closeLocVideo();
        return;
    case VideoEventKind::MainVideoChanged:
        // the event names the camera that was the main video, then the new main camera
        OnMainVideoChanged(event.camera, event.mainCamera);
        if (CMeetingMemberHandler* members = m_window.MemberPanel())
            members->MarkMainVideo(event.mainCamera.memberId);
        return;
    case VideoEventKind::VideoStatus:
        OnVideoStatusChanged(event.memberId, event.oldStatus, event.newStatus, event.operatorId);
        return;
    case VideoEventKind::VideoData:
        if (event.camera == m_mainCamera) {
            ShowCameraFrame(m_mainVideo, event.camera);
        } else if (m_stripControl) {
            const int at = m_strip.Find(event.camera);
            if (at >= 0 && at < m_stripControl->GetCount())
                ShowCameraFrame(static_cast<CVideoUI*>(m_stripControl->GetItemAt(at)), event.camera);
        }
        return;
    case VideoEventKind::OpenVideoAsked:
        if (video)
            video->openLocVideo();
        return;
    case VideoEventKind::CameraCountChanged: OnMemberCamerasChanged(event.memberId); return;
    case VideoEventKind::DefaultCamera:
        if (LocalHost() &&
            m_strip.OnDefaultCameraChanged(event.memberId, static_cast<int16_t>(event.value))) {
            Sync();
            Resubscribe();
        }
        return;
    default: return;  // the layout and polling changes show nothing here
    }
}

LRESULT CCameraPanelHandler::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = FALSE;
    if (msg != MSG_MEETING_VIDEO_EVENT)
        return 0;
    *handled = TRUE;
    if (std::unique_ptr<stVideoEvent> event = TakeMessagePayload<MSG_MEETING_VIDEO_EVENT>(wParam))
        OnVideoEvent(static_cast<int>(lParam), *event);
    return 0;
}

bool CCameraPanelHandler::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "hideLayoutBtn" || name == "showLayoutBtn") {
        const bool show = name == "showLayoutBtn";
        if (m_stripControl)
            m_stripControl->SetVisible(show);
        PlaceLayoutTab(show);
        return true;
    }
    if (name == "PageUpBtn" || name == "PageDownBtn") {
        if (m_strip.PageTiles(name == "PageUpBtn")) {
            Sync();
            Resubscribe();
        }
        return true;
    }
    if (name == "Video_Audio_Btn") {
        CVideoUI* tile = TileOf(msg.pSender->GetParent());
        auto* mark = static_cast<COptionUI*>(msg.pSender->GetInterface("Option"));
        IAudioManager* audio = m_services.meetings->AudioManager();
        if (!tile || !mark || !audio)
            return true;
        const std::string member = tile->GetName();
        const bool open = mark->IsSelected();
        open ? audio->closeMic(member) : audio->openMic(member);
        return true;  // the option flips itself after its click
    }
    return false;
}

void CCameraPanelHandler::OnDoubleClick(LPARAM point) {
    if (!LocalHost())
        return;
    const POINT pt{static_cast<int16_t>(LOWORD(point)), static_cast<int16_t>(HIWORD(point))};
    CControlUI* hit = m_manager.FindControl(pt);
    // the tile's own label and mark are parts of it
    CVideoUI* tile = hit && std::string(hit->GetClass()) == "VideoUI"
                         ? static_cast<CVideoUI*>(hit)
                         : TileOf(hit ? hit->GetParent() : nullptr);
    if (!tile || tile->GetName() == "MainVideoUI" || tile->GetName().empty())
        return;
    if (IVideoManager* video = m_services.meetings->VideoManager())
        video->setMainVideo(0, tile->GetName());
}

void CCameraPanelHandler::OnMemberEntered(const CVT::MeetingMember& member) {
    if (LocalHost() && !member.is_phone_entered)
        ShowMemberCameras(FullIdOf(member));
}

void CCameraPanelHandler::OnMemberLeft(const CVT::MeetingMember& member) {
    const std::string id = FullIdOf(member);
    const bool main = id == m_mainCamera.memberId;
    RemoveMemberVideo(id);
    IVideoManager* video = m_services.meetings->VideoManager();
    IMemberManager* members = m_services.meetings->MemberManager();
    if (LocalHost() && main && video && members)
        video->setMainVideo(video->getMainVideoMode(), members->getHost());
}

void CCameraPanelHandler::OnMemberReplaced(const CVT::MeetingMember& replaced,
                                           const CVT::MeetingMember& replacing) {
    const std::string id = FullIdOf(replaced);
    const bool main = id == m_mainCamera.memberId;
    RemoveMemberVideo(id);
    IVideoManager* video = m_services.meetings->VideoManager();
    IMemberManager* members = m_services.meetings->MemberManager();
    if (LocalHost() && main && video && members)
        video->setMainVideo(video->getMainVideoMode(),
                            replacing.is_phone_entered ? members->getHost() : FullIdOf(replacing));
}

void CCameraPanelHandler::ForEachTile(const std::function<void(CVideoUI&)>& visit) {
    for (int i = 0; m_stripControl && i < m_stripControl->GetCount(); ++i)
        if (auto* tile = static_cast<CVideoUI*>(m_stripControl->GetItemAt(i)->GetInterface("Video")))
            visit(*tile);
}

void CCameraPanelHandler::OnHostChanged(bool, bool) {
    ForEachTile([this](CVideoUI& tile) {
        SetTileAudio(&tile, AudioStatus(tile.GetName()), MayControl(tile.GetName()));
    });
    if (LocalHost())
        ShowAllMemberCameras();
}

void CCameraPanelHandler::UpdateMemberAudio(const std::string& memberId, int audioStatus, bool mayControl) {
    ForEachTile([&](CVideoUI& tile) {
        if (tile.GetName() == memberId)
            SetTileAudio(&tile, audioStatus, mayControl);
    });
}

void CCameraPanelHandler::ClearAudioMarksBut(const std::string& hostId) {
    ForEachTile([&](CVideoUI& tile) {
        if (tile.GetName() != hostId && tile.GetAudioMark())
            tile.GetAudioMark()->Selected(false);
    });
}

void CCameraPanelHandler::OnNamesChanged() {
    if (m_mainVideo && m_mainVideo->GetNameLabel() && !m_mainCamera.memberId.empty())
        m_mainVideo->GetNameLabel()->SetText(m_window.GetMemberDisplayName(m_mainCamera.memberId));
    Sync();
}
