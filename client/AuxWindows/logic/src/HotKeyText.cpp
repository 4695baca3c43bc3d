#include "AuxWindowsLogic/HotKeyText.h"

#include <cstdlib>

#include <Qt>

std::string FormatHotKeySetting(const stHotKey& key) {
    return std::to_string(key.vk) + std::to_string(key.mask);
}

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

namespace {

struct KeyRow {
    unsigned vk;
    int qt;
};

// The keys outside the letters, digits and function keys.
const KeyRow kKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},     {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp},  {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},    {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2C, Qt::Key_Print},   {0x2D, Qt::Key_Insert},   {0x2E, Qt::Key_Delete},
    {0x10, Qt::Key_Shift},     {0x11, Qt::Key_Control}, {0x12, Qt::Key_Alt},      {0x6A, Qt::Key_Asterisk},
    {0x6B, Qt::Key_Plus},      {0x6D, Qt::Key_Minus},   {0x6F, Qt::Key_Slash},
};

}  // namespace

unsigned VirtualKeyOfQtKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + static_cast<unsigned>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + static_cast<unsigned>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    for (const KeyRow& k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    return 0;
}
