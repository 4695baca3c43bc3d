/*
 * A dialog that paints its own shadow and lays out its own title bar, client and bottom widget.
 * The shadow lies in the margins of the root layout, and one of two holders, m_frame or
 * m_fullFrame, carries the content. The setters store their widget, and updateFrame rebuilds the
 * holder's layout, so a caller that sets several can ask for the relayout with the last one.
 * Maximizing drops the margins and fits the window to the screen; restoring brings margins and
 * geometry back.
 */
#include "ui_controls/QNoNCDialog.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "qtutil/ScreenHelpers.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/QWidgetResizeHandlerI.h"
#include "ui_controls/ShadowPieces.h"
#include "ui_controls/StyleHelpers.h"
#include "ui_controls/TitleBar.h"
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

// Names that updateFrameStyle may replace; a bar with a different name keeps it.
bool isKnownTitleBarName(const QString& name) {
    return name == QLatin1String("dlgTitleBar") || name == QLatin1String("dlgTitleBarRECT") ||
           name == QLatin1String("dlgTitleBarROUND");
}

// Closes a dialog once its window is exposed, or after a second at the latest.
class CloseWhenExposed : public QObject {
public:
    // Being a child of the dialog, this object dies with it, and timers that have it as context
    // then no longer fire.
    CloseWhenExposed(QWindow* window, QWidget* dialog) : QObject(dialog), m_dialog(dialog) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { finish(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Put off to the event loop, so the dialog does not close in the middle of handling its
        // own expose event.
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, this, [this] { finish(); });
        return false;
    }

private:
    void finish() {
        // Expose events can repeat and the timeout comes as well; the first one closes the dialog
        // and the rest do nothing.
        if (m_done)
            return;
        m_done = true;
        deleteLater();
        m_dialog->close();
    }
    QWidget* m_dialog;
    bool m_done = false;
};

}  // namespace

void QNoNCDialog::closeWhenShown() {
    QWindow* window = windowHandle();
    // A dialog that is hidden, has no native window or is already exposed has nothing to wait for.
    if (!isVisible() || !window || window->isExposed()) {
        close();
        return;
    }
    // The property marks that a watcher exists, so repeated calls while waiting do not add a
    // second one.
    if (!property("closeWhenExposed").toBool()) {
        setProperty("closeWhenExposed", true);
        new CloseWhenExposed(window, this);
    }
}

QNoNCDialog::QNoNCDialog(QWidget* parent, Qt::WindowFlags flags, int shadowType)
    : QDialog(parent, flags), m_windowFlags(flags) {
    m_shadowMargins = QMargins(frameShadowWidth, frameShadowWidth, frameShadowWidth, frameShadowWidth);
    m_rootLayout = new QVBoxLayout(this);
    m_rootLayout->setContentsMargins(m_shadowMargins);
    m_rootLayout->setSpacing(0);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("dlgFrame"));
    setTranslucentBackground(this, frameTranslucent, m_frame);
    m_fullFrame = new QWidget(this);
    m_fullFrame->setObjectName(QStringLiteral("dlgFullFrame"));
    m_rootLayout->addWidget(m_frame);
    m_rootLayout->addWidget(m_fullFrame);
    m_resizeHandler = new QWidgetResizeHandlerI(this);
    m_resizeHandler->setMovingEnabled(false);
    setResizeEnabled(false);
    // Must follow the creation of m_frame, which updateFrameStyle renames and repolishes from
    // here.
    setShadowType(shadowType);
}

QNoNCDialog::~QNoNCDialog() = default;

void QNoNCDialog::setTitleBar(QWidget* titleBar, bool relayout) {
    m_titleBar = titleBar;
    // A title set before the bar existed is shown by it too.
    if (auto* bar = qobject_cast<TitleBar*>(titleBar); bar && !windowTitle().isEmpty())
        bar->setTitleText(windowTitle());
    updateFrameStyle();
    if (relayout) {
        updateFrame();
        updateWindowFlags();
    }
}

void QNoNCDialog::setClientWidget(QWidget* client, bool relayout) {
    m_clientWidget = client;
    // A client without a title leaves the dialog's own title alone.
    if (client && !client->windowTitle().isEmpty())
        setWindowTitle(client->windowTitle());
    if (relayout)
        updateFrame();
}

void QNoNCDialog::setBottomWidget(QWidget* bottom, bool relayout) {
    m_bottomWidget = bottom;
    if (relayout)
        updateFrame();
}

void QNoNCDialog::setShadowType(int type) {
    m_shadowType = type;
    // The corner size handed to shadowPieces includes the shadow width: if that were 8, the
    // rectangular image would use 18 and the round one 12.
    if (type == ShadowRect) {
        m_shadowImage = QPixmap(QStringLiteral(":/Res/shadow_rect.png"));
        m_shadowCorner = 10 + frameShadowWidth;
    } else {
        m_shadowImage = QPixmap(QStringLiteral(":/Res/shadow_round.png"));
        m_shadowCorner = 4 + frameShadowWidth;
    }
    updateFrameStyle();
}

