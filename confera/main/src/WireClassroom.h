// Hands the window folders the classroom dialogs, the member system status window and the engine's
// error texts through the services' openers. Called once on the GUI thread before the main dialog.
#pragma once

namespace confera {

void wireClassroomOpeners();

}  // namespace confera
