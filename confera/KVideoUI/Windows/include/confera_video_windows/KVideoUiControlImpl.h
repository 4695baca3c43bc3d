// The meeting's video view registry (KVideoUiControl): made on first use once installed, it
// connects the engine's login, frame and role signals, turns view registrations into one engine
// subscription per burst (30 ms after an add, 10 ms after a removal), fetches each frame once for
// all views of its camera, keeps the background picture, and runs the optional camera pressure
// test ([PRESSURE_TEST] TESTING, VIDEOOPENRATE). GUI thread; lives to the end of the process.
#pragma once

#include <functional>

#include <QObject>
#include <QPixmap>

#include "confera_services/KVideoUiControl.h"
#include "confera_video_logic/VideoViewRegistry.h"

class QTimer;

class KVideoUiControlImpl : public QObject, public KVideoUiControl {
    Q_OBJECT
public:
    // Installs the maker of the registry; refreshMainVideoAction refreshes the meeting action
    // "Set main video" (at login and on every role change).
    static void install(std::function<void()> refreshMainVideoAction);

    explicit KVideoUiControlImpl(std::function<void()> refreshMainVideoAction, QObject* parent = nullptr);
    ~KVideoUiControlImpl() override;

    void addVideoWnd(KVideoHelper* view) override;
    void removeVideoWnd(KVideoHelper* view) override;
    QPixmap bgPixmap() override;

    const confera::VideoViewRegistry& registry() const { return m_registry; }
    // The pressure test's timer; null while the test is off.
    QTimer* pressureTimer() const { return m_pressureTimer; }

public slots:
    void ss_loginSuccess();
    void ss_memberVideoData(Plenova::UsrCamID cam, quint64 stamp);
    void ss_actorTypeChanged(short termId, char oldType, char newType);
    void ss_makeSubInfoAfterUIChange();
    void slot_time2OpenCloseMic();

private:
    std::function<void()> m_refreshMainVideoAction;
    confera::VideoViewRegistry m_registry;
    QPixmap m_background;
    QTimer* m_pressureTimer = nullptr;
};
