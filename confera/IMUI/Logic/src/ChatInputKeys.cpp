/*
 * Normalises the stored send mode and maps a key press to one action, without keeping state.
 */
#include "confera_chat_logic/ChatInputKeys.h"

#include <Qt>

namespace confera_chat {

int chatSendModeOf(int stored) {
    return stored == kChatSendByCtrlEnter ? kChatSendByCtrlEnter : kChatSendByEnter;
}

ChatKeyAction chatKeyAction(int sendMode, int key, int modifiers, bool sendEnabled) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    // Tested before the Enter keys, so it works in both modes.
    if (key == Qt::Key_S && (modifiers & Qt::AltModifier) != 0)
        return sendEnabled ? ChatKeyAction::Send : ChatKeyAction::PassOn;
    if (!enter)
        return ChatKeyAction::PassOn;
    if (sendMode == kChatSendByCtrlEnter)
        return ctrl && sendEnabled ? ChatKeyAction::Send : ChatKeyAction::PassOn;
    // Reached only when plain Enter sends; a new line needs no enabled button.
    if (ctrl)
        return ChatKeyAction::LineFeed;
    return sendEnabled ? ChatKeyAction::Send : ChatKeyAction::PassOn;
}

}  // namespace confera_chat
