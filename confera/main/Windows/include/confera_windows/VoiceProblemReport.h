// The members page's voice-problem watcher: the non-modal tip over the main window that too many
// microphones are open (at most one at a time). Its periodic check for howling, noise and
// loudspeakers is built but never started; stopCheck is what a dropped connection calls. Owned by
// the members page. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "confera_services/VoiceProblemPrompts.h"

#include "ui_controls/NBMsgBox.h"

class QWidget;

class VoiceProblemReport : public QObject, public VoiceProblemPrompts {
    Q_OBJECT
public:
    explicit VoiceProblemReport(QObject* parent);

    void tipTooManyMics() override;
    void stopCheck() override;

    // The tip showing now, null when none is.
    ui_controls::NBMsgBox* tipBox() const { return m_tip; }
    const QTimer& checkTimer() const { return m_checkTimer; }

public slots:
    void slot_DlgClosed(QWidget* box);
    void slot_Timeout2Check();

private:
    QPointer<ui_controls::NBMsgBox> m_tip;
    QTimer m_checkTimer;
    const void* m_watched = nullptr;
    int m_checkCount = 0;
};
