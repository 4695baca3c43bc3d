/*
 * Start waits on a timer, copies the desktop into a pixmap and covers the screens with a window
 * that paints that copy dimmed. Mouse events turn a drag into m_selection, and PlaceTools moves
 * the size label and the buttons after it. Finish cuts the region out of the copy for the
 * clipboard. Finish, Cancel and a failed grab meet in End, which reports once and leaves the
 * deletion to the event loop. g_starting and then g_running keep a second capture out until the
 * window is destroyed.
 */
#include "screenshot/ScrnCapWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// Becomes null by itself when the window is destroyed.
QPointer<CScrnCapWnd> g_running;
bool g_starting = false;  // between Start and the grab after its delay

// The pixels a drag from a to b covers: b's own row and column not among them.
QRect Span(QPoint a, QPoint b) {
    // QRect's two-corner constructor would count both corners: (170, 130) to (230, 170) is 60 x 40
    // here, 61 x 41 there. The minimum and the absolute difference let the drag go in any
    // direction.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
}

QRect DesktopGeometry() {
    QRect all;
    // A screen left of the primary one makes the left edge negative: 1280 x 1024 at (-1280, 0)
    // beside 1920 x 1080 at (0, 0) gives 3200 x 1080 at (-1280, 0).
    for (QScreen* screen : QGuiApplication::screens())
        all = all.united(screen->geometry());
    return all;
}

}  // namespace

bool CScrnCapWnd::Start(std::function<void(bool taken)> done, int delayMs) {
    if (g_running || g_starting || !QGuiApplication::primaryScreen())
        return false;
    g_starting = true;
    // Even without a delay the grab waits for the event loop, so done is never called from inside
    // Start.
    QTimer::singleShot(delayMs > 0 ? delayMs : 0, [done = std::move(done)]() mutable {
        g_starting = false;
        auto* wnd = new CScrnCapWnd(std::move(done));
        if (!wnd->Grab()) {
            // g_running is not set yet, so done may start another capture at once.
            wnd->End(false);
            return;
        }
        g_running = wnd;
        wnd->show();
        wnd->raise();
        wnd->activateWindow();
        // Escape reaches the capture even where no window manager gives it the focus.
        wnd->grabKeyboard();
    });
    return true;
}

CScrnCapWnd* CScrnCapWnd::Running() { return g_running.data(); }

CScrnCapWnd::CScrnCapWnd(std::function<void(bool)> done)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint),
      m_done(std::move(done)) {
    // close() destroys the window without passing through End; the destructor then reports false.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("ScrnCapWnd");
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);

    m_size = new QLabel(this);
    m_size->setStyleSheet("QLabel{background:rgba(0,0,0,160);color:white;padding:2px 6px;}");
    m_size->hide();
    m_tools = new QWidget(this);
    m_tools->setObjectName("ScrnCapTools");
    m_tools->setStyleSheet(
        "#ScrnCapTools{background:#FFFFFF;border:1px solid #A0A0A0;}"
        "QPushButton{border:none;padding:4px 12px;color:#333333;}"
        "QPushButton:hover{background:#E6F0FA;}");
    auto* row = new QHBoxLayout(m_tools);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    auto* cancel = new QPushButton("取消", m_tools);
    cancel->setObjectName("ScrnCapCancel");
    auto* finish = new QPushButton("完成", m_tools);
    finish->setObjectName("ScrnCapFinish");
    row->addWidget(cancel);
    row->addWidget(finish);
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(finish, &QPushButton::clicked, this, [this] { Finish(); });
    m_tools->adjustSize();
    m_tools->hide();
}

CScrnCapWnd::~CScrnCapWnd() {
    // a window closed from outside still tells its caller
    if (!m_ended && m_done)
        m_done(false);
}

bool CScrnCapWnd::Grab() {
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect desktop = DesktopGeometry();
    if (!primary || desktop.isEmpty())
        return false;
    // X11: window 0 is the root window, which spans every screen.
    m_desktop = primary->grabWindow(0, desktop.x(), desktop.y(), desktop.width(), desktop.height());
    if (m_desktop.isNull())
        return false;
    // The window's (0, 0) now matches the copy's top-left pixel, so a selection maps to the copy
    // by scaling alone.
    setGeometry(desktop);
    return true;
}

