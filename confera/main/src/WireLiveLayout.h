// Hands the main window and its pages the live layout canvas's controller through the services.
// Called once on the GUI thread before the main dialog.
#pragma once

namespace confera {

void wireLiveLayout();

}  // namespace confera
