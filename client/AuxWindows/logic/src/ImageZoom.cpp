#include "AuxWindowsLogic/ImageZoom.h"

#include <algorithm>
#include <utility>

stZoomResult ComputeZoom(const stZoomInput& in) {
    stZoomResult r;
    double f = in.factor;
    int w = static_cast<int>(in.imageWidth * f);
    int h = static_cast<int>(in.imageHeight * f);
    if (in.rotation == 90 || in.rotation == 270)
        std::swap(w, h);
    if (f != 1) {
        int w0 = w;
        // a step works on the size shown
        w = static_cast<int>(in.shownWidth * f);
        h = static_cast<int>(in.shownHeight * f);
        // zooming out ends at about 5 % of the picture's own width
        if (f < 1 && w0 > 0 && w * 100 / w0 < 5)
            return r;
    }
    r.originSizeEnabled = f != 1;
    if (f == 1 && in.limitWidth > 0 && in.limitHeight > 0 && (w > in.limitWidth || h > in.limitHeight)) {
        double scale =
            std::min(static_cast<double>(in.limitWidth) / w, static_cast<double>(in.limitHeight) / h);
        w = static_cast<int>(w * scale);
        h = static_cast<int>(h * scale);
    }
    r.apply = true;
    r.width = w;
    r.height = h;
    return r;
}
