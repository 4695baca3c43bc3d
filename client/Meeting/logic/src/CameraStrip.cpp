/*
 * Keeps the ordered row of camera tiles beside the main video and works out sizes and positions
 * around it. CreateTile and ShowMemberCameras add tiles hidden; FillVisible and PageTiles then
 * decide which are seen. The main camera gets no new tile, and OnMainVideoChanged swaps it with
 * the tile it replaces. Subscriptions turns the main camera and the visible tiles into a wall
 * list, whose order ApplyVideoWall reads back. The free functions below the class keep no state
 * and answer from their arguments alone.
 */
#include "MeetingLogic/CameraStrip.h"

#include "MeetingLogic/MeetingIds.h"

namespace meeting_wnd {

stTileSize TileSizeFor(int innerHeight, int childPadding) {
    stTileSize s;
    // Four tiles and the three gaps between them fill the height: 430 with a padding of 10 gives
    // 100, and a width of 1600 / 9 = 177.
    s.height = (innerHeight - 3 * childPadding) / 4;
    s.width = s.height * 16 / 9;
    return s;
}

stTileSize FitTileWidth(stTileSize tile, int sharedWidth) {
    // A tile takes at most a third of the shared width: for 480, a 177 x 100 tile becomes 160 x
    // 90. A width too small to give a third leaves the tile unchanged.
    const int most = sharedWidth / 3;
    if (tile.width <= most || most <= 0)
        return tile;
    return {most, most * 9 / 16};
}

stAudioMark AudioMarkOf(int audioStatus, bool mayControl) {
    using namespace CVT::DeviceStatus;
    return {audioStatus == Opened, audioStatus != NoDevice && audioStatus != Unavailable && mayControl};
}

bool IsValidCamera(const CVT::UserCameraID& camera) { return !camera.memberId.empty() && camera.camera != 0; }

int CCameraStrip::VisibleCount() const {
    int n = 0;
    for (const stTile& t : m_tiles)
        n += t.visible;
    return n;
}

int CCameraStrip::Find(const CVT::UserCameraID& camera) const {
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].camera == camera)
            return static_cast<int>(i);
    return -1;
}

int CCameraStrip::CreateTile(const CVT::UserCameraID& camera, bool isDefault,
                             const CVT::UserCameraID& mainCamera) {
    // A camera that already has a tile keeps its place and visibility; only the default mark is
    // renewed. This comes before the main camera test, so an existing tile is found even for the
    // main camera.
    if (const int at = Find(camera); at >= 0) {
        m_tiles[at].isDefault = isDefault;
        return at;
    }
    if (camera == mainCamera)
        return -1;
    m_tiles.push_back({camera, false, isDefault});
    return static_cast<int>(m_tiles.size()) - 1;
}

void CCameraStrip::OnMainVideoChanged(const CVT::UserCameraID& oldMain, const CVT::UserCameraID& newMain,
                                      bool oldValid) {
    // The old main camera takes over the new one's tile, which keeps its position and visibility.
    // Without such a tile it is appended, visible at once. Nothing is added when it already has a
    // tile.
    if (oldValid && !(oldMain == newMain) && Find(oldMain) < 0) {
        if (const int at = Find(newMain); at >= 0)
            m_tiles[at].camera = oldMain;  // its default mark stays
        else
            m_tiles.push_back({oldMain, true, false});
    }
    // Removes whatever tiles still carry the new main camera, for instance when the old one had a
    // tile already and no swap took place.
    while (RemoveTile(newMain)) {
    }
}

