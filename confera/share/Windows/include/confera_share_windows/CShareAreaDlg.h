// The red frame on top of everything that marks the screen area being shared. The user moves it
// by its "Sharing" tab and resizes it by its edges and corners, always at the desktop's aspect
// ratio; every step reports the new area. Only the painted lines, marks and tab take the mouse, the
// area inside passes clicks to the windows below. Until the user first resizes a frame, showing it
// shows the hint "Here resizable." (UserCfg.ini [CFG] "showShareInfo"). GUI thread only.
#pragma once

#include <memory>

#include <QDialog>
#include <QPoint>
#include <QRect>

namespace ui_controls {
class CToolTip;
}

class CShareAreaDlg : public QDialog {
    Q_OBJECT
public:
    explicit CShareAreaDlg(QWidget* parent = nullptr);
    ~CShareAreaDlg() override;

    // The shared area inside the frame's geometry.
    QRect shareRect() const;
    // The desktop's width / height the frame keeps when resized.
    double desktopRatio() const { return m_ratio; }
    // The hint; visible only while it is shown.
    ui_controls::CToolTip* hintTip() const { return m_tip.get(); }

signals:
    void s_updateShareRt(QRect rect);
    void s_StopShare();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void hideHintForGood();

    double m_ratio = 16.0 / 9.0;
    bool m_pressed = false;
    QPoint m_pressPos;
    int m_region = 0;
    QRect m_pressGeometry;
    std::unique_ptr<ui_controls::CToolTip> m_tip;
};
