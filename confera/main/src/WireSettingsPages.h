// Gives the settings dialog the pages made outside its own files (camera and audio) with the
// camera preview (the video folder's window), and the panels the playback mute switch. Called
// once at start-up, after the engine started.
#pragma once

namespace confera {

void wireSettingsPages();

}  // namespace confera
