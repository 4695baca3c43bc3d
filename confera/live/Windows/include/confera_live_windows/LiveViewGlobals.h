// What the live layout canvas shares with its items: the default item width, a third of the
// output width (400 until a canvas applies a resolution). The canvas's zoom is the kit's
// ui_controls::liveCanvasZoom. GUI thread.
#pragma once

extern float liveItemSide;
