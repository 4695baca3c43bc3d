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

// A row of a file bubble's menu: it does what the bubble's button of the same action does.
enum FileMenuAction : int32_t {
    kFileMenuOpen = 0,    // open the local file
    kFileMenuSave = 1,    // receive it into the save folder
    kFileMenuSaveAs = 2,  // receive it where the save dialog says
    kFileMenuCancel = 3,  // stop receiving it
};

// The forward menu's choice with the forwarded message's identifying text.
struct stMenuIndexText {
    int index = 0;
    std::string text;
};
