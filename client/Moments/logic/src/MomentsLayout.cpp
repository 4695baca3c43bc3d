/*
 * Computes sizes, image attributes and short labels for showing moments. The functions keep no
 * state, so results depend on the arguments alone. ContentHeight adds up the block heights, and
 * AttrWithDest turns the rectangle from PictureDest into attribute text.
 */
#include "MomentsLogic/MomentsLayout.h"

#include <vector>

#include "Common/ClientText.h"
#include "utilix/TimeUtil.h"

// Four is tested before the ranges, because it would otherwise fall into the 164 case for up to
// six. Up to three give 90, more than six give 250, and a count below 1 keeps the default tile.
stPictureTile PictureTile(int count) {
    stPictureTile tile;
    if (count < 1)
        return tile;
    if (count == 1)
        tile = {250, 250, 1};
    else if (count == 4)
        tile = {250, 123, 2};
    else
        tile = {count <= 3 ? 90 : count <= 6 ? 164 : 250, 80, 0};
    return tile;
}

int TextBoxHeight(int natural) { return natural < 25 ? 26 : natural; }

int PictureBlockHeight(int count) { return count < 1 ? 0 : PictureTile(count).height + 10; }

// A block with content brings its own 10 of spacing and an absent one adds 0, so ContentHeight can
// simply sum them.
int FileBlockHeight(int files) { return files < 1 ? 0 : kFileRowHeight * files + 10; }

int LinkBlockHeight(bool link) { return link ? kLinkBoxHeight + 10 : 0; }

int ContentHeight(int textHeight, int pictures, int files, bool link) {
    return textHeight + PictureBlockHeight(pictures) + FileBlockHeight(files) + LinkBlockHeight(link);
}

// Zero and negative counts show the word instead of a number.
std::string CommentButtonText(int32_t count) { return count > 0 ? std::to_string(count) : "评论"; }

std::string LikeButtonText(int32_t count) { return count > 0 ? std::to_string(count) : "赞"; }

stUnreadBadge UnreadBadge(int count) {
    stUnreadBadge badge;
    if (count <= 0)
        return badge;
    badge.visible = true;
    // One digit fits the narrow image. From 10 on the wide one is used: 99 is still written out,
    // 100 becomes "99+".
    if (count < 10) {
        badge.image = "file='unreadmsgcount.png'";
        badge.width = 15;
    } else {
        badge.image = "file='unreadmsgcount_1.png'";
        badge.width = 25;
    }
    badge.text = count >= 100 ? "99+" : std::to_string(count);
    return badge;
}

// Centres each axis separately. A width of 100 in a box of 250 gives left 75 and right 175; a
// picture at least as wide as the box keeps the box edges.
stDestRect PictureDest(int boxWidth, int boxHeight, int width, int height) {
    stDestRect dest{0, 0, boxWidth, boxHeight};
    if (boxWidth - width > 0) {
        dest.left = (boxWidth - width) / 2;
        dest.right = width + (boxWidth - width) / 2;
    }
    if (boxHeight - height > 0) {
        dest.top = (boxHeight - height) / 2;
        dest.bottom = height + (boxHeight - height) / 2;
    }
    return dest;
}

// A size below 1 leaves the attributes unchanged. The leading space separates dest from what attr
// already holds.
std::string AttrWithDest(const std::string& attr, int boxWidth, int boxHeight, int width, int height) {
    if (boxWidth < 1 || boxHeight < 1 || width < 1 || height < 1)
        return attr;
    const stDestRect d = PictureDest(boxWidth, boxHeight, width, height);
    return attr + " dest='" + std::to_string(d.left) + "," + std::to_string(d.top) + "," +
           std::to_string(d.right) + "," + std::to_string(d.bottom) + "'";
}

std::optional<std::string> SpeedText(uint32_t bytes, uint32_t elapsedMs) {
    // Gives no speed during the first second, which also keeps zero out of the division below.
    if (elapsedMs <= 999)
        return std::nullopt;
    // Computed in double, since bytes * 1000 would overflow 32 bits from about 4.3 million bytes
    // on. 4096 bytes in 2000 ms give 2048.
    const auto speed = static_cast<int64_t>(static_cast<double>(bytes) * 1000.0 / elapsedMs);
    return TransFileSize(speed) + (speed < 1024 ? "/S" : "B/S");
}

// Takes the first three pieces at most; two spaces follow each, the last one included.
std::string HeaderAddress(const std::string& address) {
    const std::vector<std::string> pieces = AreaTextPieces(address);
    std::string text;
    for (size_t i = 0; i < pieces.size() && i < 3; ++i)
        text += pieces[i] + "  ";
    return text;
}

// An unknown item gives no value, which keeps it apart from the valid choice 0.
std::optional<uintptr_t> PublishMenuChoice(const std::string& item) {
    if (item == "all")
        return 0;
    if (item == "choice")
        return 1;
    return std::nullopt;
}
