// The updater's error box for its start (before the progress window exists). UI thread only.
#pragma once

#include <string>

namespace launchet {

// A box without owner, with the error icon and an OK button. Without a QApplication it does nothing.
void ShowCriticalBox(const std::string& caption, const std::string& text);

}  // namespace launchet
