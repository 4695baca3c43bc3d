// A member row of the room page and the settings window ("groupMember.xml"), and small control
// helpers of the room windows. UI thread.
#pragma once

#include <functional>
#include <string>

#include "Records/MemberRecords.h"
#include "Records/RoomRecords.h"
#include "Rooms/RoomBox.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

namespace rooms {

inline constexpr char kOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";

std::string UserPart(const std::string& jid);
std::string BareOf(const std::string& jid);
void SelectPage(DuiLib::CControlUI* tab, int page);
int CurrentPage(DuiLib::CControlUI* tab);
DuiLib::COptionUI* AsOption(DuiLib::CControlUI* c);
// Whether c or one of its parents is named name.
bool Within(DuiLib::CControlUI* c, const char* name);
// The row of a control inside a member row (the row's name is the member's bare JID), or null.
DuiLib::CControlUI* MemberRowOf(DuiLib::CControlUI* c);

// Selects the option of a pair with the pair's row container (the options' grandparent) disarmed,
// so that its change sends nothing, and arms the pair again.
void SelectDisarmed(DuiLib::CControlUI* rows, DuiLib::CControlUI* option);
// Whether the option's pair sends its changes.
bool PairArmed(DuiLib::CControlUI* option);

// The width of text in the label's font (0 without a paint context or a label).
int TextWidth(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* label, const std::string& text);

// The member's name in "memberName" and avatar in "memberIcon" (faded while offline) of its row.
void ShowMemberInRow(DuiLib::CControlUI* row, const stMemberSummary& member, const ClientServices& services);

// The contact selector for people to invite into the room (up to the room's limit; the own account
// and the stored members left out); the chosen people are added.
void InviteToRoom(HWND owner, const std::string& roomJid, int memberCount, const ClientServices& services);

// A row of the member for the list: name, avatar (faded while offline), presence and its mark page.
DuiLib::CControlUI* AddMemberRow(DuiLib::CListUI& list, DuiLib::CPaintManagerUI& manager,
                                 const stMUCRoomMember& member, int markPage, const ClientServices& services);

}  // namespace rooms
