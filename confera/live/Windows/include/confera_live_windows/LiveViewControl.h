// The one controller of the live layout canvases: the rest of the meeting window reaches the
// current canvas through it; it owns the background picture and registers it with the engine's
// overlay store. GUI thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QObject>

#include "confera_services/LiveTextInfo.h"
#include "plenova/VideoMgr.h"

class LiveView;

class LiveViewControl : public QObject {
    Q_OBJECT
public:
    // Made on first use (a child of the application object).
    static LiveViewControl* instance();
    ~LiveViewControl() override;

    void registerView(LiveView* view);
    void unregisterView(LiveView* view);
    void setCurrentView(LiveView* view);
    LiveView* currentView() const { return m_current; }
    // Applies a resolution code to every canvas.
    void applyResolution(int code);

    // Forwarders to the current canvas; without one they do nothing or answer false.
    void addPicItem(const QString& path);
    void addTextItem(const LiveTextInfo& text);
    void addScreenItem();
    bool hasScreenItem();
    void removeScreenItem();
    void addMediaItem();
    bool hasMediaItem();
    void addVideoItem(const Plenova::UsrCamID& cam, bool fit);
    void removeVideoItem(const Plenova::UsrCamID& cam);

    QImage backgroundImage() const { return m_background; }
    QString backgroundName() const { return m_backgroundName; }

signals:
    void s_mouseMoveEvent(QMouseEvent* event);

private:
    LiveViewControl();

    QList<LiveView*> m_views;
    LiveView* m_current = nullptr;
    QImage m_background;
    QString m_backgroundName;
    QByteArray m_backgroundBytes;
};