bool CScrnCapWnd::Finish() {
    if (m_ended || m_selection.isEmpty())
        return false;
    const qreal ratio = m_desktop.devicePixelRatio();
    // The selection is in window units, the copy in device pixels: at ratio 2, 30 x 40 at (10, 20)
    // becomes 60 x 80 at (20, 40).
    const QRect device(qRound(m_selection.x() * ratio), qRound(m_selection.y() * ratio),
                       qRound(m_selection.width() * ratio), qRound(m_selection.height() * ratio));
    const QImage picture = m_desktop.copy(device).toImage();
    if (picture.isNull())
        return false;
    QApplication::clipboard()->setImage(picture);
    End(true);
    return true;
}

void CScrnCapWnd::Cancel() { End(false); }

void CScrnCapWnd::End(bool taken) {
    if (m_ended)
        return;
    m_ended = true;
    releaseKeyboard();
    hide();
    // done is taken out and called last, with the window hidden and marked as ended, so a call
    // from it to Cancel or Finish does nothing.
    std::function<void(bool)> done = std::move(m_done);
    m_done = nullptr;
    // Deletion is deferred because End can run inside the window's own key, mouse or button
    // handling. Until it happens, Running() still gives a window that was shown, and Start
    // refuses.
    deleteLater();
    if (done)
        done(taken);
}

void CScrnCapWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), m_desktop);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
    if (m_selection.isEmpty())
        return;
    const qreal ratio = m_desktop.devicePixelRatio();
    p.drawPixmap(m_selection, m_desktop,
                 QRectF(m_selection.x() * ratio, m_selection.y() * ratio, m_selection.width() * ratio,
                        m_selection.height() * ratio));
    p.setPen(QPen(QColor(0x1E, 0x9E, 0x8A), 1));
    // A 1-pixel outline reaches one pixel past the rectangle's right and bottom, so the rectangle
    // is shrunk to keep the frame inside the region.
    p.drawRect(m_selection.adjusted(0, 0, -1, -1));
}

void CScrnCapWnd::PlaceTools() {
    if (m_selection.isEmpty()) {
        m_size->hide();
        m_tools->hide();
        return;
    }
    m_size->setText(QString("%1 × %2").arg(m_selection.width()).arg(m_selection.height()));
    m_size->adjustSize();
    QPoint at = m_selection.topLeft() - QPoint(0, m_size->height() + 2);
    if (at.y() < 0)
        at.setY(m_selection.top() + 2);
    m_size->move(at);
    m_size->show();
    if (m_dragging) {
        m_tools->hide();
        return;
    }
    // below the region's right edge, or above it, or inside it when neither fits
    QPoint tools(m_selection.right() - m_tools->width() + 1, m_selection.bottom() + 4);
    // In a window 1080 high with a bar 30 high, a region from y 10 to 1070 has no room below (1074
    // + 30) or above (10 - 34), so the bar goes inside at 1036.
    if (tools.y() + m_tools->height() > height())
        tools.setY(m_selection.top() - m_tools->height() - 4);
    if (tools.y() < 0)
        tools.setY(m_selection.bottom() - m_tools->height() - 4);
    tools.setX(std::max(0, std::min(tools.x(), width() - m_tools->width())));
    m_tools->move(tools);
    m_tools->show();
    m_tools->raise();
}

void CScrnCapWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (m_selection.isEmpty()) {
            Cancel();
        } else {
            m_selection = QRect();
            PlaceTools();
            update();
        }
        return;
    }
    // a press in the region keeps it: a double-click there takes it
    if (event->button() != Qt::LeftButton || m_selection.contains(event->pos()))
        return;
    m_dragging = true;
    m_anchor = event->pos();
    m_selection = QRect();
    PlaceTools();
    update();
}

void CScrnCapWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    m_selection = Span(m_anchor, event->pos()).intersected(rect());
    PlaceTools();
    update();
}

void CScrnCapWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    m_selection = Span(m_anchor, event->pos()).intersected(rect());
    // A click or a sliver counts as no region: (50, 50) to (51, 80) is 1 x 30 and is dropped.
    if (m_selection.width() < 2 || m_selection.height() < 2)
        m_selection = QRect();
    PlaceTools();
    update();
}

void CScrnCapWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_selection.contains(event->pos()))
        Finish();
}

void CScrnCapWnd::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: Cancel(); return;
    // With no region Finish does nothing and the capture stays open.
    case Qt::Key_Return:
    case Qt::Key_Enter: Finish(); return;
    default: QWidget::keyPressEvent(event);
    }
}
