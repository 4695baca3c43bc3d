#include "MeetingLogic/CameraStrip.h"

#include "MeetingLogic/MeetingIds.h"

namespace meeting_wnd {

stTileSize TileSizeFor(int innerHeight, int childPadding) {
    stTileSize s;
    s.height = (innerHeight - 3 * childPadding) / 4;
    s.width = s.height * 16 / 9;
    return s;
}

stAudioMark AudioMarkOf(int audioStatus, bool mayControl) {
    return {audioStatus == 3, audioStatus != 0 && audioStatus != 1 && mayControl};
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
    if (oldValid && !(oldMain == newMain) && Find(oldMain) < 0) {
        if (const int at = Find(newMain); at >= 0)
            m_tiles[at].camera = oldMain;  // its default mark stays
        else
            m_tiles.push_back({oldMain, true, false});
    }
    while (RemoveTile(newMain)) {
    }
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
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].visible)
            start = i;
    for (size_t i = start; i < m_tiles.size() && visible < kShown; ++i)
        if (!m_tiles[i].visible) {
            m_tiles[i].visible = true;
            ++visible;
        }
    if (visible < kShown && m_tiles.size() >= static_cast<size_t>(kShown))
        for (size_t i = 0; i < start && visible < kShown; ++i)
            if (!m_tiles[i].visible) {
                m_tiles[i].visible = true;
                ++visible;
            }
}

bool CCameraStrip::Page(bool up) {
    int first = -1, last = -1;
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].visible) {
            if (first < 0)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    if (first < 0 || first == last)
        return false;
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
    for (size_t i = 1; i < wall.size(); ++i)
        if (!wall[i].memberId.empty())
            m_tiles.push_back({wall[i], true, false});
}

CCameraStrip::stSubscription CCameraStrip::Subscriptions(const CVT::UserCameraID& mainCamera,
                                                         bool mainCameraOpen) const {
    stSubscription s;
    if (IsValidCamera(mainCamera) && mainCameraOpen)
        s.subscribe.emplace_back(mainCamera, kMainSize);
    s.wall.push_back(mainCamera);
    for (const stTile& t : m_tiles)
        if (t.visible) {
            s.wall.push_back(t.camera);
            s.subscribe.emplace_back(t.camera, kTileSize);
        }
    return s;
}

namespace {
bool Inside(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}
}  // namespace

stPageButtons PlacePageButtons(bool host, bool stripVisible, int tileCount, const RECT& strip, POINT cursor,
                               int buttonWidth, int buttonHeight) {
    stPageButtons b;
    b.show = host && stripVisible && tileCount > 3 && Inside(strip, cursor);
    b.x = (strip.right - strip.left - buttonWidth) / 2;
    b.upY = 20;
    b.downY = strip.bottom - strip.top - 20 - buttonHeight;
    return b;
}

bool HideControlCenter(bool visible, uintptr_t tag, const RECT& centre, POINT cursor) {
    return visible && tag != 1 && !Inside(centre, cursor);
}

}  // namespace meeting_wnd
