// The meeting's global hot keys without a window: the table of ids 0 to 4 with their defaults,
// its stored text (CFG/hotKeyCfg, "id:modifiers:vk;" per entry), the key texts and which keys
// may be a hot key. Modifier bits as RegisterHotKey takes them: 1 Alt, 2 Ctrl, 4 Shift.
// Plain code, GUI thread.
#pragma once

#include <map>

#include <QString>
#include <Qt>

namespace confera {

struct HotKeyEntry {
    int modifiers = 0;
    int vk = 0;  // 0: no key
    bool registered = false;
    bool operator==(const HotKeyEntry&) const = default;
};
using HotKeyTable = std::map<int, HotKeyEntry>;

// Ids: 0 catch screen, 1 screen share, 2 meeting record, 3 microphone, 4 video. Only 1 and 3 are
// registered and shown.
inline constexpr int kHotKeyCount = 5;
inline constexpr int kHotKeyScreenShare = 1;
inline constexpr int kHotKeyMic = 3;
bool isShownHotKey(int id);

// Ctrl+Shift+X, S, A, M, V, none registered.
HotKeyTable defaultHotKeys();
// "0:6:88;1:6:83;2:6:65;3:6:77;4:6:86;" for the defaults.
QString hotKeyConfigText(const HotKeyTable& table);
// Applies a stored text: parts split at ";" (empty ones dropped), fields at ":"; a part with fewer
// than three fields or an id outside 0..4 is ignored, a field that is no number reads 0. The
// entries named become not registered; the others keep theirs.
void applyHotKeyConfig(const QString& text, HotKeyTable& table);

// "CTRL + SHIFT + ALT + " (those set, in this order) and the key's name.
QString hotKeyText(int modifiers, int vk);
// "F5", "PageUp", "Num7", ";" ...; empty for 0.
QString hotKeyName(int vk);
// Navigation keys, digits, letters, the numeric pad (not 108), F1 to F12 and the punctuation keys.
bool isValidHotKey(int vk);
// Control 2, Shift 4, Alt 1; other modifiers ignored.
int winModifiersOf(Qt::KeyboardModifiers modifiers);

}  // namespace confera
