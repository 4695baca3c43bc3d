/*
 * Decides which menu a click on a message bubble opens and builds the request for it.
 * ChooseBubbleMenu derives the menu and the recall entry from the bubble's facts;
 * BubbleMenuRequest then copies only the fields that this menu uses. The file menu's entries come
 * from one table, whose order is also the order of the actions that FileMenuActionsShown returns.
 */
#include "MainWndLogic/BubbleMenu.h"

#include "Records/MenuRecords.h"

namespace {
constexpr int kBubbleSendPageSending = 1;
constexpr int kBubbleSendPageFailed = 2;

struct FileButton {
    FileMenuAction action;
    const char* button;
};
constexpr FileButton kFileButtons[] = {
    {kFileMenuOpen, "chat_filetrans_openfile"},
    {kFileMenuSave, "FileTrans_btnBubbleSave"},
    {kFileMenuSaveAs, "FileTrans_btnBubbleSaveAs"},
    {kFileMenuCancel, "FileTrans_btnBubbleCancle"},
};
}  // namespace

const char* FileMenuButton(int action) {
    for (const FileButton& b : kFileButtons)
        if (b.action == action)
            return b.button;
    // An unknown action gives an empty string, not null, so the result can go straight into a
    // std::string.
    return "";
}

std::vector<int> FileMenuActionsShown(const std::function<bool(const std::string& button)>& shown) {
    std::vector<int> actions;
    for (const FileButton& b : kFileButtons)
        if (shown(b.button))
            actions.push_back(b.action);
    return actions;
}

stBubbleMenuChoice ChooseBubbleMenu(const stBubbleFacts& facts) {
    stBubbleMenuChoice choice;
    // The send page counts only for one's own messages; for a received one its value is ignored.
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
    // Settled before the switch because the card and file menus may open for the recall alone.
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
    case BubblePart::File:
        // With no file button shown the menu still opens if the message can be recalled; with
        // neither it stays closed.
        choice.open = !facts.fileActions.empty() || choice.recallable;
        choice.menu = MessageMenu::File;
        choice.fileActions = facts.fileActions;
        break;
    // Other parts have no menu, so the recall is withdrawn too and BubbleMenuRequest attaches no
    // message record to such a choice.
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
    if (choice.menu == MessageMenu::File)
        request.fileActions = choice.fileActions;
    // Only one's own messages are recallable, which is why ownJid can stand as the sender here.
    if (choice.recallable)
        request.message = stMenuMsgInfo{messageId, ownJid, conversation, sendTime};
    return request;
}
