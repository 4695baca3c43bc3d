// Translucent top-level windows (frames with shadows, balloons, rounded menus and tips). An X
// screen without a compositing manager shows the see-through pixels of such a window black; there
// the window is cut to the pixels it paints opaque (its shadow and the corners around a rounded
// frame fall away), and it stays whole while a compositing manager runs. GUI thread only.
#pragma once

#include "ui_controls/Namespace.h"

class QWidget;

namespace UICTL_HIDDEN ui_controls {

// Sets Qt::WA_TranslucentBackground on the window and keeps its shape as above: the pixels the
// window paints opaque, or, with a shape widget (a frame inside the window), that widget's
// rectangle less the corners its own rounded background leaves clear.
void setTranslucentBackground(QWidget* window, bool on = true, QWidget* shape = nullptr);

// Whether the screen shows translucent pixels as such (always, off X11).
bool screenShowsTranslucency();

}  // namespace ui_controls
