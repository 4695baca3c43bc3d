// The image viewer's sizes: zooming the picture and stepping through the list.
#pragma once

struct stZoomInput {
    int imageWidth = 0;  // the picture file's own size
    int imageHeight = 0;
    double factor = 1;   // 1: fit; 1.2 one wheel step in; 1 / 1.2 one step out
    int rotation = 0;    // 0, 90, 180, 270
    int shownWidth = 0;  // the picture control's current size (for steps)
    int shownHeight = 0;
    int limitWidth = 0;  // the screen's full-screen client size less 10 pixels each
    int limitHeight = 0;
};

struct stZoomResult {
    bool apply = false;  // false: the picture stays as it is
    int width = 0;
    int height = 0;
    bool originSizeEnabled = false;
};

stZoomResult ComputeZoom(const stZoomInput& in);

// Step buttons and side areas: shown only when there is somewhere to step.
inline bool CanStepBack(int current, int count) { return count > 1 && current > 0; }
inline bool CanStepForward(int current, int count) { return count > 1 && current + 1 < count; }
