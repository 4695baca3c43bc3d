// The title bar's network signal icon: fills from left to right with the engine's signal level (5 px
// a level); a click opens the network status window next to it, the same window each time.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class DlgNet;

class NetSignalWidget : public QWidget {
    Q_OBJECT
public:
    explicit NetSignalWidget(QWidget* parent = nullptr);

    // Asks the engine for the level of the state value and repaints.
    void setNetState(int stateValue);
    int level() const { return m_level; }
    // The window opened by the first click; null before.
    DlgNet* netDialog() const { return m_dialog; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_empty;
    QPixmap m_full;
    int m_level = 0;
    QColor m_background{255, 255, 255, 0};
    DlgNet* m_dialog = nullptr;
};
