#include "MainWndLogic/BubbleMenu.h"

namespace {
constexpr int kBubbleSendPageSending = 1;
constexpr int kBubbleSendPageFailed = 2;
}  // namespace

stBubbleMenuChoice ChooseBubbleMenu(const stBubbleFacts& facts) {
    stBubbleMenuChoice choice;
    const bool failed = facts.own && facts.sendPage == kBubbleSendPageFailed;
    if (facts.part == BubblePart::SendState) {
        // either button on the failed mark; the mark of a message that went has no menu
        if (failed) {
            choice.open = true;
            choice.menu = MessageMenu::SendFail;
        }
        return choice;
    }
    if (!facts.rightButton)
        return choice;
    choice.recallable =
        facts.own && facts.delivered && facts.online && facts.sendPage != kBubbleSendPageSending && !failed;
    switch (facts.part) {
    case BubblePart::Text:
        choice.open = true;
        choice.menu = MessageMenu::Text;
        break;
    case BubblePart::Picture:
        choice.open = true;
        choice.menu = MessageMenu::Picture;
        break;
    case BubblePart::Card:
        // the card menu holds the recall alone
        choice.open = choice.recallable;
        choice.menu = MessageMenu::Recall;
        break;
    default: choice.recallable = false; break;
    }
    return choice;
}

stMessageMenuRequest BubbleMenuRequest(const stBubbleMenuChoice& choice, const std::string& messageId,
                                       const std::string& ownJid, const std::string& conversation,
                                       int32_t sendTime, const std::string& picturePath) {
    stMessageMenuRequest request;
    request.menu = choice.menu;
    request.messageId = messageId;
    request.recallable = choice.recallable;
    if (choice.menu == MessageMenu::Picture)
        request.picturePath = picturePath;
    if (choice.recallable)
        request.message = stMenuMsgInfo{messageId, ownJid, conversation, sendTime};
    return request;
}
