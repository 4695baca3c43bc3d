// The shell's user texts of engine values for the panels, which do not link the shell's decisions:
// the plug-in sets the two text functions at start-up. Without them the texts are plain numbers.
// GUI thread only (the texts are translated).
#pragma once

#include <QString>

namespace confera {

using EngineTextFn = QString (*)(int);

void setEngineTexts(EngineTextFn errorText, EngineTextFn questionStateText);
// The text of an engine error code.
QString engineErrorText(int code);
// The text of a question state (0 to 4); empty for others.
QString questionStateText(int state);

}  // namespace confera
