/*
 * Keeps a single settings window alive and switches it between tab pages. showDlg builds the
 * window on first use and reuses it afterwards, because closing only hides it. Construction takes
 * the page widgets from the form, hands them to a custom tab widget and creates a page object for
 * each slot that has a built-in class or a registered maker. From then on a tab change runs
 * leavePage on the old page object and enterPage on the new one.
 */
#include "confera_windows/systemSettingDlg.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "confera_windows/HotKeySet.h"
#include "confera_windows/SettingPages.h"
#include "confera_windows/tabLiveSet.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/CTabWidget.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_sysSettingForm.h"

namespace {

systemSettingDlg* g_systemSettingDlg = nullptr;

std::array<systemSettingDlg::PageMaker, systemSettingDlg::PageCount>& settingPageMakers() {
    static std::array<systemSettingDlg::PageMaker, systemSettingDlg::PageCount> makers;
    return makers;
}

bool isSettingPage(int index) { return index >= 0 && index < systemSettingDlg::PageCount; }

}  // namespace

// Makers are consulted only while initUI runs, so registering one later does not change a dialog
// that already exists. Makers given for the live, hot-key and about slots are stored but not
// called, as initUI builds those pages itself. An out-of-range page is ignored.
void systemSettingDlg::setPageMaker(int page, PageMaker maker) {
    if (isSettingPage(page))
        settingPageMakers()[size_t(page)] = std::move(maker);
}

systemSettingDlg* systemSettingDlg::instance() { return g_systemSettingDlg; }

// Passing windowFlags() to setParent keeps the dialog a frameless top-level window; setParent with
// the parent alone would turn it into an embedded child. Reparenting also hides a widget, so
// show() has to come last.
systemSettingDlg* systemSettingDlg::showDlg(QWidget* parent, int page, int tip) {
    systemSettingDlg* dlg = g_systemSettingDlg;
    if (!dlg)
        dlg = new systemSettingDlg(parent);
    else if (dlg->parentWidget() != parent)
        dlg->setParent(parent, dlg->windowFlags());
    dlg->setCurPage(page, tip);
    dlg->show();
    return dlg;
}

systemSettingDlg::systemSettingDlg(QWidget* parent)
    : QNoNCDialog(parent, Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint) {
    g_systemSettingDlg = this;
    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    connect(m_tipTimer, &QTimer::timeout, this, &systemSettingDlg::slot_sTip);
    initUI();
    // Connected after initUI, so the tab selected there does not reach slot_tabChange.
    connectTabChange();
}

systemSettingDlg::~systemSettingDlg() {
    // The hot-key form outlives the dialog: it belongs to the process-wide HotKeySet.
    if (HotKeySet* keys = HotKeySet::existing(); keys && keys->formWidget()) {
        keys->formWidget()->hide();
        keys->formWidget()->setParent(keys);
    }
    // The page objects go before m_form because they reach its widgets through form().
    for (tabBase*& page : m_pages) {
        delete page;
        page = nullptr;
    }
    delete m_form;
    if (g_systemSettingDlg == this)
        g_systemSettingDlg = nullptr;
}

