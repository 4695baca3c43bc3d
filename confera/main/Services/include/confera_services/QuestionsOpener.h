// How the main window's button column opens the questions window without linking it: the plug-in
// sets the opener at start-up. GUI thread only.
#pragma once

#include <functional>

namespace confera {

void setQuestionsOpener(std::function<void()> opener);
// Runs the opener; false when none is set.
bool openQuestions();

}  // namespace confera