void QNoNCDialog::setShadowMargins(int left, int top, int right, int bottom) {
    m_shadowMargins = QMargins(left, top, right, bottom);
    m_rootLayout->setContentsMargins(m_shadowMargins);
}

void QNoNCDialog::setResizeEnabled(bool on) { m_resizeHandler->setActive(QWidgetResizeHandlerI::Any, on); }

void QNoNCDialog::setRejectAcceptEnabled(bool reject, bool accept) {
    m_rejectEnabled = reject;
    m_acceptEnabled = accept;
}

void QNoNCDialog::updateFrame() {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* holder = m_fullScreenFrame ? m_fullFrame : m_frame;
    if (m_fullScreenFrame) {
        // Full-screen content is the client alone; title bar and bottom widget are left out of
        // this layout.
        if (m_clientWidget)
            layout->addWidget(m_clientWidget);
    } else {
        if (m_titleBar)
            layout->addWidget(m_titleBar);
        if (m_clientWidget)
            layout->addWidget(m_clientWidget);
        else
            layout->addStretch(0);
        if (m_bottomWidget)
            layout->addWidget(m_bottomWidget);
    }
    // A widget accepts a new layout only once the old one is gone. Deleting a layout does not
    // delete its widgets, and setLayout makes those in the new one children of the holder.
    delete holder->layout();
    holder->setLayout(layout);
    (m_fullScreenFrame ? m_frame : m_fullFrame)->hide();
    holder->show();
}

QRect QNoNCDialog::getMaxRect() {
    QScreen* screen = this->screen();
    if (!screen)
        return QRect();
    // Full-screen content covers the task bar too, so the whole screen counts, not just the
    // available part.
    if (m_fullScreenFrame)
        return screen->geometry();
    QRect r = screen->availableGeometry();
    const qtutil::TaskbarInfo taskbar = qtutil::taskbarFromGeometry(screen->geometry(), r);
    if (taskbar.autoHide) {
        // Leaves the hidden task bar reachable with the mouse.
        switch (taskbar.edge) {
        case 0: r.setLeft(r.left() + 1); break;
        case 1: r.setTop(r.top() + 1); break;
        case 2: r.setRight(r.right() - 1); break;
        // Any edge value other than 0, 1 and 2 is treated as the bottom; a rectangle ending at row
        // 1079 then ends at 1078.
        default: r.setBottom(r.bottom() - 1); break;
        }
    }
    return r;
}

void QNoNCDialog::updateFrameStyle() {
    // A maximized window looks rectangular whatever type was set; m_shadowType is untouched, so
    // the set look can return on restore.
    const int effective = isMaximized() ? ShadowRect : m_shadowType;
    QString frameName = QStringLiteral("dlgFrameROUND_S");
    QString titleName;
    if (effective == ShadowRect) {
        frameName = QStringLiteral("dlgFrameRECT");
        titleName = QStringLiteral("dlgTitleBarRECT");
    } else if (m_titleBar) {
        frameName = QStringLiteral("dlgFrameROUND_B");
        titleName = QStringLiteral("dlgTitleBarROUND");
    }
    m_frame->setObjectName(frameName);
    // A bar that came with its own object name keeps it, and the standard title name goes to a
    // band behind it instead. In the rectangular style a bar called "myBar" gets a band named
    // dlgTitleBarRECT, while one called "dlgTitleBar" is renamed itself and needs no band.
    const bool ownName = m_titleBar && !isKnownTitleBarName(m_titleBar->objectName());
    if (m_titleBar && !titleName.isEmpty() && !ownName)
        m_titleBar->setObjectName(titleName);
    // Style sheet rules that match by object name are not applied again on a rename alone, hence
    // the repolish.
    repolishWidget(m_frame);
    if (m_titleBar)
        repolishWidget(m_titleBar);
    updateTitleBand(ownName ? titleName : QString());
}

