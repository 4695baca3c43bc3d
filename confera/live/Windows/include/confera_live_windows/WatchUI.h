// The central page of members who are not the host: a black surface that follows the engine's
// live-data notices (it fetches the data and only logs a failure). GUI thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "plenova/VideoMgr.h"

class QLabel;
class QStackedWidget;

class WatchUI : public QWidget {
    Q_OBJECT
public:
    explicit WatchUI(QWidget* parent);

    // Where a picture is drawn in the page by the fit mode.
    QRect pictureRect(int mode) const;
    QRect currentPictureRect() const { return m_pictureRect; }
    QStackedWidget* stack() const { return m_stack; }

public slots:
    void slot_liveData(short id);
    void slot_speedStatic(Plenova::VideoStreamStatic stat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initWatch();

    QByteArray m_data;
    QImage m_picture;
    QRect m_pictureRect;
    int m_fitMode = 1;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_label = nullptr;
};
