// The error box of the updater's start, shown before the progress window exists. UI thread only.
#pragma once

#include <functional>
#include <string>

namespace launchet {

// How the box is shown: (caption, text). The program sets the message box of updater_ui/; tests
// record instead. Without one, the log line is all.
using ErrorBoxFn = std::function<void(const std::string& caption, const std::string& text)>;
void SetErrorBoxHandler(ErrorBoxFn handler);

// Logs the text of row and shows it with the caption row 6.
void ShowErrorBox(int row);

}  // namespace launchet
