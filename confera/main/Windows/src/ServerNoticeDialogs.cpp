/*
 * Provides two shell dialogs, a server notice and the question shown before an idle meeting is
 * left. Both put their form into a client widget, take the frame from SetUpShellDialog and are
 * tracked by a global pointer, so that one of each is open at a time. The notice is returned to
 * the caller, who shows it; the idle question runs its own modal loop and counts down once a
 * second. When the count ends it logs out, and its leave button opens the ordinary leave dialog
 * instead.
 */
#include "confera_windows/ServerNoticeDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>

#include "confera_shared/MainLog.h"
#include "confera_windows/ExitDlg.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_AutoExitMeetConfirmDlg.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_serverNotifyDlg.h"

namespace {

// Set by the constructor and cleared by the destructor; while it is set, the instance functions
// return this dialog and build no second one.
serverNotifyDlg* g_openServerNotice = nullptr;
// Set by showConfirm, not by the constructor, and cleared by the destructor.
AutoExitMeetConfirmDlg* g_openAutoExit = nullptr;

// The login manager's state in which the idle question may appear.
constexpr int kInMeetingState = 2;
constexpr int kBalanceNoticeCode = 1;
// Leave dialog kinds: the leave question, and the notice that the idle time ran out.
constexpr int kLeaveQuestionExitKind = 1;
constexpr int kNoOperationExitKind = 8;

QWidget* ShellDialogParent() {
    UIInterface* ui = UIInterface::instance();
    return ui ? ui->mainWidget() : nullptr;
}

// The standard title bar with the product icon and the form's title.
void SetUpShellDialog(ui_controls::QNoNCDialog* dialog, QWidget* client) {
    auto* bar = new ui_controls::StandardTitleBar(dialog, ui_controls::TitleBar::CloseButton);
    const int iconSide = int(24 * qtutil::getScreenScale());
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        bar->setTitleIcon(icon.pixmap(iconSide, iconSide));
    // The title is read from the form, so setupUi must have run on client before this helper is
    // called.
    bar->setTitleText(client->windowTitle());
    dialog->setWindowTitle(client->windowTitle());
    dialog->setTitleBar(bar, true);
    dialog->setClientWidget(client, true);
    // A closed dialog is also deleted, and its destructor then clears the global pointer that
    // would otherwise block the next one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
}

// The leave dialog of a kind, modal over the main window.
void RunShellExitDialog(int kind) {
    DlgInfo info;
    ExitDlg::getDlgInfo(kind, info);
    ExitDlg dialog(info, ShellDialogParent());
    dialog.exec();
}

}  // namespace

serverNotifyDlg::serverNotifyDlg(QWidget* parent)
    : ui_controls::QNoNCDialog(parent), m_ui(new Ui::serverNotifyDlg) {
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    SetUpShellDialog(this, client);
    connect(m_ui->okBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->info, &QTextBrowser::anchorClicked, this, &serverNotifyDlg::slot_anchorClicked);
    g_openServerNotice = this;
}

serverNotifyDlg::~serverNotifyDlg() {
    // The comparison keeps the destruction of one dialog from clearing a pointer that belongs to
    // another.
    if (g_openServerNotice == this)
        g_openServerNotice = nullptr;
    delete m_ui;
}

// With a notice already open, the text passed in is dropped and the open one is returned
// unchanged. A new dialog comes back not yet shown.
serverNotifyDlg* serverNotifyDlg::instance(const QString& text) {
    if (g_openServerNotice)
        return g_openServerNotice;
    auto* dialog = new serverNotifyDlg(ShellDialogParent());
    dialog->setNotifyText(text);
    return dialog;
}

serverNotifyDlg* serverNotifyDlg::instanceForCode(int code) {
    if (g_openServerNotice)
        return g_openServerNotice;
    auto* dialog = new serverNotifyDlg(ShellDialogParent());
    dialog->setNotifyCode(code);
    return dialog;
}

serverNotifyDlg* serverNotifyDlg::current() { return g_openServerNotice; }

void serverNotifyDlg::setNotifyText(const QString& text) { m_ui->info->setText(text); }

