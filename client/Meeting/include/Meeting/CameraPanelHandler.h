// The meeting window's camera view: the main video ("MainVideoUI") and beside it the strip of
// small camera tiles ("PlayerPannelLayout", tiles of "SmallVideo.xml", at most four shown), with the
// tab that hides and shows the strip ("hideShowLayoutTab"). The host decides which cameras get a tile
// and publishes the shown ones as the video wall; a participant's strip follows the host's wall.
// Each tile names its member and carries the member's microphone mark ("Video_Audio_Btn"), which
// the host (or the member) may click. It follows the core's video events (MSG_MEETING_VIDEO_EVENT)
// and the member panel's member events; the host's double click on a tile makes it the main video.
// Only shown cameras are subscribed. UI thread.
#pragma once

#include <functional>
#include <string>

#include "MeetingLogic/CameraStrip.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "kernova_records/MeetingRecords.h"

class CMeetingWnd;
struct stVideoEvent;
namespace DuiLib {
class CVideoUI;
}

class CCameraPanelHandler final : public DuiLib::IDialogBuilderCallback, public IWndEventMsgHandler {
public:
    // Registers with the window; leaves it when it goes.
    CCameraPanelHandler(CMeetingWnd& window, DuiLib::CPaintManagerUI& manager);
    ~CCameraPanelHandler() override;
    CCameraPanelHandler(const CCameraPanelHandler&) = delete;
    CCameraPanelHandler& operator=(const CCameraPanelHandler&) = delete;

    // The video events.
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    // The strip's tab placed once the strip has its place.
    bool Notify(DuiLib::TNotifyUI& msg) override;
    void InitPage() override;
    // The strip's tab, the page buttons and a tile's microphone mark.
    bool OnClick(DuiLib::TNotifyUI& msg) override;
    // "Video" of the tiles' skin.
    DuiLib::CControlUI* CreateControl(const std::string& className) override;

    // The tiles' size from the meeting page's height (once, on the window's first layout).
    void LayoutStrip();
    // The meeting was entered or started: the main video and the strip.
    void StartVideo();
    // A left double click at the packed client point: the host makes that tile the main video.
    void OnDoubleClick(LPARAM point);

    // What the member panel tells.
    void OnMemberEntered(const CVT::MeetingMember& member);
    void OnMemberLeft(const CVT::MeetingMember& member);
    void OnMemberReplaced(const CVT::MeetingMember& replaced, const CVT::MeetingMember& replacing);
    void OnHostChanged(bool wasHost, bool isHost);
    void UpdateMemberAudio(const std::string& memberId, int audioStatus, bool mayControl);
    // Every microphone was closed: the marks of all but the host's tiles clear.
    void ClearAudioMarksBut(const std::string& hostId);
    // A member's profile came: the names shown are written anew.
    void OnNamesChanged();

    const CVT::UserCameraID& MainCamera() const { return m_mainCamera; }
    DuiLib::CContainerUI* Strip() const { return m_stripControl; }
    const meeting_wnd::CCameraStrip& Tiles() const { return m_strip; }
    const meeting_wnd::stTileSize& TileSize() const { return m_tile; }

private:
    void OnVideoEvent(int kind, const stVideoEvent& event);
    void SetMainVideo(const CVT::UserCameraID& camera);
    void ShowAllMemberCameras();
    void ShowMemberCameras(const std::string& memberId);
    void RemoveMemberVideo(const std::string& memberId);
    void OnMainVideoChanged(const CVT::UserCameraID& oldCamera, const CVT::UserCameraID& newCamera);
    void OnVideoStatusChanged(const std::string& memberId, int oldStatus, int newStatus,
                              const std::string& operatorId);
    void OnMemberCamerasChanged(const std::string& memberId);
    void ApplyVideoWall(const CVT::UserCameraIDList& wall);
    // The host fills the strip's four shown tiles, then subscribes; nothing for anyone else.
    void FillVisibleTiles();
    void Resubscribe();
    // The tiles' controls follow the strip.
    void Sync();
    DuiLib::CVideoUI* MakeTile(const meeting_wnd::CCameraStrip::stTile& tile);
    void WriteTile(DuiLib::CVideoUI* control, const meeting_wnd::CCameraStrip::stTile& tile);
    void SetTileAudio(DuiLib::CVideoUI* control, int audioStatus, bool mayControl);
    void ForEachTile(const std::function<void(DuiLib::CVideoUI&)>& visit);
    void PlaceLayoutTab(bool shown);
    void ShowCameraFrame(DuiLib::CVideoUI* control, const CVT::UserCameraID& camera);
    bool LocalHost() const;
    bool MayControl(const std::string& memberId) const;
    int AudioStatus(const std::string& memberId) const;

    CMeetingWnd& m_window;
    DuiLib::CPaintManagerUI& m_manager;
    ClientServices m_services;
    meeting_wnd::stTileSize m_tile;
    DuiLib::CContainerUI* m_stripControl = nullptr;
    DuiLib::CVideoUI* m_mainVideo = nullptr;
    DuiLib::CTabLayoutUI* m_layoutTab = nullptr;
    CVT::UserCameraID m_mainCamera;
    meeting_wnd::CCameraStrip m_strip;
    DuiLib::CDialogBuilder m_tileBuilder;  // the tiles' skin, read once
    bool m_tileRead = false;
    bool m_tabShown = true;  // the tab's state waiting for the strip's first layout
};
