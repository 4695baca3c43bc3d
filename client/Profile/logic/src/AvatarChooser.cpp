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
    const double scale =
        std::min(double(kAvatarAreaWidth) / pictureWidth, double(kAvatarAreaHeight) / pictureHeight);
    fit.width = int(pictureWidth * scale);
    fit.height = int(pictureHeight * scale);
    // the free room rounded up to even, halved
    const int halfWidth = (home.right - home.left - fit.width + 1) / 2;
    const int halfHeight = (home.bottom - home.top - fit.height + 1) / 2;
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
    const double sx = double(areaWidth) / pictureWidth;
    const double sy = double(areaHeight) / pictureHeight;
    int x = int(frame.left / sx), y = int(frame.top / sy);
    int width = int((frame.right - frame.left) / sx), height = int((frame.bottom - frame.top) / sy);
    // rounding from the screen may reach past the picture's edges
    if (x < 0) {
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
    if (cut)
        return AvatarConfirm::Upload;
    if (chosen.empty())
        return AvatarConfirm::Nothing;
    if (kind == 1)
        return AvatarConfirm::RoomAvatar;
    return page == 0 ? AvatarConfirm::OwnAvatar : AvatarConfirm::Nothing;
}
