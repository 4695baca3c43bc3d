// Which menu a click on a chat page's message opens, and with what: the failed mark's resend and
// delete, the picture, text and card menus, and whether they offer the recall of an own message.
#pragma once

#include <cstdint>
#include <string>

#include "Services/ClientWindows.h"

// The part of a message element under the pointer.
enum class BubblePart {
    None,       // outside a message, or a part without a menu (avatar, name, voice, file)
    SendState,  // the send-state mark of an own message
    Text,       // the text of a text bubble
    Picture,    // a picture (no face) in a text bubble
    Card,       // a card
};

struct stBubbleFacts {
    BubblePart part = BubblePart::None;
    bool rightButton = true;  // else the left button
    bool own = false;         // the user sent the message
    int sendPage = -1;        // the send-state mark's page: 0 sent, 1 sending, 2 failed; -1 no mark
    bool delivered = false;   // the service gave the message its sequence
    bool online = false;      // a recall needs the service
};

struct stBubbleMenuChoice {
    bool open = false;
    MessageMenu menu = MessageMenu::Text;
    bool recallable = false;
};

stBubbleMenuChoice ChooseBubbleMenu(const stBubbleFacts& facts);

// The request of a chosen menu: a recall names the message, the user's JID as its sender and the
// conversation as its receiver.
stMessageMenuRequest BubbleMenuRequest(const stBubbleMenuChoice& choice, const std::string& messageId,
                                       const std::string& ownJid, const std::string& conversation,
                                       int32_t sendTime, const std::string& picturePath);
