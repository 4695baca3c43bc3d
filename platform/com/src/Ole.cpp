#include "com/Ole.h"

#include <cmath>

namespace {
constexpr GUID OleIid(DWORD n) {
    return GUID{n, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}
}  // namespace

const IID IID_IOleObject = OleIid(0x00000112);
const IID IID_IViewObject = OleIid(0x0000010D);
const IID IID_IOleClientSite = OleIid(0x00000118);
const IID IID_IAdviseSink = OleIid(0x0000010F);

LONG PixelsToHimetric(int px, int dpi) {
    if (dpi <= 0)
        return 0;
    return LONG(std::lround(double(px) * 2540.0 / dpi));
}

int HimetricToPixels(LONG himetric, int dpi) {
    if (dpi <= 0)
        return 0;
    return int(std::lround(double(himetric) * dpi / 2540.0));
}
