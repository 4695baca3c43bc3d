// The stored form of a hot-key combination and the keys a capture accepts.
#pragma once

#include <string>

#include "win/HotKey.h"

// Modifier bits as the hot-key registration takes them.
inline constexpr unsigned kModAlt = 1;
inline constexpr unsigned kModCtrl = 2;
inline constexpr unsigned kModShift = 4;

struct stHotKey {
    unsigned vk = 0;
    unsigned mask = 0;
    bool operator==(const stHotKey&) const = default;
};

// The screenshot key when nothing is stored: Alt+A.
inline constexpr stHotKey kDefaultScreenShotKey = {65, kModAlt};
// The unread-message key, fixed: Ctrl+Alt+Q.
inline constexpr stHotKey kReadMsgKey = {81, kModCtrl | kModAlt};

// "<virtual key><mask digit>": Alt+A is "651", Ctrl+Shift+S is "836".
std::string FormatHotKeySetting(const stHotKey& key);
// The stored text back; an empty (or unreadable) text gives Alt+A.
stHotKey ParseHotKeySetting(const std::string& text);
// Keys a capture takes: 0x1C..0x7E (no modifier alone, no Escape, nothing above F15).
bool IsCaptureKey(unsigned vk);
unsigned MaskOf(bool ctrl, bool alt, bool shift);
// "Ctrl+Shift+S": modifiers in the order Ctrl, Shift, Alt, then the key; "" for no key and no mask.
std::string FormatHotKeyText(const stHotKey& key);
// The virtual key of a Qt key (Qt::Key), 0 for keys without one here.
unsigned VirtualKeyOfQtKey(int qtKey);
// The X keysym of a virtual key is KeysymOfVirtualKey of win/HotKey.h.
// The name of a virtual key ("A", "F1", "Space", ...).
std::string VirtualKeyName(unsigned vk);
