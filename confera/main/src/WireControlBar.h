// The central page's control bar and the member list's microphone button it mirrors. Called once
// on the GUI thread before the main dialog.
#pragma once

namespace confera {

void wireControlBar();

}  // namespace confera
