// The input's keys by send mode: Enter or Ctrl+Enter sends, the other makes a new line; Alt+S sends.
#pragma once

namespace confera_chat {

// Send modes as stored in the settings (CFG/imSendType).
constexpr int kChatSendByEnter = 1;
constexpr int kChatSendByCtrlEnter = 2;

// Stored value -> mode; anything else is Enter.
int chatSendModeOf(int stored);

enum class ChatKeyAction { PassOn, Send, LineFeed };

// key and modifiers as Qt gives them; sendEnabled: the send button is enabled.
ChatKeyAction chatKeyAction(int sendMode, int key, int modifiers, bool sendEnabled);

// The unread count to publish: 0 while the page is visible.
inline int chatUnreadToShow(bool pageVisible, int count) { return pageVisible ? 0 : count; }

}  // namespace confera_chat
