// The payloads of the menu commands (the message table's rows for what the menus post).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AuxWindowsLogic/Calendar.h"
#include "Records/MenuRecords.h"
#include "Common/MsgPayloads.h"

VT_MESSAGE_PAYLOAD(MSG_ROOM_SETTINGS_REQUEST, std::string);  // member id
VT_MESSAGE_PAYLOAD(MSG_MENU_REMOVE_ROOM_MEMBER, stRoomMember);
VT_MESSAGE_PAYLOAD(MSG_MENU_SET_ROOM_ADMIN, stRoomMember);  // lParam 1 set, 0 take away
VT_MESSAGE_PAYLOAD(MSG_MENTION_CHOSEN, stRoomMember);       // room and member JID
VT_MESSAGE_PAYLOAD(MSG_MENU_FORWARD, stMenuIndexText);
VT_MESSAGE_PAYLOAD(MSG_CALENDAR_DATE_CHOSEN, std::string);  // "%d-%d-%d"
// A page of call records, shared by every window the notifier reaches.
using CallRecordPage = std::shared_ptr<std::vector<stCallRecord>>;
VT_MESSAGE_PAYLOAD(MSG_CALL_RECORDS, CallRecordPage);
