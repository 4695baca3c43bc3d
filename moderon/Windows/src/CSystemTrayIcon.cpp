#include "moderon_windows/CSystemTrayIcon.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>

#include "confera_shared/CProductInfo.h"
#include "moderon_logic/CApp.h"
#include "moderon_logic/WatchRules.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/ScreenHelpers.h"

namespace moderon {

namespace {

QIcon trayEntryIcon(const char* normal, const char* hover) {
    QIcon icon(QString::fromLatin1(normal));
    icon.addFile(QString::fromLatin1(hover), QSize(), QIcon::Active);
    return icon;
}

}  // namespace

namespace {

std::function<bool()> g_trayAvailabilityCheck;

}  // namespace

bool CSystemTrayIcon::available() {
    return g_trayAvailabilityCheck ? g_trayAvailabilityCheck() : QSystemTrayIcon::isSystemTrayAvailable();
}

void CSystemTrayIcon::setAvailabilityCheck(std::function<bool()> check) {
    g_trayAvailabilityCheck = std::move(check);
}

CSystemTrayIcon* CSystemTrayIcon::instance() {
    static CSystemTrayIcon tray;
    return &tray;
}

void CSystemTrayIcon::releaseWidgets() {
    CSystemTrayIcon* tray = instance();
    if (tray->m_trayIcon)
        tray->m_trayIcon->hide();
    delete tray->m_trayIcon;
    delete tray->m_menu;
    tray->m_trayIcon = nullptr;
    tray->m_menu = nullptr;
    tray->m_restoreButton = nullptr;
    tray->m_buttons.clear();
}

CSystemTrayIcon::CSystemTrayIcon() {
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    const QIcon product = windowServices().productIcon();
    m_restoreButton = addEntry(tr("show manager client"), product);
    m_restoreAction = qobject_cast<QWidgetAction*>(m_menu->actions().constLast());
    QToolButton* setting = addEntry(
        tr("Net &Set"), trayEntryIcon(":/Res/action_userchange.png", ":/Res/action_userchange_selected.png"));
    QToolButton* change = addEntry(
        tr("&Change user"), trayEntryIcon(":/Res/action_setting.png", ":/Res/action_setting_selected.png"));
    m_menu->addSeparator();
    QToolButton* exit =
        addEntry(tr("&Exit"), trayEntryIcon(":/Res/action_exit.png", ":/Res/action_exit_selected.png"));
    connect(m_restoreButton, &QToolButton::clicked, this, &CSystemTrayIcon::slot_restoreAction_triggered);
    connect(setting, &QToolButton::clicked, this, &CSystemTrayIcon::s_showSetting);
    connect(change, &QToolButton::clicked, this, &CSystemTrayIcon::s_changeUser);
    connect(exit, &QToolButton::clicked, this, &CSystemTrayIcon::s_exitApp);
    connect(m_menu, &QMenu::aboutToShow, this, &CSystemTrayIcon::slot_trayMenuAboutToShow);

    m_trayIcon = new QSystemTrayIcon(product);
    m_trayIcon->setToolTip(CApp::instance() ? CApp::instance()->productName()
                                            : confera::CProductInfo::instance().productName());
    m_trayIcon->setContextMenu(m_menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &CSystemTrayIcon::iconActivated);
    // Widgets must go while the application object still exists.
    qAddPostRoutine(&CSystemTrayIcon::releaseWidgets);
}

CSystemTrayIcon::~CSystemTrayIcon() {
    if (m_trayIcon)
        m_trayIcon->hide();
}

QToolButton* CSystemTrayIcon::addEntry(const QString& text, const QIcon& icon) {
    auto* action = new QWidgetAction(m_menu);
    auto* button = new QToolButton();
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(24, 24));
    button->setIcon(icon);
    button->setText(text);
    action->setDefaultWidget(button);
    m_menu->addAction(action);
    m_buttons.append(button);
    return button;
}

QToolButton* CSystemTrayIcon::entryButton(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void CSystemTrayIcon::setVisible(bool visible) {
    if (m_trayIcon)
        m_trayIcon->setVisible(visible);
}

bool CSystemTrayIcon::isVisible() const { return m_trayIcon && m_trayIcon->isVisible(); }

bool CSystemTrayIcon::mainWindowShown() const { return m_mainWindow && m_mainWindow->isVisible(); }

void CSystemTrayIcon::iconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        emit s_showNormal();
}

void CSystemTrayIcon::slot_restoreAction_triggered() {
    if (mainWindowShown())
        emit s_hide();
    else
        emit s_showNormal();
}

void CSystemTrayIcon::slot_trayMenuAboutToShow() {
    m_restoreButton->setText(mainWindowShown() ? tr("hide manager client") : tr("show manager client"));
}

void CSystemTrayIcon::setStatusIcon(int status, int extraStatus, const QPixmap& badge) {
    if (!m_trayIcon)
        return;
    const QIcon product = windowServices().productIcon();
    switch (trayPicture(status, extraStatus)) {
    case TrayPicture::Greyed: m_trayIcon->setIcon(QIcon(product.pixmap(24, QIcon::Disabled))); break;
    case TrayPicture::Badged: {
        const int side = static_cast<int>(32 * qtutil::getScreenScale());
        QPixmap picture = product.pixmap(side, side);
        if (picture.isNull()) {
            picture = QPixmap(side, side);
            picture.fill(Qt::transparent);
        }
        QPainter painter(&picture);
        painter.drawPixmap(QRect(picture.width() - 22, picture.height() - 22, 22, 22), badge);
        painter.end();
        m_trayIcon->setIcon(QIcon(picture));
        break;
    }
    case TrayPicture::Plain: m_trayIcon->setIcon(product); break;
    }
}

}  // namespace moderon
