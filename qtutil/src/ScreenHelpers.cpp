/*
 * Works out where the taskbar lies by comparing the primary screen's full area with its available
 * area, and holds one scale factor for the process. The scale stays 1.0 until initScreenScale runs
 * with enable set and a QGuiApplication that has a screen.
 */
#include "qtutil/ScreenHelpers.h"

#include <atomic>

#include <QGuiApplication>
#include <QScreen>

namespace QTUTIL_HIDDEN qtutil {

namespace {

std::atomic<float> g_scale{1.0f};

}  // namespace

TaskbarInfo taskbarFromGeometry(const QRect& screen, const QRect& available) {
    const int left = available.left() - screen.left();
    const int top = available.top() - screen.top();
    // QRect's right and bottom are inclusive on both sides, so the differences are exact widths: a
    // 1080 high screen with 1040 available gives 1079 - 1039 = 40.
    const int right = screen.right() - available.right();
    const int bottom = screen.bottom() - available.bottom();
    TaskbarInfo info;
    // No side is reserved, so the bar is reported as hidden at the bottom, with a rectangle of no
    // height just below the screen.
    if (left <= 0 && top <= 0 && right <= 0 && bottom <= 0) {
        info.edge = 3;
        info.rect = QRect(screen.left(), screen.bottom() + 1, screen.width(), 0);
        info.autoHide = true;
        return info;
    }
    // The widest gap wins; on a tie the order is bottom, top, left, right.
    if (bottom >= top && bottom >= left && bottom >= right) {
        info.edge = 3;
        info.rect = QRect(screen.left(), available.bottom() + 1, screen.width(), bottom);
    } else if (top >= left && top >= right) {
        info.edge = 1;
        info.rect = QRect(screen.left(), screen.top(), screen.width(), top);
    } else if (left >= right) {
        info.edge = 0;
        info.rect = QRect(screen.left(), screen.top(), left, screen.height());
    } else {
        info.edge = 2;
        info.rect = QRect(available.right() + 1, screen.top(), right, screen.height());
    }
    return info;
}

TaskbarInfo getTaskbarInfo() {
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    if (!screen)
        return TaskbarInfo{};
    return taskbarFromGeometry(screen->geometry(), screen->availableGeometry());
}

void initScreenScale(bool enable) {
    if (!enable)
        return;
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    // 96 dots per inch count as scale 1, so 144 gives 1.5.
    if (screen)
        g_scale.store(float(screen->logicalDotsPerInchX()) / 96.0f);
}

float getScreenScale() { return g_scale.load(); }

}  // namespace qtutil
