// Where the management client's main dialog opens, and how its place is stored. Plain functions.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace moderon {

// The place of a dialog of width dialogWidth on a screen of the given size. remembered (not null)
// wins unchanged; otherwise stored is "x,y" (CFG/mgrDlgPos): without two parts the top-right corner
// 50 pixels in from the right and the top; an x off the screen falls back to that corner's x, a y
// off the screen (or 0 and above it) to 50.
QPoint restoredDialogPos(const QPoint& remembered, const QString& stored, const QSize& screen,
                         int dialogWidth);

// "x,y" as CFG/mgrDlgPos stores it.
QString dialogPosText(const QPoint& pos);

}  // namespace moderon
