// The live picture of one camera (the settings dialog's camera preview). A view of the video
// registry: registered while visible and bound to a valid camera, it paints the frames the
// registry hands it, the registry's background picture while it has none, and "load..." while it
// waits for a first frame or after 10 seconds without one. GUI thread.
#pragma once

#include <QWidget>

#include "confera_services/KVideoHelper.h"

class QTimer;

namespace Ui {
class VideoUI;
}

class KVideoUI : public QWidget, public KVideoHelper {
    Q_OBJECT
public:
    explicit KVideoUI(QWidget* parent = nullptr);
    ~KVideoUI() override;

    // Binds the window to a camera with the size value it asks the engine for. Another camera:
    // unregisters under the old one first, then registers when visible, and emits
    // s_videoContextChange once.
    void setUsrVideo(const Plenova::UsrCamID& cam, int showSize);

    const Plenova::UsrCamID& usrCamID() override { return m_cam; }
    int videoShowSize() override { return m_showSize; }
    void setVideoFrame(const Plenova::VideoImg& frame) override;
    void clearVideoFrame() override;

    // 0 not watching, 1 bound but hidden, 2 watching.
    int watchState() const { return m_watchState; }
    // No frame for 10 seconds while watching.
    bool isWaiting() const { return m_waiting; }
    const Plenova::VideoImg& currentFrame() const { return m_frame; }
    QTimer* frameTimer() const { return m_frameTimer; }

signals:
    void s_videoContextChange();

public slots:
    void slot_recvDataTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateWatchState();
    void startWatch();
    void stopWatch(int state);

    Ui::VideoUI* m_ui;
    Plenova::UsrCamID m_cam;
    int m_showSize = 0;
    int m_watchState = 0;
    bool m_waiting = false;
    Plenova::VideoImg m_frame;
    QTimer* m_frameTimer;
};
