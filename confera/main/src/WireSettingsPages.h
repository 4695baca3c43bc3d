// Gives the settings dialog the pages made outside its own files (camera and audio) and their
// camera preview. Called once at start-up, after the engine started.
#pragma once

namespace confera {

void wireSettingsPages();

}  // namespace confera
