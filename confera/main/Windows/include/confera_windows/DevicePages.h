// Gives the settings dialog its camera and audio pages (tabCamera, tabMic): called once at start-up,
// before the dialog is first shown.
#pragma once

void registerDevicePages();
