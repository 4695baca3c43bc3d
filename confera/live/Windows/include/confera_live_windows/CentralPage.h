// The meeting window's central area: the host's live layout canvas over its background picture, or
// everyone else's watch page, above the control bar. Follows login, role changes of the local
// member and the broadcast's start and stop answers. GUI thread.
#pragma once

#include <QPixmap>
#include <QWidget>

class LiveView;
class QStackedWidget;
class WatchUI;

class CentralPage : public QWidget {
    Q_OBJECT
    // read by the client widget, which places its expand button over the part above the bar
    Q_PROPERTY(int controlWidgetHeight READ controlWidgetHeight)
public:
    explicit CentralPage(QWidget* parent);

    int controlWidgetHeight() const;
    QStackedWidget* watchWidget() const { return m_stack; }
    QWidget* hostPage() const { return m_pageHost; }
    LiveView* liveView() const { return m_liveView; }
    WatchUI* watchPage() const { return m_pageNormal; }
    QWidget* controlWidget() const { return m_controlWidget; }
    // How often the background was scaled to the host page's size.
    int backgroundScaleCount() const { return m_backgroundScales; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void ss_afterLoginSuccess();
    void ss_actorTypeChanged(short termId, char oldActor, char newActor);
    void updateCurrentState();

private:
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageHost = nullptr;
    LiveView* m_liveView = nullptr;
    WatchUI* m_pageNormal = nullptr;
    QWidget* m_controlWidget = nullptr;
    QPixmap m_background;
    QSize m_backgroundSize;
    int m_backgroundScales = 0;
};
