// Hands the main dialog the central page, and the live canvas its media item and caption editor.
// Called once on the GUI thread before the main dialog.
#pragma once

namespace confera {

void wireLivePage();

}  // namespace confera
