// The updater's error box for its start (before the progress window exists), in the window's
// looks (updater_ui/UpdaterBox.h). UI thread only.
#pragma once

#include <string>

#include "updater_ui/UpdaterBox.h"

namespace launchet {

// A box without owner, with the error icon and an OK button. Without a QApplication it does nothing.
void ShowCriticalBox(const std::string& caption, const std::string& text, const BoxColours& colours);

}  // namespace launchet
