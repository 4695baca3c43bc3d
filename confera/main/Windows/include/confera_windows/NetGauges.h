// The network status window's gauges: the signal level (20 px a level) and the machine's CPU load,
// read from the CPU sampler every 1.5 s.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

class QTimer;

class WSignal : public QWidget {
    Q_OBJECT
public:
    explicit WSignal(QWidget* parent = nullptr);
    // Asks the engine for the level of the state value and repaints.
    void setNetState(int stateValue);
    int level() const { return m_level; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    QPixmap m_full;
    int m_level = 0;
};

class WCpu : public QWidget {
    Q_OBJECT
public:
    explicit WCpu(QWidget* parent = nullptr);
    int usage() const { return m_usage; }
    QTimer* refreshTimer() const { return m_timer; }

public slots:
    // The whole-system load the sampler last computed (-1 before its first measurement).
    void slot_getSysInfo();
    // Shows a load in percent.
    void setUsage(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    QPixmap m_fill;
    QPixmap m_frame;
    QTimer* m_timer;
    int m_usage = 0;
    QFont m_numberFont;
    QFont m_percentFont;
};

// Loads the gauges' pictures into ":/Res/" (once; any thread before the first gauge).
void loadNetPictures();
