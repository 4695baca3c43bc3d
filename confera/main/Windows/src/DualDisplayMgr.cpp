#include "confera_windows/DualDisplayMgr.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "confera_logic/DualDisplayRules.h"
#include "confera_shared/MainLog.h"
#include "confera_services/UIInterface.h"
#include "qtutil/NBIniDatFile.h"

namespace {
const char* const kOpenDualDisplayKey = "OpenDualDisplay";
const char* const kDualDisplaySection = "CFG";
}  // namespace

DualDisplayMgr* DualDisplayMgr::instance() {
    static DualDisplayMgr_impl manager;
    return &manager;
}

DualDisplayDlg::DualDisplayDlg() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("DualDisplayDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DualDisplayDlg::onScreenRemoved);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &DualDisplayDlg::onScreenAdded);
}

void DualDisplayDlg::onScreenRemoved(QScreen* screen) {
    QWindow* window = windowHandle();
    if (window && window->screen() == screen) {
        close();
        return;
    }
    onScreenAdded(nullptr);
}

void DualDisplayDlg::onScreenAdded(QScreen*) {
    QWindow* window = windowHandle();
    QScreen* on = window ? window->screen() : nullptr;
    if (!on || !QGuiApplication::screens().contains(on)) {
        close();
        return;
    }
    setGeometry(on->geometry());
}

void DualDisplayDlg::closeEvent(QCloseEvent* event) {
    emit s_closeing();
    QWidget::closeEvent(event);
}

DualDisplayMgr_impl::DualDisplayMgr_impl() {
    qRegisterMetaType<DualDisplayMgr::DUALDISPLAY_ITEM>("DualDisplayMgr::DUALDISPLAY_ITEM");
    UIInterface* ui = UIInterface::instance();
    if (QWidget* main = ui ? ui->mainWidget() : nullptr)
        connect(main, SIGNAL(s_AppStart2Quit()), this, SLOT(ss_AppStart2Quit()));
}

void DualDisplayMgr_impl::registerItem(int item, const QString& name) { m_items.insert(item, name); }

void DualDisplayMgr_impl::unregisterItem(int item) {
    if (item == m_current)
        stop();
    m_items.remove(item);
}

QList<int> DualDisplayMgr_impl::items() { return m_items.keys(); }

QString DualDisplayMgr_impl::itemName(int item) { return m_items.value(item); }

int DualDisplayMgr_impl::savedItem() {
    return qtutil::NBIniDatFile::instance().readInt(kOpenDualDisplayKey, 0, kDualDisplaySection);
}

bool DualDisplayMgr_impl::setDualDisplay(int item) {
    if (item == 0) {
        stop();
    } else {
        stop();
        if (!start(item))
            return false;
    }
    qtutil::NBIniDatFile::instance().writeString(kOpenDualDisplayKey, QString::number(item),
                                                 kDualDisplaySection);
    return true;
}

bool DualDisplayMgr_impl::start(int item) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() <= 1) {
        confera::mainLogWarn("can't start dualDisplay, screenCount:%d", int(screens.size()));
        return false;
    }
    if (!m_items.contains(item)) {
        confera::mainLogWarn("not find DUALDISPLAY_ITEM:%d", item);
        return false;
    }
    UIInterface* ui = UIInterface::instance();
    QWidget* main = ui ? ui->mainWidget() : nullptr;
    const int mainScreen = main ? int(screens.indexOf(main->screen())) : -1;
    QScreen* target = screens.at(confera::dualDisplayTargetScreen(mainScreen));

    auto* window = new DualDisplayDlg;
    m_window = window;
    // The window's own screen first: X screens of one display all start at (0, 0).
    window->winId();
    window->windowHandle()->setScreen(target);
    window->setGeometry(target->geometry());
    // A window that closes itself (its screen went away) ends the display.
    connect(window, &DualDisplayDlg::s_closeing, this, &DualDisplayMgr_impl::ss_DisplayDlgClosing);
    emit s_duralDisplayStart(item, window);
    window->show();
    m_current = item;
    return true;
}

void DualDisplayMgr_impl::stop() {
    if (m_current == 0)
        return;
    const int item = m_current;
    DualDisplayDlg* window = m_window;
    m_current = 0;
    m_window = nullptr;
    emit s_duralDisplayStop(item, window);
    if (window) {
        window->close();
        window->deleteLater();
    }
}

void DualDisplayMgr_impl::ss_DisplayDlgClosing() { stop(); }

void DualDisplayMgr_impl::ss_AppStart2Quit() { stop(); }
