// The kit's process-wide frame settings. The plug-in's shell sets them once on the GUI thread at
// start-up, before the first frameless dialog or title bar is built; the kit only reads them.
#pragma once

#include <QIcon>
#include <QString>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

// Whether frameless dialogs get a translucent background (true at start).
extern bool frameTranslucent;
// Width in pixels of the shadow band around a frameless dialog's visible frame (8 at start).
extern int frameShadowWidth;
// Fixed height in pixels of every title bar (40 at start).
extern int titleBarHeight;

// The zoom factor of the live layout canvas (1.0 at start); the canvas sets it when it lays itself
// out, and the canvas pens of StyleHelpers.h divide their widths by it.
extern float liveCanvasZoom;

// The product's icon and name in the help bubbles' title row (empty at start); the shell sets them
// from its product information.
extern QIcon productIcon;
extern QString productName;

}  // namespace ui_controls
