// The prompt about running programs known to use much network bandwidth: found once per start,
// listed in a modal dialog that offers to end the checked ones (by itself after one second on a
// bridge login). GUI thread only.
#pragma once

#include <QList>

#include "confera_logic/BandwidthPrograms.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class processLst;
}
class QPushButton;
class QTableWidget;

// The detection and ending of the programs; never instantiated.
class processDection {
public:
    processDection() = delete;
    // Finds the running programs and, when there are any, runs the prompt modally.
    static void detectAndPrompt();
    static processinfS matchProcess(const QString& exeName);
    static QString softName(int type);
    // Ends the programs; those that could not be ended are named in one message box.
    static void terminateProcesses(const QList<processinfS>& programs);
};

class processDUI : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The open prompt, else a new one with these programs and parent.
    static processDUI* instance(const QList<processinfS>& programs, QWidget* parent);
    // The open prompt, null when none.
    static processDUI* current();
    ~processDUI() override;

    QTableWidget* table() const;
    QPushButton* closeSelectedButton() const;
    QPushButton* enterButton() const;

public slots:
    void slot_process_exit();

private:
    processDUI(const QList<processinfS>& programs, QWidget* parent);
    Ui::processLst* m_ui;
    QList<processinfS> m_programs;
};
