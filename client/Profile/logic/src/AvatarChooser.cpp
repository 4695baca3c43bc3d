/*
 * Holds the geometry and the decisions behind choosing an avatar, as functions without shared
 * state. FitPicture places a picture in the area, and its rectangle bounds the cut frame.
 * DragZoneAt turns a press into a zone, DragFrame turns that zone and an offset into a new frame,
 * and CutOnPicture maps the frame back to picture pixels. DecideAvatarConfirm then picks what is
 * sent.
 */
#include "ProfileLogic/AvatarChooser.h"

#include <algorithm>

std::string DefaultAvatarTileImage(const std::string& localPath, bool fileExists) {
    const std::string image = !localPath.empty() && fileExists ? localPath : std::string("imgloading.png");
    return "file='" + image + "' dest='3,3,53,53'";
}

PictureFit FitPicture(int pictureWidth, int pictureHeight, const RECT& home) {
    PictureFit fit;
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return fit;
    // The smaller ratio keeps the whole picture visible, and small pictures are enlarged: 920 ×
    // 290 gives 0.5, so 460 × 145.
    const double scale =
        std::min(double(kAvatarAreaWidth) / pictureWidth, double(kAvatarAreaHeight) / pictureHeight);
    fit.width = int(pictureWidth * scale);
    fit.height = int(pictureHeight * scale);
    // the free room rounded up to even, halved
    const int halfWidth = (home.right - home.left - fit.width + 1) / 2;
    const int halfHeight = (home.bottom - home.top - fit.height + 1) / 2;
    // With home at 0,0,460,290 the 460 × 145 picture has half rooms 0 and 73, so it lies at
    // -1,72,459,216 and the top padding is 72.
    fit.picture = {home.left + halfWidth - 1, home.top + halfHeight - 1, home.right - halfWidth - 1,
                   home.bottom - halfHeight - 1};
    if (fit.height != kAvatarAreaHeight)
        fit.topPadding = halfHeight - 1;
    return fit;
}

CutRect CutOnPicture(const RECT& frame, int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
    CutRect cut;
    if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return cut;
    // Screen pixels per picture pixel. At 0.5 a frame 100 wide at left 50 becomes 200 pixels from
    // x 100.
    const double sx = double(areaWidth) / pictureWidth;
    const double sy = double(areaHeight) / pictureHeight;
    int x = int(frame.left / sx), y = int(frame.top / sy);
    int width = int((frame.right - frame.left) / sx), height = int((frame.bottom - frame.top) / sy);
    // rounding from the screen may reach past the picture's edges
    if (x < 0) {
        // x is negative here, so adding it trims the overhang and leaves the right edge in place.
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    width = std::min(width, pictureWidth - x);
    height = std::min(height, pictureHeight - y);
    if (width <= 0 || height <= 0)
        return cut;
    return {x, y, width, height};
}

AvatarConfirm DecideAvatarConfirm(int kind, bool cut, const std::string& chosen, int page) {
    // A cut picture goes first, whatever was chosen; the page counts only for the own account.
    if (cut)
        return AvatarConfirm::Upload;
    if (chosen.empty())
        return AvatarConfirm::Nothing;
    if (kind == AvatarKeeper::Room)
        return AvatarConfirm::RoomAvatar;
    return page == 0 ? AvatarConfirm::OwnAvatar : AvatarConfirm::Nothing;
}

DragZone DragZoneAt(const RECT& frame, POINT point) {
    // Two bands of 8 fit into the minimum side of 20, so a middle to move by remains.
    constexpr int kEdge = 8;
    const bool left = point.x < frame.left + kEdge, right = point.x >= frame.right - kEdge;
    const bool top = point.y < frame.top + kEdge, bottom = point.y >= frame.bottom - kEdge;
    if (top)
        return left ? DragZone::TopLeft : right ? DragZone::TopRight : DragZone::Top;
    if (bottom)
        return left ? DragZone::BottomLeft : right ? DragZone::BottomRight : DragZone::Bottom;
    return left ? DragZone::Left : right ? DragZone::Right : DragZone::Middle;
}

RECT DragFrame(const RECT& start, DragZone zone, int dx, int dy, const RECT& range) {
    const int side = start.right - start.left;
    if (zone == DragZone::Middle) {
        const int x =
            std::clamp<int>(start.left + dx, range.left, std::max<int>(range.left, range.right - side));
        const int y = std::clamp<int>(start.top + dy, range.top,
                                      std::max<int>(range.top, range.bottom - (start.bottom - start.top)));
        return {x, y, x + side, y + (start.bottom - start.top)};
    }
    // the growth asked for, and the corner that stays
    const bool fromLeft = zone == DragZone::Left || zone == DragZone::TopLeft || zone == DragZone::BottomLeft;
    const bool fromTop = zone == DragZone::Top || zone == DragZone::TopLeft || zone == DragZone::TopRight;
    const bool horizontal = zone != DragZone::Top && zone != DragZone::Bottom;
    const bool vertical = zone != DragZone::Left && zone != DragZone::Right;
    const int growX = fromLeft ? -dx : dx, growY = fromTop ? -dy : dy;
    // A corner follows the larger growth: dx -10 and dy -4 at the bottom right shrink the side by
    // 4. An edge follows its own axis alone.
    const int grow = horizontal && vertical ? std::max(growX, growY) : horizontal ? growX : growY;
    const int anchorX = fromLeft ? start.right : start.left;
    const int anchorY = fromTop ? start.bottom : start.top;
    const int roomX = fromLeft ? anchorX - range.left : range.right - anchorX;
    const int roomY = fromTop ? anchorY - range.top : range.bottom - anchorY;
    // The lower bound gives way when the room is below kMinCut, as clamp needs ordered bounds. A
    // side of 50 with 100 of room, pulled by 80, stops at 100.
    const int next =
        std::clamp(side + grow, std::min(kMinCut, std::min<int>(roomX, roomY)), std::min<int>(roomX, roomY));
    const int left = fromLeft ? anchorX - next : anchorX;
    const int top = fromTop ? anchorY - next : anchorY;
    return {left, top, left + next, top + next};
}