// Codes other than kBalanceNoticeCode are ignored, so a dialog built for one of them keeps the
// text its form came with.
void serverNotifyDlg::setNotifyCode(int code) {
    if (code != kBalanceNoticeCode)
        return;
    const QString text = tr("Enterprise account balance will be finished, please recharge!");
    if (UIInterface* ui = UIInterface::instance())
        ui->showSystemMessage(text, 0);
    m_ui->info->setText(text);
}

QTextBrowser* serverNotifyDlg::infoBrowser() const { return m_ui->info; }

QPushButton* serverNotifyDlg::okButton() const { return m_ui->okBtn; }

void serverNotifyDlg::slot_anchorClicked(const QUrl& url) { QDesktopServices::openUrl(url); }

AutoExitMeetConfirmDlg::AutoExitMeetConfirmDlg(QWidget* parent)
    : ui_controls::QNoNCDialog(parent), m_ui(new Ui::AutoExitMeetConfirmDlg), m_timer(new QTimer(this)) {
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    SetUpShellDialog(this, client);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &AutoExitMeetConfirmDlg::OnCoutDown);
    m_timer->start();
    connect(m_ui->cancelBtn, &QPushButton::clicked, this, &AutoExitMeetConfirmDlg::OnCancelBtnClicked);
    connect(m_ui->okBtn, &QPushButton::clicked, this, &AutoExitMeetConfirmDlg::OnKnowBtnClicked);
    CLoginMgr* login = getLoginMgrInstance();
    // Each of these signals means the session is over or lost, so there is nothing left to ask
    // about.
    connect(login, &CLoginMgr::s_meetStoped, this, &QWidget::close);
    connect(login, &CLoginMgr::s_beenKickout, this, &QWidget::close);
    connect(login, &CLoginMgr::s_systemDropped, this, &QWidget::close);
    // Changing window flags hides a visible widget, which does no harm here because the dialog has
    // not been shown yet.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

AutoExitMeetConfirmDlg::~AutoExitMeetConfirmDlg() {
    m_timer->stop();
    if (g_openAutoExit == this)
        g_openAutoExit = nullptr;
    delete m_ui;
}

// Returns 0 when the question is already open, the login state when that is not the meeting state,
// and otherwise the result of the modal loop, so the call blocks until the user answers or the
// dialog is closed.
int AutoExitMeetConfirmDlg::showConfirm() {
    if (g_openAutoExit)
        return 0;
    const int state = getLoginMgrInstance()->getState();
    if (state != kInMeetingState)
        return state;
    auto* dialog = new AutoExitMeetConfirmDlg(ShellDialogParent());
    g_openAutoExit = dialog;
    return dialog->exec();
}

AutoExitMeetConfirmDlg* AutoExitMeetConfirmDlg::current() { return g_openAutoExit; }

QLabel* AutoExitMeetConfirmDlg::timeLabel() const { return m_ui->label_time; }

QPushButton* AutoExitMeetConfirmDlg::continueButton() const { return m_ui->cancelBtn; }

QPushButton* AutoExitMeetConfirmDlg::leaveButton() const { return m_ui->okBtn; }

void AutoExitMeetConfirmDlg::OnCoutDown() {
    QString text;
    // The last tick delivers a text too, so the label is set before the expiry is looked at.
    const bool expired = m_countdown.tick(qtutil::getLiveRoleName(), &text);
    m_ui->label_time->setText(text);
    if (!expired)
        return;
    confera::mainLogInfo("Auto exit meet!");
    // Stopped before the leave dialog runs: its event loop would go on delivering ticks and enter
    // this branch again.
    m_timer->stop();
    hide();
    getLoginMgrInstance()->logout();
    RunShellExitDialog(kNoOperationExitKind);
}

void AutoExitMeetConfirmDlg::OnCancelBtnClicked() { close(); }

void AutoExitMeetConfirmDlg::OnKnowBtnClicked() {
    // This window stays on top of others, so it is closed before the leave dialog opens and cannot
    // cover it.
    close();
    RunShellExitDialog(kLeaveQuestionExitKind);
}
