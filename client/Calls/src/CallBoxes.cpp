/*
 * Fills the two message-box slots a call plan shows through, one drawn as a plain reminder, the
 * other as the call-warning box.
 */
#include "Calls/CallBoxes.h"

#include "utilix_ui/MessageBox.h"

stCallBoxes NimbrelCallBoxes() {
    stCallBoxes boxes;
    boxes.reminder = [](HWND parent, const std::string& text, const std::string& caption) {
        NimbrelMessageBox(text, parent, caption, 0);
    };
    boxes.callWarning = [](HWND parent, const std::string& text, const std::string& caption) {
        NimbrelCallWarnBox(text, parent, caption, 0);
    };
    return boxes;
}
