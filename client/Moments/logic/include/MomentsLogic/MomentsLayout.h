// Sizes and badge of the moments window's lists: picture tiles, the heights of a feed item's
// parts, the unread badge, a picture centred in its box, the speed of a download and the
// person header's address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The picture tile of a feed item with count pictures.
struct stPictureTile {
    int height = 0;   // the tile's height; 0 hides it
    int cell = 0;     // a cell's width and height
    int columns = 0;  // 0 keeps the skin's columns and item size
};
stPictureTile PictureTile(int count);

constexpr int kFileRowHeight = 61;
constexpr int kLinkBoxHeight = 80;
constexpr int kItemFrameHeight = 104;  // an item's header and counters around its content

// The natural height of an item's text box, at least 26 when it is short.
int TextBoxHeight(int natural);
// The parts of a feed item's content, each with its gap below; 0 for a part that is left out.
int PictureBlockHeight(int count);
int FileBlockHeight(int files);
int LinkBlockHeight(bool link);
// The content box: text (0 when there is none), pictures, files and link.
int ContentHeight(int textHeight, int pictures, int files, bool link);
inline int ItemHeight(int contentHeight) { return contentHeight + kItemFrameHeight; }

// The counters of an item: "评论" / "赞" below 1, the count otherwise.
std::string CommentButtonText(int32_t count);
std::string LikeButtonText(int32_t count);

// The unread badge of the message tab.
struct stUnreadBadge {
    bool visible = false;
    std::string image;  // background attribute
    std::string text;
    int width = 0;
};
stUnreadBadge UnreadBadge(int count);

// The part of a box a picture of w x h is drawn into, centred when it is smaller.
struct stDestRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
stDestRect PictureDest(int boxWidth, int boxHeight, int width, int height);
// attr followed by " dest='l,t,r,b'" for the picture centred in the box; attr alone when the box
// or the picture has no size.
std::string AttrWithDest(const std::string& attr, int boxWidth, int boxHeight, int width, int height);

// The speed text of a download ("512B/S", "1.50KB/S"); none until a second has passed since the
// last sample.
std::optional<std::string> SpeedText(uint32_t bytes, uint32_t elapsedMs);

// A member's address for the person header: the first three pieces between "@" and "/", each
// followed by two spaces.
std::string HeaderAddress(const std::string& address);

// The visibility menu's item: 0 everybody ("all"), 1 chosen receivers ("choice"), none otherwise.
std::optional<uintptr_t> PublishMenuChoice(const std::string& item);
