// The right bar's way to make the chat page.
#pragma once

namespace confera {

void wireChatPage();

}  // namespace confera
