// Records the menus hand to their owners (heap copies that the receiver owns).
#pragma once

#include <cstdint>
#include <string>

// The message a right-button menu was opened on.
struct stMenuMsgInfo {
    std::string msgId;
    std::string senderJid;
    std::string receiverJid;
    int32_t sendTime = 0;  // seconds since 1970 (UTC)
};

// An administrator change, and the room and member of the other member commands.
struct stRoomMember {
    std::string roomJid;
    std::string memberId;
};

// The forward menu's choice with the forwarded message's identifying text.
struct stMenuIndexText {
    int index = 0;
    std::string text;
};
