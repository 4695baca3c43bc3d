// The camera panel's strip of small tiles, without the controls: which camera has a tile, which
// tiles show (at most four), paging, the host's video wall applied by a participant, and what the
// panel subscribes. The panel mirrors it into its video controls.
#pragma once

#include <cstdint>

#include "win/WinDef.h"

#include <string>
#include <utility>
#include <vector>

#include "kernova_records/MeetingRecords.h"

namespace meeting_wnd {

struct stTileSize {
    int width = 0;
    int height = 0;
};
// Four tiles one above the other in the inner height, 16:9.
stTileSize TileSizeFor(int innerHeight, int childPadding);
// In a narrow window the strip takes at most a third of the width it shares with the main video
// (the tiles keep 16:9).
stTileSize FitTileWidth(stTileSize tile, int sharedWidth);

// The audio mark of a tile: selected when open (3), clickable unless the device cannot be switched
// (0, 1) and only for the host or the own tile.
struct stAudioMark {
    bool selected = false;
    bool clickable = false;
};
stAudioMark AudioMarkOf(int audioStatus, bool mayControl);

bool IsValidCamera(const CVT::UserCameraID& camera);

class CCameraStrip {
public:
    static constexpr int kShown = 4;
    static constexpr int kTileSize = 4;  // the subscription size of a tile
    static constexpr int kMainSize = 0;  // and of the main video

    struct stTile {
        CVT::UserCameraID camera;
        bool visible = false;
        bool isDefault = false;
    };

    const std::vector<stTile>& Tiles() const { return m_tiles; }
    int VisibleCount() const;
    int Find(const CVT::UserCameraID& camera) const;  // -1: none

    // Appends a hidden tile (none for the main camera; an existing one only takes the default flag);
    // the index, or -1.
    int CreateTile(const CVT::UserCameraID& camera, bool isDefault, const CVT::UserCameraID& mainCamera);
    bool RemoveTile(const CVT::UserCameraID& camera);
    // Every tile of the member (compared without the resource); true when any went.
    bool RemoveMemberTiles(const std::string& memberId);
    void RemoveAllTiles() { m_tiles.clear(); }

    // The host shows up to four tiles, from the last visible one on, then from the start.
    void FillVisible();
    // Shows the tile before the first (up) or after the last visible one and hides the one at the
    // other end; false when nothing moved.
    bool PageTiles(bool up);
    // A participant's strip from the host's wall (main camera first): one visible tile for each
    // other camera with a member.
    void ApplyVideoWall(const CVT::UserCameraIDList& wall);
    // The main video moved from `oldMain` to `newMain`: while the old camera is still in the meeting
    // (`oldValid`) the new one's tile is given over to it, or it gets a visible tile; no tile shows
    // the new main camera after.
    void OnMainVideoChanged(const CVT::UserCameraID& oldMain, const CVT::UserCameraID& newMain,
                            bool oldValid);
    // A member's opened cameras (their default among them) as the core now holds them: the member's
    // other tiles go, each opened camera but the main one has a tile with its default mark. With
    // `replace` every tile of the member goes first (its cameras were opened anew).
    void ShowMemberCameras(const std::string& memberId, const CVT::UserCameraIDList& opened,
                           const CVT::UserCameraID& defaultCamera, const CVT::UserCameraID& mainCamera,
                           bool replace);
    // The member's default tile takes the new camera number; the tile that showed that number takes
    // the old one (the two swap). True when a tile changed.
    bool OnDefaultCameraChanged(const std::string& memberId, int16_t camera);

    // The subscriptions (camera, size) and the wall the host publishes (main camera first).
    struct stSubscription {
        std::vector<std::pair<CVT::UserCameraID, int>> subscribe;
        CVT::UserCameraIDList wall;
    };
    stSubscription Subscriptions(const CVT::UserCameraID& mainCamera, bool mainCameraOpen) const;

private:
    std::vector<stTile> m_tiles;
};

// What a member's camera going from one status to another does (3 open; 0 and 1 no device).
struct stVideoStatusStep {
    bool removeVideo = false;      // the member's tiles go, or the main video's picture
    bool mainVideoToHost = false;  // the host hands the main video back to itself
    bool openOwnCamera = false;    // the local camera opens again (its device came back)
    bool showCameras = false;      // the host shows the member's cameras
};
// own: the member is the local user; mainMember: the member's camera is the main video;
// hostMember: the member is the host.
stVideoStatusStep VideoStatusStep(int oldStatus, int newStatus, bool host, bool own, bool mainMember,
                                  bool hostMember);

// The tab beside the strip that hides and shows it: 24 px wide, 167 high. Shown strip: page 0,
// beside the strip's left edge, centred on the tiles it shows (at most four); hidden strip: page 1
// at the right edge of the meeting page, centred in its height. None while the strip is empty.
struct stLayoutTab {
    bool visible = false;
    int page = 0;
    RECT rect{};
};
inline constexpr int kLayoutTabWidth = 24;
inline constexpr int kLayoutTabHeight = 167;
stLayoutTab PlaceLayoutTab(bool stripShown, int tileCount, const RECT& strip, int tileHeight,
                           int childPadding, const RECT& meetingPage);

// The page buttons over the camera strip: shown to the host while the cursor is over a visible strip
// of more than 3 tiles, centred across it, the up button 20 px below its top and the down button
// 20 px above its bottom (offsets from the strip's top-left corner).
struct stPageButtons {
    bool show = false;
    int x = 0;
    int upY = 0;
    int downY = 0;
};
stPageButtons PlacePageButtons(bool host, bool stripVisible, int tileCount, const RECT& strip, POINT cursor,
                               int buttonWidth, int buttonHeight);
// Whether the shown control centre hides as the cursor moves: outside it, unless its tag is 1.
bool HideControlCenter(bool visible, uintptr_t tag, const RECT& centre, POINT cursor);

}  // namespace meeting_wnd
