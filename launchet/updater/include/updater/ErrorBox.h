// The error box of the updater's start, shown before the progress window exists. UI thread only.
#pragma once

#include <functional>
#include <string>

namespace launchet {

// How the box is shown: (caption, text). Tests record instead; an empty function restores the
// message box.
using ErrorBoxFn = std::function<void(const std::string& caption, const std::string& text)>;
void SetErrorBoxHandler(ErrorBoxFn handler);

// Logs the text of row and shows it in a box without owner, with the error icon and the caption
// row 6. Without a display (no QApplication) the log line is all.
void ShowErrorBox(int row);

}  // namespace launchet
