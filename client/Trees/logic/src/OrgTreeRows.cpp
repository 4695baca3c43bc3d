/*
 * Builds the texts and image attribute strings of tree rows, reads ids from keys and orders
 * members by presence. The functions work on plain values and share only constants and small
 * helpers, such as the avatar position used for both the folder attribute and the avatar image.
 */
#include "TreesLogic/OrgTreeRows.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr char kAvatarDest[] = " dest='9,6,31,28'";

// Byte offset of the character after the first count characters, or npos when the text has no
// more than count characters.
size_t OffsetAfterChars(const std::string& text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;  // a continuation byte
        // Tested before counting, so a text of exactly count characters reaches npos and stays
        // uncut; with count 6, seven ASCII letters give offset 6.
        if (chars == count)
            return i;
        ++chars;
    }
    return std::string::npos;
}

}  // namespace

std::string CutRowText(const std::string& text, size_t maxChars) {
    const size_t cut = OffsetAfterChars(text, maxChars);
    return cut == std::string::npos ? text : text.substr(0, cut) + "...";
}

std::string DeptRowText(const std::string& name, int memberCount, bool updated) {
    const std::string cut = CutRowText(name, kDeptRowChars);
    if (memberCount < (updated ? 1 : 0))
        return cut;
    return cut + " ( " + std::to_string(memberCount) + " )";
}

std::string PresenceOverlayImage(int page) {
    static const char* const kIcons[] = {nullptr, "status_leave.png", "status_dnd.png", "status_Andriod.png",
                                         "status_IOS.png"};
    // Also keeps page 0 away from the null first entry of the table.
    if (page < 1 || page > 4)
        return std::string();
    return std::string("file='") + kIcons[page] + "' source='0,0,12,12' dest='20,17,32,29'";
}

std::string MemberAvatarImage(const std::string& avatarImage) { return avatarImage + kAvatarDest; }

std::string MemberFolderAttr(const std::string& avatarImage) {
    return "enabled=\"false\" width=\"32\" disabledimage=\"" + MemberAvatarImage(avatarImage) + "\"";
}

std::string FadedImageChange(const std::string& image, bool available) {
    const size_t at = image.find(kFadeAttr);
    // sizeof counts the terminating zero, hence the minus one.
    if (available && at != std::string::npos)
        return std::string(image).erase(at, sizeof(kFadeAttr) - 1);
    if (!available && at == std::string::npos)
        return image + kFadeAttr;
    return std::string();
}

std::string InactiveBadgeImage(int dottedLineWidth) {
    // The badge is 45 wide and moves left as the line grows: a width of 20 gives
    // dest='70,0,115,17'.
    const int x = 90 - dottedLineWidth;
    char dest[64];
    std::snprintf(dest, sizeof dest, " dest='%d,0,%d,17'", x, x + 45);
    return std::string("file='unActive.png'") + dest;
}

int64_t ProfileIdOfKey(const std::string& key) {
    int64_t id = 0;
    for (char c : key) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // Checked before multiplying, so that id * 10 plus a digit up to 9 cannot overflow
        // int64_t.
        if (id > (INT64_MAX - 9) / 10)
            return 0;  // not a profile id
        id = id * 10 + (c - '0');
    }
    return id;
}

std::vector<size_t> OnlineFirstOrder(const std::vector<bool>& online) {
    std::vector<size_t> up;
    std::vector<size_t> down;
    // Walks from the last index down, so online {true, false, true, false} gives 2, 0, 3, 1; an
    // empty input gives an empty order.
    for (size_t i = online.size(); i-- > 0;)
        (online[i] ? up : down).push_back(i);
    up.insert(up.end(), down.begin(), down.end());
    return up;
}
