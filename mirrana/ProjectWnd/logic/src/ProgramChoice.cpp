/*
 * Reduces a listed top-level window to the facts the filter tests, and shortens long UTF-8 titles.
 * ChooserInfoOf prepares the input of IsChoosableWindow; nothing here keeps state.
 */
#include "ProjectWndLogic/ProgramChoice.h"

bool IsChoosableWindow(const ChooserWindowInfo& window) {
    return window.visible && !window.toolWindow && !window.skipTaskbar && window.owner == 0 &&
           !window.title.empty();
}

ChooserWindowInfo ChooserInfoOf(const TopWindowInfo& window) {
    ChooserWindowInfo info;
    info.visible = !window.hidden;
    info.toolWindow = window.type == TopWindowType::Utility || window.type == TopWindowType::Toolbar ||
                      window.type == TopWindowType::Dock;
    info.skipTaskbar = window.skipTaskbar;
    info.owner = window.owner;
    info.title = window.title;
    return info;
}

std::string ChooserTitle(const std::string& title) {
    constexpr size_t kChooserTitleChars = 259;
    size_t chars = 0;
    // The cut comes at the first byte of character 260, so i is the length of 259 whole
    // characters: 777 bytes when each takes three.
    for (size_t i = 0; i < title.size(); ++i) {
        // A character begins at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80 && chars++ == kChooserTitleChars)
            return title.substr(0, i);
    }
    return title;
}
