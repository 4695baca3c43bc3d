// The group settings window's decisions: who gets a remove button, the administrators a choice
// sets, how many people an invitation may add, the requests of its option pairs and the width of
// the room's name. Any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The members a room holds until the configuration "conferenceMaxMember" says otherwise.
constexpr int kDefaultRoomMaxMembers = 100;
constexpr int kMaxRoomAdmins = 5;

// Pages of the member-action bar ("MUCWnd_BtnTab").
namespace SettingsBar {
constexpr int Removing = 1;
constexpr int SelfOwner = 3;
constexpr int SelfAdmin = 4;
constexpr int SelfMember = 5;
constexpr int Choosing = 6;
}  // namespace SettingsBar

// Whether a row shows its remove button as remove mode starts: started from the self-built
// group's button every row but the own; from the other one only rows of plain members and others.
bool KickShownAtStart(bool fromSelfGroupButton, int memberRole, bool ownRow);

// The people an invitation may add to a room of memberCount.
int InviteLimit(int maxMembers, int memberCount);

struct stAdminRow {
    std::string jid;
    int role = 0;
    bool chosen = false;
};
// The administrators the chosen rows make: null when more than 5 are chosen (refused), else the
// changes (JID, given or taken), empty when nothing changes.
std::optional<std::vector<std::pair<std::string, bool>>> AdminChangesOf(const std::vector<stAdminRow>& rows);
// "最多设置5个管理员".
std::string TooManyAdminsText();

// The request of an option chosen in one of the four pairs.
enum class PairRequest { None, ConfigField, NoticeFlag };
struct stPairOption {
    PairRequest request = PairRequest::None;
    std::string field;  // the configuration field
    std::string value;  // its value; for the reminder "1" on, "0" off
    std::string pair;   // the row container's name of the pair
};
stPairOption PairOptionOf(const std::string& optionName);
// The options a row label selects, in the order they are looked for in its row; empty for other
// controls.
std::vector<std::string> LabelOptionsOf(const std::string& labelName);

// Width of the name label: at opening the text's width + 30, 310 beyond 280; after a rename + 30,
// 380 from 351; announced names + 30.
enum class NameWidthAt { Opening, Rename, Announced };
int NameLabelWidth(int textWidth, NameWidthAt at);