void CCameraStrip::ShowMemberCameras(const std::string& memberId, const CVT::UserCameraIDList& opened,
                                     const CVT::UserCameraID& defaultCamera,
                                     const CVT::UserCameraID& mainCamera, bool replace) {
    if (replace)
        RemoveMemberTiles(memberId);
    // Runs from the back because erasing shifts the later tiles. Member ids are compared in their
    // bare form, so this member's tiles go whenever their camera is not in the opened list.
    for (size_t i = m_tiles.size(); i-- > 0;) {
        const CVT::UserCameraID& camera = m_tiles[i].camera;
        if (BareId(camera.memberId) != BareId(memberId))
            continue;
        bool open = false;
        for (const CVT::UserCameraID& o : opened)
            open = open || o == camera;
        if (!open)
            m_tiles.erase(m_tiles.begin() + static_cast<long>(i));
    }
    // Cameras that kept their tile only get their default mark renewed here; new ones are appended
    // hidden. After a replace all of the member's tiles are new, so their former visibility is
    // lost.
    for (const CVT::UserCameraID& camera : opened)
        if (IsValidCamera(camera))
            CreateTile(camera, camera == defaultCamera, mainCamera);
}

bool CCameraStrip::OnDefaultCameraChanged(const std::string& memberId, int16_t camera) {
    stTile* byDefault = nullptr;
    for (stTile& t : m_tiles)
        if (t.camera.memberId == memberId && t.isDefault)
            byDefault = &t;
    // Nothing to do without a default tile, or when it already shows that camera.
    if (!byDefault || byDefault->camera.camera == camera)
        return false;
    const int16_t old = byDefault->camera.camera;
    // The tile that held the new camera takes the old one, so the two swap numbers: default 1 and
    // other 2 become default 2 and other 1. Positions and marks stay, and no camera appears twice.
    for (stTile& t : m_tiles)
        if (&t != byDefault && t.camera.memberId == memberId && t.camera.camera == camera)
            t.camera.camera = old;
    byDefault->camera.camera = camera;
    return true;
}

bool CCameraStrip::RemoveTile(const CVT::UserCameraID& camera) {
    const int at = Find(camera);
    if (at < 0)
        return false;
    m_tiles.erase(m_tiles.begin() + at);
    return true;
}

bool CCameraStrip::RemoveMemberTiles(const std::string& memberId) {
    bool removed = false;
    for (size_t i = m_tiles.size(); i-- > 0;)
        if (BareId(m_tiles[i].camera.memberId) == BareId(memberId)) {
            m_tiles.erase(m_tiles.begin() + static_cast<long>(i));
            removed = true;
        }
    return removed;
}

void CCameraStrip::FillVisible() {
    int visible = VisibleCount();
    if (visible >= kShown)
        return;
    size_t start = 0;
    // Ends on the last visible tile, so filling first continues behind what is already seen; with
    // nothing visible it starts at the front.
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].visible)
            start = i;
    for (size_t i = start; i < m_tiles.size() && visible < kShown; ++i)
        if (!m_tiles[i].visible) {
            m_tiles[i].visible = true;
            ++visible;
        }
    // When the end of the list is reached and places are still free, hidden tiles before the last
    // visible one are taken from the front.
    if (visible < kShown && m_tiles.size() >= static_cast<size_t>(kShown))
        for (size_t i = 0; i < start && visible < kShown; ++i)
            if (!m_tiles[i].visible) {
                m_tiles[i].visible = true;
                ++visible;
            }
}

bool CCameraStrip::PageTiles(bool up) {
    int first = -1, last = -1;
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].visible) {
            if (first < 0)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    if (first < 0 || first == last)
        return false;
    // Moves the shown range by one tile, keeping the number visible: with tiles 1 to 4 shown, up
    // shows 0 and hides 4, down shows 5 and hides 1. At either end of the list nothing changes.
    const int show = up ? first - 1 : last + 1;
    const int hide = up ? last : first;
    if (show < 0 || show >= static_cast<int>(m_tiles.size()))
        return false;
    m_tiles[show].visible = true;
    m_tiles[hide].visible = false;
    return true;
}

