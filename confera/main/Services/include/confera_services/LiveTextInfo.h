// A caption of the live layout: its text, font and colour. The caption button of the main window,
// the caption editor and the caption item of the canvas pass it around by value.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

struct LiveTextInfo {
    QString text;
    QFont font;
    QColor color{255, 83, 83, 255};

    bool operator==(const LiveTextInfo& other) const {
        return text == other.text && font == other.font && color == other.color;
    }
    bool operator!=(const LiveTextInfo& other) const { return !(*this == other); }
};
