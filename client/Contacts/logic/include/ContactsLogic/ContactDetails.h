// The phone-contact card on the right of the contacts page without a window: the blocks and rows
// it shows, the state of each phone number (a friend's, a registered user's with the add button,
// nobody's with the invite button) and how that state follows the friend set. UI thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Services/ContactService.h"

inline constexpr int kInfoRowHeight = 47;
inline constexpr int kInfoBlockExtra = 22;
inline constexpr char kDefaultCardPhoto[] = "file='defaultAvatar.png' source='240,0,360,120'";
inline constexpr char kPlaceholderColour[] = "#FF808080";

// "电话", "邮箱", "地址", else "其它".
std::string InfoTypeTitle(int kind);

using CardEntries = std::vector<std::pair<std::string, std::string>>;

// One block of the card: its kind and its rows (key shown, value), empty values left out and an
// empty key replaced by the title. placeholder: the grey row of a card without e-mail or address.
struct stInfoBlock {
    int kind = 0;
    CardEntries rows;
    bool placeholder = false;
    int ContentHeight() const { return kInfoRowHeight * static_cast<int>(rows.size()); }
    int Height() const { return ContentHeight() + kInfoBlockExtra; }
};
// The blocks in their order: phone, e-mail, address, other; phone and other only with entries.
std::vector<stInfoBlock> CardBlocks(const stContactCard& card);

enum class NumberState { Friend, Registered, Unregistered };
// The pages of the row's "RelationTab" and "AddAndInviteArea".
struct stNumberPages {
    int relation = 0;
    int action = 0;
};
stNumberPages PagesOf(NumberState state);
// The state the pages show; none for pages of no state (a row whose value is not a number).
std::optional<NumberState> StateOfPages(int relation, int action);
// After the friend set changed: the new state of a row, none when it stays.
std::optional<NumberState> StateAfterFriendChange(NumberState now, bool isFriend);
