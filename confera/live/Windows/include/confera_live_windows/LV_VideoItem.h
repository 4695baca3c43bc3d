// A member camera on the live layout canvas: it registers with the video view registry while the
// member's video is open and shows the latest frame, else the placeholder. GUI thread.
#pragma once

#include "confera_live_windows/LV_BaseItem.h"
#include "confera_services/KVideoHelper.h"
#include "plenova/PlenovaTypes.h"

class LV_VideoItem : public LV_BaseItem, public KVideoHelper {
    Q_OBJECT
public:
    LV_VideoItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LV_VideoItem() override;

    void setUsrVideo(const Plenova::UsrCamID& cam, int showSize);
    bool isWatching() const { return m_watchState == 2; }
    // Whether the item has a frame to show.
    bool hasPicture() const { return !m_picture.isNull(); }

    const Plenova::UsrCamID& usrCamID() override { return m_cam; }
    int videoShowSize() override { return m_showSize; }
    void setVideoFrame(const Plenova::VideoImg& frame) override;
    void clearVideoFrame() override;

    void notifyChanged() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void s_videoContextChange();

public slots:
    void slot_videoStatus(short operatorId, short termId, Plenova::VSTATUS oldStatus,
                          Plenova::VSTATUS newStatus);
    void updateSubState();

private:
    void stopWatching();

    int m_watchState = 0;
    Plenova::UsrCamID m_cam;
    int m_showSize = 0;
    Plenova::VideoImg m_frame;
    QImage m_picture;
};
