// The order of the emoticon files in the picker: by the number before the first "-", then by the
// part after it, numbers as numbers and other text as text (2.gif, 2-1.gif, 10.gif).
#pragma once

#include <QString>
#include <QStringList>

namespace confera_chat {

// x - y when both are decimal integers, else the plain text comparison of x and y.
int compareNumberOrText(const QString& x, const QString& y);
// Whether file name a comes before b.
bool compareFaceFileNames(const QString& a, const QString& b);
// folder + each name, in picker order.
QStringList faceFilePaths(const QString& folder, QStringList names);

}  // namespace confera_chat
