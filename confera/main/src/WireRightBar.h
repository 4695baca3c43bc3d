// The main dialog's right-bar column gets the one right bar (chat and members tabs).
#pragma once

namespace confera {

void wireRightBar();

}  // namespace confera