void systemSettingDlg::initUI() {
    m_form = new Ui_sysSettingForm;
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    bar->setObjectName(QStringLiteral("settingTitleBar"));
    setTitleBar(bar, true);
    auto* client = new QWidget(this);
    m_form->setupUi(client);
    setClientWidget(client, true);
    setWindowTitle(client->windowTitle());
    bar->setTitleText(client->windowTitle());
    setObjectName(QStringLiteral("systemSettingDlg"));

    // Titles are read before any page is handed over: once a page leaves tabWidCon, the later tabs
    // move down one index and tabText(i) would name the wrong page.
    QString texts[PageCount];
    for (int i = 0; i < PageCount; ++i)
        texts[i] = m_form->tabWidCon->tabText(i);
    m_tabWidget = new ui_controls::CTabWidget(this);
    for (int i = 0; i < PageCount; ++i) {
        m_tabWidget->addTab(pageWidget(i), texts[i]);
        switch (i) {
        case LivePage: m_pages[size_t(i)] = new tabLiveSet(this); break;
        case HotKeyPage: m_pages[size_t(i)] = new tabHotkey(this); break;
        case AboutPage: m_pages[size_t(i)] = new tabAbout(this); break;
        default:
            // With no maker registered the tab still appears but has no page object, which is why
            // slot_tabChange tests for null.
            if (const PageMaker& maker = settingPageMakers()[size_t(i)])
                m_pages[size_t(i)] = maker(this);
            break;
        }
    }
    m_form->tabWidCon->hide();
    m_form->verticalLayout->insertWidget(0, m_tabWidget);

    CMemberMgr* members = getMemberInstance();
    // Decided once per dialog: a change of host while the dialog exists does not bring the live
    // tab back or hide it. A missing member manager counts as not being host.
    m_liveHidden = !members || !members->isHost();
    if (m_liveHidden) {
        if (QWidget* tab = m_tabWidget->tabButton(LivePage))
            tab->hide();
        m_tabWidget->setCurrentIndex(CameraPage);
    } else {
        m_tabWidget->setCurrentIndex(LivePage);
    }

    HotKeySet* keys = HotKeySet::instance(nullptr);
    m_form->layout_hotkey->addWidget(keys->formWidget());
    // The destructor of an earlier dialog hides this shared form explicitly, so adding it to the
    // layout would not make it visible again.
    keys->formWidget()->show();

    const float scale = qtutil::getScreenScale();
    // The products are cut to whole pixels: a scale of 1.25 gives 747 by 607, from 747.5 and
    // 607.5.
    setFixedSize(int(598 * scale), int(486 * scale));
}

void systemSettingDlg::connectTabChange() {
    connect(m_tabWidget, &ui_controls::CTabWidget::currentChanged, this, &systemSettingDlg::slot_tabChange);
}

QWidget* systemSettingDlg::pageWidget(int page) const {
    switch (page) {
    case LivePage: return m_form->tabLiveSet;
    case CameraPage: return m_form->tabCamera;
    case AudioPage: return m_form->tabMic;
    case HotKeyPage: return m_form->tabHotKey;
    case AboutPage: return m_form->tabAbout;
    default: return nullptr;
    }
}

tabBase* systemSettingDlg::page(int page) const {
    return isSettingPage(page) ? m_pages[size_t(page)] : nullptr;
}

void systemSettingDlg::setCurPage(int page, int tip) {
    // A caller may still ask for the live page while its tab is hidden; it gets the camera page
    // instead.
    if (page == LivePage && m_liveHidden)
        page = CameraPage;
    m_tabWidget->setCurrentIndex(page);
    m_tipRequest = tip;
    // showDlg calls this before show(), so the 200 ms delay lets the window appear before the tip
    // is placed on it. Other tip values are only remembered and leave a running timer alone.
    if (tip == 1)
        m_tipTimer->start(200);
}

bool systemSettingDlg::tipPending() const { return m_tipTimer->isActive(); }

void systemSettingDlg::slot_sTip() {
    QWidget* audio = pageWidget(AudioPage);
    auto* box = audio->findChild<QWidget*>(QStringLiteral("groupBox_2"));
    ui_controls::CToolTip::showWidgetTip(this, box ? box : audio, tr("You can select device here."));
}

void systemSettingDlg::slot_tabChange(int index) {
    // m_currentPage still holds the page being left here, so leavePage must run before it is
    // overwritten.
    if (isSettingPage(m_currentPage) && m_pages[size_t(m_currentPage)])
        m_pages[size_t(m_currentPage)]->leavePage();
    m_currentPage = index;
    if (isSettingPage(index) && m_pages[size_t(index)])
        m_pages[size_t(index)]->enterPage();
}

void systemSettingDlg::closeEvent(QCloseEvent* event) {
    // An accepted close would go on to the default handling; ignoring it and hiding keeps the page
    // objects and their state for the next showDlg.
    event->ignore();
    hide();
}
