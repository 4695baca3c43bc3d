// The media item of the live layout canvas: the latest frame of the media file being played, and a
// tool bar at the bottom of the canvas with play and pause, the times, a seek bar, the volume, the
// play list and stop. The tool bar slides down to a strip 3 s after the item comes and up again
// while the mouse is over it. GUI thread.
#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSize>

#include "confera_live_windows/LV_BaseItem.h"
#include "plenova/MediaMgr.h"

class QLabel;
class QToolButton;

namespace ui_controls {
class QClickSlider;
}

class LV_MediaItem : public LV_BaseItem {
    Q_OBJECT
public:
    // Runs fire once after ms, unless context goes first (tests fire it by hand).
    using HideScheduler = std::function<void(QObject* context, int ms, std::function<void()> fire)>;
    static void setHideScheduler(HideScheduler scheduler);

    LV_MediaItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LV_MediaItem() override;

    // "hh:mm:ss" of a play time.
    static QString formatTime(qint64 seconds);
    // Shows a play position without seeking.
    void setPlayTime(qint64 seconds);

    QImage picture() const { return m_picture; }
    QWidget* toolBar() const { return m_toolBar; }
    ui_controls::QClickSlider* seekBar() const { return m_seekBar; }
    ui_controls::QClickSlider* volumeBar() const { return m_volumeBar; }
    QToolButton* playButton() const { return m_playBtn; }
    QToolButton* volumeButton() const { return m_volumeBtn; }
    QToolButton* playListButton() const { return m_playListBtn; }
    QToolButton* stopButton() const { return m_stopBtn; }
    QLabel* playTimeLabel() const { return m_playTime; }
    QLabel* totalTimeLabel() const { return m_totalTime; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void slot_notifyCatchedImg(short termId, int value);
    void slot_mediaOpened(int length, const QSize& size);
    void slot_mediaStart(short termId);
    void slot_mediaPause(short termId, bool paused);
    void slot_mediaStop(short termId, MediaMgr::STOP_REASON reason);
    void slot_playClicked();
    void slot_volumeClicked();
    void slot_playMgrClicked();
    void slot_stopClicked();
    void slot_playValueChanged(int value);
    void slot_volumeValueChanged(int value);
    void autoHideToobar();

private:
    void buildToolBar();
    void buildToolBarMotion(int canvasHeight);
    void clearPicture();

    QByteArray m_bytes;
    QImage m_picture;
    QPointer<QWidget> m_toolBar;
    ui_controls::QClickSlider* m_seekBar = nullptr;
    ui_controls::QClickSlider* m_volumeBar = nullptr;
    QToolButton* m_playBtn = nullptr;
    QToolButton* m_volumeBtn = nullptr;
    QToolButton* m_playListBtn = nullptr;
    QToolButton* m_stopBtn = nullptr;
    QLabel* m_playTime = nullptr;
    QLabel* m_totalTime = nullptr;
};
