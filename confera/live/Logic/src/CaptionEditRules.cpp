/*
 * Offers the caption choices from one fixed table whose names are translated anew on each call, so
 * a position stands for the same family in every language though its text may differ.
 */
#include "confera_live_logic/CaptionEditRules.h"

#include <QCoreApplication>

namespace confera {

QStringList captionFontFamilies() {
    static const char* const families[] = {
        QT_TRANSLATE_NOOP("TextMgrDlg", "Simsun"),   QT_TRANSLATE_NOOP("TextMgrDlg", "Microsoft yahei"),
        QT_TRANSLATE_NOOP("TextMgrDlg", "STCaiyun"), QT_TRANSLATE_NOOP("TextMgrDlg", "ShuTi founder"),
        QT_TRANSLATE_NOOP("TextMgrDlg", "STLiti"),   QT_TRANSLATE_NOOP("TextMgrDlg", "Arial"),
    };
    QStringList names;
    for (const char* family : families)
        names << QCoreApplication::translate("TextMgrDlg", family);
    return names;
}

int captionFamilyIndex(const QString& family) {
    // The comparison is with the translated names, so a name saved under another language is not
    // found and selects row 0.
    const int index = captionFontFamilies().indexOf(family);
    return index < 0 ? 0 : index;
}

bool captionTextAccepted(const QString& text) { return !text.trimmed().isEmpty(); }

QString captionEmptyText() { return QCoreApplication::translate("TextMgrDlg", "Text is empty"); }

QColor captionDefaultColor() { return QColor(255, 83, 83, 255); }

// Alpha is dropped: the default colour gives rgb(255,83,83). The rule reaches only a widget whose
// object name is wCurColor.
QString captionSwatchStyle(const QColor& color) {
    return QStringLiteral("#wCurColor{background:rgb(%1,%2,%3);}")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

}  // namespace confera
