/*
 * Switches between two windows depending on whether questions are open: a small dialog with the
 * open button, and the question list of nRealTimeComUI. The state itself lives in CQAMgr; the
 * button and the list's close signal change it there, and switchWindow() then reads it back to
 * choose the window. Both the texts and the checked state of the button are derived from that same
 * value in updateUi().
 */
#include "confera_answer_windows/openQA.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "confera_answer_windows/nRealTimeComUI.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "ui_controls/QNoNCDialog.h"
#include "ui_controls/StandardTitleBar.h"

namespace {

openQA* g_openQA = nullptr;

QString openQaText(const char* text) { return QCoreApplication::translate("openQA", text); }

}  // namespace

openQA* openQA::instance() {
    if (!g_openQA)
        g_openQA = new openQA;
    return g_openQA;
}

// May return null, as it does not create the object.
openQA* openQA::existing() { return g_openQA; }

openQA::openQA() {
    UIInterface* ui = UIInterface::instance();
    m_dialog = new ui_controls::QNoNCDialog(ui ? ui->mainWidget() : nullptr,
                                            Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    m_form = new QWidget(m_dialog);
    m_form->setObjectName(QStringLiteral("openQA"));
    m_form->setWindowTitle(openQaText("QA"));
    m_form->setFixedSize(320, 150);
    auto* column = new QVBoxLayout(m_form);
    column->setSpacing(20);
    column->addStretch();
    m_btnOpenClose = new QPushButton(openQaText("Start Questions"), m_form);
    m_btnOpenClose->setObjectName(QStringLiteral("btnOpenClose"));
    m_btnOpenClose->setCheckable(true);
    column->addWidget(m_btnOpenClose, 0, Qt::AlignHCenter);
    m_labelDesc =
        new QLabel(openQaText("Open question, Live Watch users can ask questions to the anchor."), m_form);
    m_labelDesc->setObjectName(QStringLiteral("labelDesc"));
    m_labelDesc->setAlignment(Qt::AlignCenter);
    column->addWidget(m_labelDesc);
    column->addStretch();
    auto* bar = new ui_controls::StandardTitleBar(m_dialog, 1);
    bar->setObjectName(QStringLiteral("openQATitleBar"));
    m_dialog->setTitleBar(bar, false);
    m_dialog->setClientWidget(m_form, true);
    // Runs before toggled is connected, so setting the initial button state sends no request to
    // the manager.
    updateUi();
    // Creates the list window if needed, because its close signal has to be connected even before
    // the list is first shown.
    nRealTimeComUI* list = nRealTimeComUI::instance();
    connect(m_btnOpenClose, &QPushButton::toggled, this, &openQA::slot_btnClicked);
    connect(getQAMgrInstance(), &CQAMgr::s_QAVisibleChanged, this, &openQA::slot_QAVisibleChanged);
    connect(list, &nRealTimeComUI::s_closeQuestion, this, &openQA::slot_closeQuestion);
}

openQA::~openQA() {
    // The dialog is not owned by this object through a parent, so it is released here;
    // deleteLater() allows for events of the dialog that are still being handled.
    m_dialog->deleteLater();
    if (g_openQA == this)
        g_openQA = nullptr;
}

void openQA::showQA() { switchWindow(); }

// Shows one window and closes the other according to the manager's current state. Closing the list
// only hides it, so the same list can be shown again later.
void openQA::switchWindow() {
    const bool open = getQAMgrInstance()->isQAVisible();
    updateUi();
    nRealTimeComUI* list = nRealTimeComUI::instance();
    if (open) {
        m_dialog->close();
        list->show();
        list->raise();
    } else {
        list->close();
        m_dialog->show();
        m_dialog->raise();
    }
}

void openQA::updateUi() {
    const bool open = getQAMgrInstance()->isQAVisible();
    if (open) {
        m_btnOpenClose->setText(openQaText("Close Questions"));
        m_labelDesc->setText(
            openQaText("Close questions, the user can not watch the live broadcast to anchor questions."));
    } else {
        m_btnOpenClose->setText(openQaText("Open Questions"));
        m_labelDesc->setText(openQaText("Open question, Live Watch users can ask questions to the anchor."));
    }
    // Without the block, setChecked() would emit toggled when the state differs, and
    // slot_btnClicked() would send the state back to the manager and switch windows again.
    m_btnOpenClose->blockSignals(true);
    m_btnOpenClose->setChecked(open);
    m_btnOpenClose->blockSignals(false);
}

void openQA::slot_btnClicked(bool checked) {
    getQAMgrInstance()->setQAVisible(checked);
    switchWindow();
}

// The list's close button ends the questions: it takes the same path as unchecking the button,
// which brings the small dialog back.
void openQA::slot_closeQuestion() { slot_btnClicked(false); }

void openQA::slot_QAVisibleChanged(bool) {
    nRealTimeComUI* list = nRealTimeComUI::existing();
    // When neither window is on screen, a state change from the manager must not make one pop up.
    // The next showQA() reads the state anyway.
    if (!(list && list->isVisible()) && !m_dialog->isVisible())
        return;
    switchWindow();
}
