#include "confera_logic/HotKeyRules.h"

#include <QStringList>

namespace confera {

bool isShownHotKey(int id) { return id == kHotKeyScreenShare || id == kHotKeyMic; }

HotKeyTable defaultHotKeys() {
    return {{0, {6, 88, false}},
            {1, {6, 83, false}},
            {2, {6, 65, false}},
            {3, {6, 77, false}},
            {4, {6, 86, false}}};
}

QString hotKeyConfigText(const HotKeyTable& table) {
    QString text;
    for (const auto& [id, entry] : table)
        text += QStringLiteral("%1:%2:%3;").arg(id).arg(entry.modifiers).arg(entry.vk);
    return text;
}

void applyHotKeyConfig(const QString& text, HotKeyTable& table) {
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        const int id = fields[0].toInt();
        if (id < 0 || id >= kHotKeyCount)
            continue;
        table[id] = HotKeyEntry{fields[1].toInt(), fields[2].toInt(), false};
    }
}

QString hotKeyText(int modifiers, int vk) {
    QString text;
    if (modifiers & 2)
        text += QStringLiteral("CTRL + ");
    if (modifiers & 4)
        text += QStringLiteral("SHIFT + ");
    if (modifiers & 1)
        text += QStringLiteral("ALT + ");
    return text + hotKeyName(vk);
}

QString hotKeyName(int vk) {
    static const char* const kNavigation[] = {"PageUp", "PageDown", "End",   "Home",
                                              "Left",   "Up",       "Right", "Down"};
    static const char* const kPunctuation[] = {";", "+", ",", "-", ".", "/", "`"};
    static const char* const kBrackets[] = {"[", "\\", "]", "'"};
    if (vk == 0)
        return {};
    if (vk >= 33 && vk <= 40)
        return QLatin1String(kNavigation[vk - 33]);
    if (vk == 45)
        return QStringLiteral("Insert");
    if (vk == 46)
        return QStringLiteral("Delete");
    if (vk >= 96 && vk <= 105)
        return QStringLiteral("Num%1").arg(vk - 96);
    switch (vk) {
    case 106: return QStringLiteral("Num*");
    case 107: return QStringLiteral("Num+");
    case 109: return QStringLiteral("Num-");
    case 110: return QStringLiteral("Num.");
    case 111: return QStringLiteral("Num/");
    default: break;
    }
    if (vk >= 112 && vk <= 123)
        return QStringLiteral("F%1").arg(vk - 111);
    if (vk >= 186 && vk <= 192)
        return QLatin1String(kPunctuation[vk - 186]);
    if (vk >= 219 && vk <= 222)
        return QLatin1String(kBrackets[vk - 219]);
    return QString(QChar(vk));
}

bool isValidHotKey(int vk) {
    return (vk >= 33 && vk <= 40) || vk == 45 || vk == 46 || (vk >= 48 && vk <= 57) ||
           (vk >= 65 && vk <= 90) || (vk >= 96 && vk <= 107) || (vk >= 109 && vk <= 111) ||
           (vk >= 112 && vk <= 123) || (vk >= 186 && vk <= 192) || (vk >= 219 && vk <= 222);
}

int winModifiersOf(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ControlModifier)
        bits |= 2;
    if (modifiers & Qt::ShiftModifier)
        bits |= 4;
    if (modifiers & Qt::AltModifier)
        bits |= 1;
    return bits;
}

}  // namespace confera
