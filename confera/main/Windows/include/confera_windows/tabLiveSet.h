// The live page of the settings dialog (host only): the live definition and the push-stream switch
// of the engine's broadcast manager, and the local recording with its folder of the record
// manager. Every change goes to the engine at once; the page is disabled while a broadcast runs.
// GUI thread only.
#pragma once

#include <QVector>

#include "confera_logic/SettingRules.h"
#include "confera_windows/tabBase.h"

class tabLiveSet : public tabBase {
    Q_OBJECT
public:
    explicit tabLiveSet(systemSettingDlg* dialog);
    void initUI() override;
    void initConnect() override;

    // "Computer current resolution(w*h)" of the primary screen now.
    static QString screenResText();
    const QVector<confera::LiveDefinition>& definitions() const { return m_definitions; }

public slots:
    void updateUI();
    void slot_liveDefinitionChanged(int index);
    void slot_cbPushStreamChanged(bool on);
    void slot_localRecord(bool on);
    void slot_chagnePath();
    void slot_openPath();

private:
    void fillDefinitions();
    void applyLocalRecord();

    QVector<confera::LiveDefinition> m_definitions;
};
