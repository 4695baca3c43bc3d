#include "ui_controls/KitSettings.h"

namespace UICTL_HIDDEN ui_controls {

bool frameTranslucent = true;
int frameShadowWidth = 8;
int titleBarHeight = 40;
float liveCanvasZoom = 1.0f;
QIcon productIcon;
QString productName;

}  // namespace ui_controls
