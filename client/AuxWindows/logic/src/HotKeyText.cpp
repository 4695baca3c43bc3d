#include "AuxWindowsLogic/HotKeyText.h"

#include <cstdlib>

std::string FormatHotKeySetting(const stHotKey& key) { return std::to_string(key.vk) + std::to_string(key.mask); }

stHotKey ParseHotKeySetting(const std::string& text) {
    if (text.size() < 2)
        return kDefaultScreenShotKey;
    for (char c : text)
        if (c < '0' || c > '9')
            return kDefaultScreenShotKey;
    stHotKey key;
    key.mask = static_cast<unsigned>(text.back() - '0');
    key.vk = static_cast<unsigned>(std::strtoul(text.substr(0, text.size() - 1).c_str(), nullptr, 10));
    return key;
}

bool IsCaptureKey(unsigned vk) { return vk >= 0x1C && vk <= 0x7E; }

unsigned MaskOf(bool ctrl, bool alt, bool shift) {
    return (ctrl ? kModCtrl : 0) | (alt ? kModAlt : 0) | (shift ? kModShift : 0);
}

std::string VirtualKeyName(unsigned vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(vk));
    if (vk >= 0x70 && vk <= 0x87)
        return "F" + std::to_string(vk - 0x6F);
    if (vk >= 0x60 && vk <= 0x69)
        return "Num " + std::to_string(vk - 0x60);
    switch (vk) {
    case 0x20: return "Space";
    case 0x21: return "Page Up";
    case 0x22: return "Page Down";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case 0x2C: return "Print Screen";
    case 0x2D: return "Insert";
    case 0x2E: return "Delete";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6D: return "Num -";
    case 0x6E: return "Num Del";
    case 0x6F: return "Num /";
    default: return "Key " + std::to_string(vk);
    }
}

std::string FormatHotKeyText(const stHotKey& key) {
    if (key.vk == 0 && key.mask == 0)
        return {};
    std::string s;
    if (key.mask & kModCtrl)
        s += "Ctrl+";
    if (key.mask & kModShift)
        s += "Shift+";
    if (key.mask & kModAlt)
        s += "Alt+";
    return s + VirtualKeyName(key.vk);
}
