/*
 * Sorts file names by the first two dash-separated parts of the name before its last dot, numbers
 * by value and other text as text, then puts the folder in front of each.
 */
#include "confera_chat_logic/FaceFileOrder.h"

#include <algorithm>

namespace confera_chat {

namespace {

QStringList faceNameParts(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)).split(QLatin1Char('-'));
}

bool facePartIsNumber(const QString& text) {
    if (text.isEmpty())
        return false;
    bool ok = false;
    // Digits beyond the 64-bit range fail the conversion and count as text.
    text.toLongLong(&ok, 10);
    return ok;
}

}  // namespace

int compareNumberOrText(const QString& x, const QString& y) {
    if (facePartIsNumber(x) && facePartIsNumber(y)) {
        const qlonglong difference = x.toLongLong() - y.toLongLong();
        return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
    }
    return QString::compare(x, y);
}

bool compareFaceFileNames(const QString& a, const QString& b) {
    const QStringList partsA = faceNameParts(a);
    const QStringList partsB = faceNameParts(b);
    const int first = compareNumberOrText(partsA.value(0), partsB.value(0));
    if (first != 0)
        return first < 0;
    // A name without a dash has an empty second part, which compares as text and puts "2.gif"
    // before "2-1.gif".
    return compareNumberOrText(partsA.value(1), partsB.value(1)) < 0;
}

QStringList faceFilePaths(const QString& folder, QStringList names) {
    // Names that compare equal, such as "2.gif" and "2.png", keep their incoming order.
    std::stable_sort(names.begin(), names.end(), compareFaceFileNames);
    QStringList paths;
    for (const QString& name : names)
        paths << folder + name;
    return paths;
}

}  // namespace confera_chat
