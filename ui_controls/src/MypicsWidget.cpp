#include "ui_controls/MypicsWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "KitLog.h"
#include "PictureFiles.h"
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

MypicsWidget* g_current = nullptr;

constexpr int kMinSide = 186;
constexpr int kBorder = 14;
constexpr int kMaxZoom = 300;
constexpr int kMinZoom = 10;

// The zoom (a multiple of 10) that fits an image side into 80 % of the screen side.
int fitZoom(int screenSide, int imageSide) {
    if (screenSide * 0.8 < imageSide)
        return int(screenSide * 0.8 * 10 / imageSide) * 10;
    return 100;
}

}  // namespace

void MypicsWidget::showPicture(const QString& path, QWidget* parent) {
    if (g_current) {
        g_current->closeViewer();
        g_current = nullptr;
    }
    auto* viewer = new MypicsWidget(path, parent);
    g_current = viewer;
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen->geometry();
    viewer->move(s.left() + (s.width() - viewer->width()) / 2, s.top() + (s.height() - viewer->height()) / 2);
    viewer->show();
}

MypicsWidget* MypicsWidget::current() { return g_current; }

MypicsWidget::MypicsWidget(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_path(path) {
    hide();
    g_current = this;
    setTranslucentBackground(this);
    setAttribute(Qt::WA_QuitOnClose);
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &MypicsWidget::customContextMenuRequestedSlot);
    if (!m_image.load(path)) {
        imLogWarn("Open picture %s fail.", path.toLocal8Bit().constData());
        m_image.load(QStringLiteral(":/Res/DefaultIcon.png"));
    }
    m_closeImage.load(QStringLiteral(":/Res/notice_close.png"));
    fitToScreen();
    connect(&m_countDown, &QTimer::timeout, this, &MypicsWidget::OnCoutDown);
}

MypicsWidget::~MypicsWidget() {
    if (g_current == this)
        g_current = nullptr;
}

void MypicsWidget::fitToScreen() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = s->size();
    const QSize imageSize = m_image.size();
    if (imageSize.isEmpty()) {
        setZoom(100, false);
        return;
    }
    const int vertical = fitZoom(screenSize.height(), imageSize.height());
    const int horizontal = fitZoom(screenSize.width(), imageSize.width());
    setZoom(qMin(vertical, horizontal), vertical < 100 || horizontal < 100);
}

void MypicsWidget::setZoom(int percent, bool showZoom) {
    m_zoom = percent;
    m_showZoom = showZoom;
    m_scaledSize = QSize(percent * m_image.width() / 100, percent * m_image.height() / 100);
    resize(qMax(m_scaledSize.width(), kMinSide) + kBorder, qMax(m_scaledSize.height(), kMinSide) + kBorder);
    if (showZoom)
        m_countDown.start(2000);
    update();
}

void MypicsWidget::OnCoutDown() {
    m_showZoom = false;
    m_countDown.stop();
    update();
}

void MypicsWidget::OriginalSize() { setZoom(100, true); }

void MypicsWidget::CopyImage() { QApplication::clipboard()->setImage(m_image); }

void MypicsWidget::saveImageAs() { savePictureAs(m_path, this, "MypicsWidget"); }

void MypicsWidget::closeViewer() {
    close();
    if (g_current == this)
        g_current = nullptr;
}

QRect MypicsWidget::closeArea() const { return m_closeImage.rect().translated(width() - 21, 0); }

void MypicsWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QRect area(1, 13, w - kBorder, h - kBorder);
    painter.fillRect(area, QColor(65, 65, 65));
    const QRect outline(area.left() - 1, area.top() - 1, area.width() + 1, area.height() + 1);
    painter.drawRect(outline);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((area.width() - m_scaledSize.width()) / 2 + 1,
                                   (area.height() - m_scaledSize.height()) / 2 + 13),
                            m_scaledSize),
                      m_image);
    painter.drawPixmap(w - 24, 0, m_closeImage);
    if (m_showZoom) {
        QRect box(0, 0, 100, 40);
        box.moveCenter(outline.center());
        painter.setPen(Qt::white);
        painter.setBrush(QColor(65, 65, 65, 130));
        painter.drawRoundedRect(box, 3, 3);
        QFont font = painter.font();
        font.setPixelSize(20);
        font.setWeight(87);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("%1%").arg(m_zoom));
    }
}

void MypicsWidget::enterEvent(QEvent*) { setCursor(Qt::SizeAllCursor); }

void MypicsWidget::leaveEvent(QEvent*) { m_pressed = false; }

void MypicsWidget::mouseMoveEvent(QMouseEvent* event) {
    setCursor(closeArea().contains(event->pos()) ? Qt::ArrowCursor : Qt::SizeAllCursor);
    if (!m_pressed)
        return;
    if (m_dragOffset.isNull())
        m_dragOffset = event->globalPos() - pos();
    move(event->globalPos() - m_dragOffset);
}

void MypicsWidget::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    m_dragOffset = QPoint();
    m_pressPos = event->pos();
    if (closeArea().contains(event->pos())) {
        m_pressed = false;
        closeViewer();
    }
}

void MypicsWidget::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = false;
    m_dragOffset = QPoint();
    if (event->button() == Qt::LeftButton && event->pos() == m_pressPos)
        closeViewer();
}

void MypicsWidget::mouseDoubleClickEvent(QMouseEvent*) { closeViewer(); }

void MypicsWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint delta = event->angleDelta();
    if (delta.y() == 0)
        return;
    const int degrees = delta.y() / 8;
    const int steps = qAbs(degrees / 15);
    if (degrees > 0 && m_zoom < kMaxZoom)
        setZoom(m_zoom + 10 * steps, true);
    else if (degrees < 0 && m_zoom > kMinZoom)
        setZoom(qMax(kMinZoom, m_zoom - 10 * steps), true);  // several notches never reach 0
}

void MypicsWidget::customContextMenuRequestedSlot(const QPoint& pos) {
    auto* menu = new QMenu(this);
    setTranslucentBackground(menu);
    QAction* copy = menu->addAction(tr("Copy"), this, &MypicsWidget::CopyImage);
    QAction* original = menu->addAction(tr("Original size"), this, &MypicsWidget::OriginalSize);
    QAction* save = menu->addAction(tr("Save picture as"), this, &MypicsWidget::saveImageAs);
    menu->addSeparator();
    QAction* closeAction = menu->addAction(tr("Close"), this, &QWidget::close);
    menu->exec(mapToGlobal(pos));
    delete copy;
    delete original;
    delete save;
    delete closeAction;
    menu->deleteLater();
}

}  // namespace ui_controls
