// The live control bar under the central page's canvas: for the host the add-source buttons (the
// screen with its share menu, cameras, media, captions, pictures), Start and Stop of the broadcast
// with the running live time, and the microphone button of the local member; for everybody the
// share-link button. It drives the screen sharing's windows (the program monitor and the area
// frame) when the engine reports that sharing started or stopped. GUI thread.
#pragma once

#include <QAction>
#include <QTimer>
#include <QWidget>

#include "confera_share_windows/CShareAreaDlg.h"
#include "confera_share_windows/ShareManager.h"
#include "plenova/PlenovaTypes.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace ui_controls {
class QArrowMenu;
}

class MainControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit MainControlWidget(QWidget* parent);
    ~MainControlWidget() override;

    // Role rule: the host's groups show for the host only.
    void updateHostControls();
    void setLiveState(bool living);

    QWidget* sourceGroup() const { return m_widget1; }
    QWidget* liveGroup() const { return m_widget2; }
    QWidget* shareGroup() const { return m_widget3; }
    QToolButton* addScreenButton() const { return m_btnAddScreen; }
    QToolButton* addVideoButton() const { return m_btnAddVideo; }
    QToolButton* addOthersButton() const { return m_btnAddOthers; }
    QLabel* liveTimeLabel() const { return m_lbLiveTime; }
    QPushButton* startButton() const { return m_btnStartLive; }
    QPushButton* stopButton() const { return m_btnStopLive; }
    QToolButton* micButton() const { return m_btnMicControl; }
    QToolButton* shareButton() const { return m_btnShare; }
    // The picture the microphone button shows.
    QString micIconPath() const { return m_micIcon; }
    ui_controls::QArrowMenu* shareMenu() const { return m_shareMenu; }
    ui_controls::QArrowMenu* stopShareMenu() const { return m_stopShareMenu; }
    ui_controls::QArrowMenu* addOthersMenu() const { return m_addOthersMenu; }
    ShareManager& shareManager() { return m_shareMgr; }
    CShareAreaDlg& areaFrame() { return m_areaDlg; }
    bool liveTimerRunning() const { return m_liveTimer.isActive(); }

public slots:
    void slot_addVideoClicked();
    void slot_addOthersClicked();
    void slot_addScreenClicked();
    void slot_mediaClicked();
    void slot_textClicked();
    void slot_picClicked();
    void slot_startClicked();
    void slot_stopClicked();
    void slot_shareClicked();
    void ss_afterLoginSuccess();
    void ss_actorTypeChanged(short termId, char oldActor, char newActor);
    void slot_screenClicked();
    void ss_startBroadCastRsp(PLENOVA_ERR_DEF err);
    void ss_stopBroadCastRsp(PLENOVA_ERR_DEF err);
    void ss_notifyChangeScreenShare();
    void slot_updateAreaShareRt(QRect rect);
    void slot_updateLiveTime();
    void slot_audioBtnStateChanged(short termId);
    void slot_delShareItem();

private:
    void setupForm();
    void initShareMenu();
    QAction* makeAction(const QString& text, const QString& normalIcon, const QString& hoverIcon);
    void arrangeSharedWindows();

    // Held by value, before the form (the area frame has no parent).
    ShareManager m_shareMgr;
    CShareAreaDlg m_areaDlg;
    QTimer m_liveTimer;
    int m_liveBase = 0;
    quint32 m_liveStartTick = 0;
    QString m_micIcon;

    QFrame* m_toolFrame = nullptr;
    QWidget* m_widget1 = nullptr;
    QWidget* m_widget2 = nullptr;
    QWidget* m_widget3 = nullptr;
    QToolButton* m_btnAddScreen = nullptr;
    QToolButton* m_btnAddVideo = nullptr;
    QToolButton* m_btnAddOthers = nullptr;
    QLabel* m_lbLiveTime = nullptr;
    QPushButton* m_btnStartLive = nullptr;
    QPushButton* m_btnStopLive = nullptr;
    QToolButton* m_btnMicControl = nullptr;
    QToolButton* m_btnShare = nullptr;

    ui_controls::QArrowMenu* m_shareMenu = nullptr;
    ui_controls::QArrowMenu* m_addOthersMenu = nullptr;
    ui_controls::QArrowMenu* m_stopShareMenu = nullptr;
};