void CCameraStrip::ApplyVideoWall(const CVT::UserCameraIDList& wall) {
    m_tiles.clear();
    // Entry 0 is the main camera's and gets no tile. Entries without a member are skipped, the
    // rest are visible at once, and earlier default marks are gone.
    for (size_t i = 1; i < wall.size(); ++i)
        if (!wall[i].memberId.empty())
            m_tiles.push_back({wall[i], true, false});
}

CCameraStrip::stSubscription CCameraStrip::Subscriptions(const CVT::UserCameraID& mainCamera,
                                                         bool mainCameraOpen) const {
    stSubscription s;
    if (IsValidCamera(mainCamera) && mainCameraOpen)
        s.subscribe.emplace_back(mainCamera, kMainSize);
    // Added even when the main camera is invalid or closed, so that entry 0 stays its place and
    // the tiles begin at 1, as ApplyVideoWall expects.
    s.wall.push_back(mainCamera);
    for (const stTile& t : m_tiles)
        if (t.visible) {
            s.wall.push_back(t.camera);
            s.subscribe.emplace_back(t.camera, kTileSize);
        }
    return s;
}

stVideoStatusStep VideoStatusStep(int oldStatus, int newStatus, bool host, bool own, bool mainMember,
                                  bool hostMember) {
    stVideoStatusStep s;
    using namespace CVT::DeviceStatus;
    if (oldStatus == Opened && (newStatus == Unavailable || newStatus == Closed)) {
        s.removeVideo = true;
        // The main video returns to the host only when the member who lost the picture was on it
        // and is not the host.
        s.mainVideoToHost = host && mainMember && !hostMember;
    } else if (oldStatus == Unavailable && newStatus == Closed) {
        s.openOwnCamera = own;
    } else if (newStatus == Opened) {
        s.showCameras = host;
    }
    return s;
}

stLayoutTab PlaceLayoutTab(bool stripShown, int tileCount, const RECT& strip, int tileHeight,
                           int childPadding, const RECT& meetingPage) {
    stLayoutTab t;
    if (tileCount <= 0)
        return t;
    t.visible = true;
    if (stripShown) {
        const int n = tileCount < CCameraStrip::kShown ? tileCount : CCameraStrip::kShown;
        // Centres the tab on the tiles actually shown, not on the whole strip: two tiles of 100
        // with a padding of 10 take 210, so its middle lies 105 below the strip's top.
        const int top = strip.top + (n * tileHeight + (n - 1) * childPadding - kLayoutTabHeight) / 2;
        t.page = 0;
        t.rect = {strip.left - kLayoutTabWidth, top, strip.left, top + kLayoutTabHeight};
    } else {
        const int top = meetingPage.top + (meetingPage.bottom - meetingPage.top - kLayoutTabHeight) / 2;
        t.page = 1;
        t.rect = {meetingPage.right - kLayoutTabWidth, top, meetingPage.right, top + kLayoutTabHeight};
    }
    return t;
}

namespace {
bool Inside(const RECT& rc, POINT pt) {
    // The right and bottom edges lie outside, as usual for a RECT.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}
}  // namespace

stPageButtons PlacePageButtons(bool host, bool stripVisible, int tileCount, const RECT& strip, POINT cursor,
                               int buttonWidth, int buttonHeight) {
    stPageButtons b;
    // The buttons appear only while the cursor is over the strip. The positions below are relative
    // to the strip's corner and are filled in even when the buttons stay hidden.
    b.show = host && stripVisible && tileCount > 3 && Inside(strip, cursor);
    b.x = (strip.right - strip.left - buttonWidth) / 2;
    b.upY = 20;
    b.downY = strip.bottom - strip.top - 20 - buttonHeight;
    return b;
}

bool HideControlCenter(bool visible, uintptr_t tag, const RECT& centre, POINT cursor) {
    // A tag of 1 keeps the centre shown wherever the cursor is.
    return visible && tag != 1 && !Inside(centre, cursor);
}

}  // namespace meeting_wnd
