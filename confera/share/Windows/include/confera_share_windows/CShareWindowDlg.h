// The red outline around one window of a shared program: a frameless tool window 2 px larger than
// the window on every side, shaped as a ring, that never takes input or focus and sits directly
// below its window. It follows the window when updatePos runs (at construction and on the
// sharing monitor's ticks). GUI thread only.
#pragma once

#include <QDialog>

class CShareWindowDlg : public QDialog {
    Q_OBJECT
public:
    explicit CShareWindowDlg(quint32 trackedWindow);

    quint32 trackedWindow() const;
    // Hidden while the window is minimised or not shown; else placed around and below it.
    void updatePos();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_trackedWindow;
};