void QNoNCDialog::updateTitleBand(const QString& name) {
    // An empty name means no band is wanted, either because the bar carries the name itself or
    // because the style has none.
    if (name.isEmpty()) {
        delete m_titleBand;
        m_titleBand = nullptr;
        return;
    }
    if (!m_titleBand) {
        m_titleBand = new QWidget(m_frame);
        // Mouse events pass through the band, which is there for its look only.
        m_titleBand->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A name is passed only when a title bar exists, so the pointer needs no check. Installing the
    // filter again does not make it run twice.
    m_titleBar->installEventFilter(this);
    if (m_titleBand->objectName() != name) {
        m_titleBand->setObjectName(name);
        repolishWidget(m_titleBand);
    }
    placeTitleBand();
}

void QNoNCDialog::placeTitleBand() {
    if (!m_titleBand || !m_titleBar)
        return;
    // Both geometries must be relative to m_frame, and stackUnder works among siblings only, so
    // the band hides until updateFrame has put the bar there.
    if (m_titleBar->parentWidget() != m_frame || m_titleBar->isHidden()) {
        m_titleBand->hide();
        return;
    }
    m_titleBand->setGeometry(m_titleBar->geometry());
    m_titleBand->stackUnder(m_titleBar);
    m_titleBand->show();
}

bool QNoNCDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleBar) {
        switch (event->type()) {
        // No layout manages the band, so it has to follow each change of the bar's place,
        // visibility or parent.
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange: placeTitleBand(); break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QNoNCDialog::updateWindowFlags() {
    auto* bar = qobject_cast<TitleBar*>(m_titleBar);
    if (!bar)
        return;
    // Starts from the constructor's flags rather than the current ones, so the hint of a button
    // that has gone does not linger.
    Qt::WindowFlags flags = m_windowFlags;
    if (bar->sysButton(TitleBar::CloseButton) && (bar->buttons() & TitleBar::CloseButton))
        flags |= Qt::WindowCloseButtonHint;
    if (bar->sysButton(TitleBar::MinimizeButton) && (bar->buttons() & TitleBar::MinimizeButton))
        flags |= Qt::WindowMinimizeButtonHint;
    if (bar->sysButton(TitleBar::MaximizeButton) && (bar->buttons() & TitleBar::MaximizeButton))
        flags |= Qt::WindowMaximizeButtonHint;
    // setWindowFlags hides a shown window; unchanged flags need no call.
    if (flags != windowFlags())
        setWindowFlags(flags);
}

void QNoNCDialog::showMaximized() {
    QWidget::showMaximized();
    // Comes after the state change, because updateFrameStyle asks isMaximized().
    updateFrameStyle();
}

void QNoNCDialog::showNormal() {
    QWidget::showNormal();
    updateFrameStyle();
}

void QNoNCDialog::accept() {
    if (m_acceptEnabled)
        QDialog::accept();
}

void QNoNCDialog::reject() {
    if (m_rejectEnabled)
        QDialog::reject();
}

bool QNoNCDialog::event(QEvent* event) {
    const bool result = QDialog::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        // With the dialog as context, the delayed repaint is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(30, this, [this] { repaint(); });
        emit s_WindowActiveChanged(true);
        break;
    case QEvent::WindowDeactivate: emit s_WindowActiveChanged(false); break;
    case QEvent::Resize: updateMargins(); break;
    default: break;
    }
    return result;
}

void QNoNCDialog::updateMargins() { setMarginsEnabled(!isMaximized()); }

void QNoNCDialog::setMarginsEnabled(bool on) {
    // Also switches the shadow painting in paintEvent: without margins there is no room for it.
    m_marginsEnabled = on;
    m_rootLayout->setContentsMargins(on ? m_shadowMargins : QMargins());
}

void QNoNCDialog::applyMaximizedGeometry(bool maximized) {
    if (maximized) {
        // Saved once and kept until the restore, so a second pass while maximized cannot overwrite
        // it with the maximized geometry.
        if (!m_normalGeometry.isValid())
            m_normalGeometry = geometry();
        const QRect r = getMaxRect();
        // The dialog's maximum size still holds: one limited to 800 pixels on an area 1920 wide
        // gets 800, placed at the top left.
        const QRect target(r.topLeft(),
                           QSize(qMin(maximumWidth(), r.width()), qMin(maximumHeight(), r.height())));
        // Through the window: QWidget::setGeometry would take the maximised state back.
        if (windowHandle())
            windowHandle()->setGeometry(target);
        else
            setGeometry(target);
    } else if (m_normalGeometry.isValid()) {
        setGeometry(m_normalGeometry);
        // Cleared so that the next maximize saves a fresh geometry.
        m_normalGeometry = QRect();
    }
}

void QNoNCDialog::paintEvent(QPaintEvent* event) {
    if (m_marginsEnabled && !m_shadowImage.isNull()) {
        QPainter painter(this);
        for (const ShadowPiece& piece :
             shadowPieces(size(), m_shadowImage.size(), m_shadowCorner, m_shadowMargins))
            painter.drawPixmap(piece.first, m_shadowImage, piece.second);
    }
    QDialog::paintEvent(event);
}

void QNoNCDialog::closeEvent(QCloseEvent* event) {
    // The title bar's close button and the system close command always close, whatever the gates.
    QDialog::reject();
    // The qualified call above skips this class's own reject() and with it m_rejectEnabled.
    event->accept();
}

void QNoNCDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    auto* bar = qobject_cast<TitleBar*>(m_titleBar);
    if (event->type() == QEvent::WindowTitleChange) {
        if (bar)
            bar->setTitleText(windowTitle());
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Minimizing and other state changes arrive here too; only a flip of the maximized state
        // may move the window.
        const bool was = change->oldState() & Qt::WindowMaximized;
        if (was != isMaximized())
            applyMaximizedGeometry(isMaximized());
        if (bar)
            bar->updateSysButtons();
    }
}

}  // namespace ui_controls
