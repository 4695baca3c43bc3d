// The lucky draw's place in the plug-in: the opener the button column uses, and the one dialog.
#pragma once

class QWidget;

namespace confera {

// Sets the lucky-draw opener and makes the dialog under the main dialog, so that every result
// pops up from the start, whether or not the dialog is ever opened.
void wireLuckyDraw(QWidget* mainDialog);

}  // namespace confera
