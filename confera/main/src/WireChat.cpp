#include "WireChat.h"

#include "confera_chat_windows/IMUI.h"
#include "confera_services/ChatPageOpener.h"

namespace confera {

void wireChatPage() {
    ChatPageOpener::setFactory([](QWidget* parent) -> QWidget* { return new IMUI(parent); });
}

}  // namespace confera
