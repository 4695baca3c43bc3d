// What the rows of the organisation trees show and where their members go, decided without a
// window: row texts with their cuts, the presence overlay, the inactive badge, the number at the
// front of a member key, and the order of a department's members by presence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kMemberRowChars = 6;
inline constexpr size_t kDeptRowChars = 10;

// The text cut to its first maxChars characters followed by "..." when it is longer (characters,
// not bytes, of UTF-8 text).
std::string CutRowText(const std::string& text, size_t maxChars);

// A department row: the cut name, with " ( count )" when the count is shown. A new row shows any
// count from 0 up; an updated row shows counts from 1 up.
std::string DeptRowText(const std::string& name, int memberCount, bool updated);

// The folder button's fore image for a presence page (0 to 4); "" for 0 and unknown pages.
std::string PresenceOverlayImage(int page);
inline constexpr char kWatchOverlayImage[] = "file='watch.png' source='0,0,12,12' dest='20,17,32,29'";

// The folder button's attribute list of a member row around the avatar's image attribute.
std::string MemberFolderAttr(const std::string& avatarImage);
// The avatar's image attribute as the folder button's disabled image.
std::string MemberAvatarImage(const std::string& avatarImage);
inline constexpr char kFadeAttr[] = " fade='102'";
// The disabled image with the fade added (available false) or removed (true); "" when it already
// is as asked.
std::string FadedImageChange(const std::string& image, bool available);

// The item button's background of a member who has not activated the account, for a row whose
// dotted line is dottedLineWidth wide.
std::string InactiveBadgeImage(int dottedLineWidth);

// The number at the front of a profile id or JID ("1234@z/pc" -> 1234); 0 without one.
int64_t ProfileIdOfKey(const std::string& key);

// The order a department's members end in when online members are moved up one by one and the
// others below them: the indices of online (in reverse) then offline members (in reverse).
std::vector<size_t> OnlineFirstOrder(const std::vector<bool>& online);
