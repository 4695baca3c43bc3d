// Decisions of the caption editor and its colour selector: the font families offered, which text
// is accepted, and the swatch's style.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace confera {

// The families offered, translated, in list order ("Simsun" first).
QStringList captionFontFamilies();
// The position of family in that list; 0 when it is not there.
int captionFamilyIndex(const QString& family);
// A text of only white space is refused; accepted texts are kept as typed.
bool captionTextAccepted(const QString& text);
QString captionEmptyText();
// The colour a new selector starts with.
QColor captionDefaultColor();
// The swatch's style sheet for a colour.
QString captionSwatchStyle(const QColor& color);

}  // namespace confera
