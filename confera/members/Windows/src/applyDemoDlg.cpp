/*
 * Asks the local user to allow or refuse a member's request for the presenter role, with at most
 * one dialog at a time. instance() creates or returns it, either button goes through decide() to
 * the engine, and closing deletes the dialog, which makes room for the next applicant.
 */
#include "confera_members_windows/applyDemoDlg.h"

#include <QCoreApplication>

#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "ui_applyDemoDlg.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/TitleBar.h"

namespace {

applyDemoDlg* g_applyDemoDlg = nullptr;

}  // namespace

// While a dialog exists, applicantId and parent are ignored and the first applicant's dialog comes
// back; applicantId() on the result tells whose it is.
applyDemoDlg* applyDemoDlg::instance(short applicantId, QWidget* parent) {
    if (!g_applyDemoDlg)
        g_applyDemoDlg = new applyDemoDlg(applicantId, parent);
    return g_applyDemoDlg;
}

applyDemoDlg* applyDemoDlg::existing() { return g_applyDemoDlg; }

// Both texts go into one arg() call, so a nickname containing "%2" is not filled in a second time.
applyDemoDlg::applyDemoDlg(short applicantId, QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui::applyDemoDlg),
      m_applicantId(applicantId) {
    setAttribute(Qt::WA_DeleteOnClose);
    setTitleBar(new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton), false);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    setClientWidget(client, true);
    // The nickname is another person's text: the label shows it as plain text.
    m_ui->label->setText(
        QCoreApplication::translate("applyDemoDlg", "%1 is applying to become the %2...")
            .arg(getMemberInstance()->getNicknameById(applicantId), qtutil::getDemoRoleName()));
    connectButtons();
}

applyDemoDlg::~applyDemoDlg() {
    if (g_applyDemoDlg == this)
        g_applyDemoDlg = nullptr;
    delete m_ui;
}

QString applyDemoDlg::text() const { return m_ui->label->text(); }

void applyDemoDlg::connectButtons() {
    connect(m_ui->giveRight, &QPushButton::clicked, this, &applyDemoDlg::slot_proveApply);
    connect(m_ui->rejectRight, &QPushButton::clicked, this, &applyDemoDlg::slot_rejectApply);
}

// The answer goes out before close(), because WA_DeleteOnClose then ends the dialog's life.
// Closing by the title bar does not come through here.
void applyDemoDlg::decide(bool allow) {
    getMemberInstance()->allowDemoActor(m_applicantId, allow);
    close();
}

void applyDemoDlg::slot_proveApply() { decide(true); }

void applyDemoDlg::slot_rejectApply() { decide(false); }
