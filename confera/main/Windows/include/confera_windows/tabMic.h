// The settings dialog's audio page: the microphone and speaker lists (kept in step with plugged and
// unplugged devices, polled once a second), their volumes (polled every 100 ms) and the two device
// tests. Every change goes to the engine at once. Its widgets come from its own form, placed in
// the dialog's audio page widget. GUI thread only.
#pragma once

#include <QStringList>
#include <QTimer>

#include "confera_windows/tabBase.h"
#include "plenova/AudioMgr.h"

class QComboBox;
class Ui_tabMicForm;

class tabMic : public tabBase {
    Q_OBJECT
public:
    explicit tabMic(systemSettingDlg* dialog);
    ~tabMic() override;

    void initUI() override;
    void initConnect() override;

    // The page has nothing pending: every change was applied when it was made.
    void cancelChange() {}
    // Hands the page's configuration to the engine again.
    void applyChange();
    // The configuration the page shows (the default entry gives an empty name; Hi-Fi from its box).
    void getAudioCfg(AudioMgr::AudioCfg& out);
    // Ends the volume poll, any test tone and the microphone test.
    void stopDevTest();

    // The form's widgets (for the dialog and tests).
    Ui_tabMicForm* form() const { return m_form; }
    bool soundHeard() const { return m_soundHeard; }

public slots:
    void updateInState(int index);
    void updateOutState(int index);
    void audioCfgByUI();
    void clickedPlaySlot();
    void clickedMicPlay();
    void micValueSetSlot(int value);
    void speakerValueSetSlot(int value);
    void playVoiceFinished();
    void counterDescUpdate();
    void micRecordTimeout();
    void micPlayTimeout();
    void updateDevVol();
    void updateEngLevel();
    void slot_deviveLstReset();
    void slot_agcToggled(bool on);

private:
    void loadAudioCfg();
    void fillDevLists();
    void selectSavedDevs();
    void applyAudioCfg(const AudioMgr::AudioCfg& cfg);
    // Fills a list from the devices with wanted (a device name, empty for the default) selected;
    // its signals are blocked on the way.
    static void showDevList(QComboBox* box, const QStringList& devices, const QString& wanted);
    void startCountdown(const QString& desc);
    void endTest(const QString& text);

    Ui_tabMicForm* m_form = nullptr;
    QTimer m_volumeTimer;
    bool m_soundHeard = false;
    AudioMgr::AudioCfg m_savedCfg;
    QStringList m_micNames;
    QStringList m_speakerNames;
    QTimer m_levelTimer;
    QTimer m_countTimer;
    QTimer* m_devListTimer = nullptr;
    // The ends of the tests' phases (single shots).
    QTimer m_recordEnd;
    QTimer m_playEnd;
    QTimer m_ringEnd;
};
