/*
 * Warns about too many open microphones with a box that does not block the caller. m_tip remembers
 * the open box, and the button signal leads to slot_DlgClosed, which forgets it so that a later
 * call can show a new one.
 */
#include "confera_windows/VoiceProblemReport.h"

#include <QAbstractButton>

#include "confera_services/UIInterface.h"
#include "ui_controls/NBMsgBox.h"

using ui_controls::NBMsgBox;

VoiceProblemReport::VoiceProblemReport(QObject* parent) : QObject(parent) {
    connect(&m_checkTimer, &QTimer::timeout, this, &VoiceProblemReport::slot_Timeout2Check);
}

void VoiceProblemReport::tipTooManyMics() {
    // While a box is open further warnings are dropped, so they do not pile up.
    if (m_tip)
        return;
    UIInterface* ui = UIInterface::instance();
    auto* box =
        new NBMsgBox(ui ? ui->mainWidget() : nullptr, tr("Tip"),
                     tr("Too many microphone opening at the same time may cause ambient noise, it is "
                        "commanded that retain the necessary number of microphones. [best environment] "
                        "headphones, plug the network cable, less open Mic."),
                     NBMsgBox::Ok);
    // The box deletes itself on closing, so m_tip must not outlive the click.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &NBMsgBox::buttonClicked, this,
            [this](QWidget* closing, QAbstractButton*) { slot_DlgClosed(closing); });
    box->setIcon(NBMsgBox::Warning);
    box->setDefaultButton(NBMsgBox::Ok, 8);
    box->show();
    m_tip = box;
}

void VoiceProblemReport::slot_DlgClosed(QWidget* box) {
    // Only the remembered box resets the pointer; a null or another box changes nothing.
    if (box && box == m_tip)
        m_tip = nullptr;
}

void VoiceProblemReport::stopCheck() {
    m_watched = nullptr;
    m_checkCount = 0;
    m_checkTimer.stop();
}

// The periodic check is never started: nothing in the meeting watches a record for it.
void VoiceProblemReport::slot_Timeout2Check() {
    if (!m_watched)
        return;
    ++m_checkCount;
}
