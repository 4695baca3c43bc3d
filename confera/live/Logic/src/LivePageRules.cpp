/*
 * Sizes the meeting pages and places pictures on them, using arithmetic on the given sizes alone.
 */
#include "confera_live_logic/LivePageRules.h"

namespace confera {

QSize centralPageFixedSize(int desktopWidth, int controlBarHeight) {
    const int width = desktopWidth * 3 / 5;
    // A desktop 1920 wide gives 1152, and 648 plus the bar for the height.
    return QSize(width, int(width / 1.7777777777777777 + controlBarHeight));
}

bool centralBackgroundStale(bool cacheNull, const QSize& cacheSize, const QSize& pageSize) {
    return cacheNull || cacheSize != pageSize;
}

QRect watchPictureRect(const QSize& page, const QSize& picture, int mode) {
    if (picture.isEmpty())
        return QRect(0, 0, 0, 0);
    int w = picture.width();
    int h = picture.height();
    if (mode == kWatchFitMode || w > page.width() || h > page.height()) {
        w = page.width();
        // Multiplying before dividing keeps the integer ratio. A 2000x1000 picture on a 1000x1000
        // page becomes 1000x500 at 0,250.
        h = page.width() * picture.height() / picture.width();
        if (page.height() < h) {
            h = page.height();
            w = picture.width() * page.height() / picture.height();
        }
    }
    return QRect((page.width() - w) / 2, (page.height() - h) / 2, w, h);
}

}  // namespace confera
