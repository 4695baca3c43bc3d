/*
 * Keeps a red ring around a window of any process by copying that window's rectangle, enlarged,
 * and restacking itself each time updatePos runs. The mask is cut anew on every resize, so the
 * ring stays 2 px wide at any size.
 */
#include "confera_share_windows/CShareWindowDlg.h"

#include <QPainter>
#include <QRegion>

#include "win/TopWindows.h"

namespace {

constexpr int kShareOutlineWidth = 2;

}  // namespace

CShareWindowDlg::CShareWindowDlg(quint32 trackedWindow)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput),
      m_trackedWindow(trackedWindow) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("NBMT_SHARE_INDICATOR_WND"));
    updatePos();
}

quint32 CShareWindowDlg::trackedWindow() const { return m_trackedWindow; }

void CShareWindowDlg::updatePos() {
    if (IsTopWindowMinimized(m_trackedWindow) || !IsTopWindowVisible(m_trackedWindow)) {
        hide();
        return;
    }
    RECT r{};
    // The window can vanish between the checks above and this call.
    if (!GetTopWindowRect(m_trackedWindow, &r)) {
        hide();
        return;
    }
    // A window from (100, 50) to (500, 350) gets an outline at (98, 48) of 404 x 304.
    setGeometry(int(r.left) - kShareOutlineWidth, int(r.top) - kShareOutlineWidth,
                int(r.right - r.left) + 2 * kShareOutlineWidth,
                int(r.bottom - r.top) + 2 * kShareOutlineWidth);
    show();
    // Follows show, which may change the stacking order.
    RestackTopWindowBelow(quint32(winId()), m_trackedWindow);
}

void CShareWindowDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QRect outer = rect();
    const QRect inner =
        outer.adjusted(kShareOutlineWidth, kShareOutlineWidth, -kShareOutlineWidth, -kShareOutlineWidth);
    setMask(QRegion(outer).subtracted(QRegion(inner)));
}

void CShareWindowDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::red);
}
