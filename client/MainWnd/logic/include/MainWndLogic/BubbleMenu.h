// Which menu a click on a chat page's message opens, and with what: the failed mark's resend and
// delete, the picture, text, card and file menus, and whether they offer the recall of an own
// message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Services/ClientWindows.h"

// The part of a message element under the pointer.
enum class BubblePart {
    None,       // outside a message, or a part without a menu (avatar, name, voice)
    SendState,  // the send-state mark of an own message
    Text,       // the text of a text bubble
    Picture,    // a picture (no face) in a text bubble
    Card,       // a card
    File,       // a file bubble
};

struct stBubbleFacts {
    BubblePart part = BubblePart::None;
    bool rightButton = true;       // else the left button
    bool own = false;              // the user sent the message
    int sendPage = -1;             // the send-state mark's page: 0 sent, 1 sending, 2 failed; -1 no mark
    bool delivered = false;        // the service gave the message its sequence
    bool online = false;           // a recall needs the service
    std::vector<int> fileActions;  // a file bubble's actions its buttons offer now (FileMenuAction)
};

struct stBubbleMenuChoice {
    bool open = false;
    MessageMenu menu = MessageMenu::Text;
    bool recallable = false;
    std::vector<int> fileActions;  // File: the rows offered
};

stBubbleMenuChoice ChooseBubbleMenu(const stBubbleFacts& facts);

// The file bubble's button that does a file menu row's action (FileMenuAction), "" for another value.
const char* FileMenuButton(int action);
// The actions whose buttons the bubble shows now (shown: whether the bubble's button of that name is
// shown), in the menu's order.
std::vector<int> FileMenuActionsShown(const std::function<bool(const std::string& button)>& shown);

// The request of a chosen menu: a recall names the message, the user's JID as its sender and the
// conversation as its receiver; a file menu offers the actions.
stMessageMenuRequest BubbleMenuRequest(const stBubbleMenuChoice& choice, const std::string& messageId,
                                       const std::string& ownJid, const std::string& conversation,
                                       int32_t sendTime, const std::string& picturePath);
