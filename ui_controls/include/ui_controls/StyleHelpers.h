// Style-sheet scaling and small helpers the meeting windows call everywhere. GUI thread only.
#pragma once

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QString>

#include "ui_controls/Namespace.h"

class QWidget;

namespace UICTL_HIDDEN ui_controls {

// Rewrites every "<number>px*SCREENSCALE" of the sheet to the number times the screen scale,
// truncated, followed by "px".
QString scaleStyleSheet(QString sheet);
QString scaleStyleSheet(QString sheet, float scale);

// Re-applies the style to a widget after an object name or property the sheet selects on changed.
void repolishWidget(QWidget* widget);

// The distance between two points, in single precision.
float dragDistance(const QPoint& from, const QPoint& to);

// The fixed brush and pens of the live layout canvas; the pen widths follow liveCanvasZoom.
QBrush whiteBrush();
QPen blackPen();
QPen redPen();

}  // namespace ui_controls
