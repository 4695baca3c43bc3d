// The kit's tool tip: a frameless translucent bubble with an optional arrow pointing at a widget
// or a point. It closes itself after showTime, on a click (closeOnClick), or when its parent is
// hidden. The static functions keep at most one self-deleting tip open. GUI thread only.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "ui_controls/ToolTipStyle.h"

namespace UICTL_HIDDEN ui_controls {

class QClickedLabel;

class CToolTip : public QWidget {
    Q_OBJECT
public:
    explicit CToolTip(QWidget* parent);
    ~CToolTip() override;

    void setTipStyle(const ToolTipStyle& style) { m_style = style; }
    const ToolTipStyle& tipStyle() const { return m_style; }
    // Shows the tip with text at anchor (global).
    void setTipText(const QPoint& anchor, const QString& text);
    // Shows the tip at the widget's centre while that spot of the widget can be seen; without a
    // widget at the centre of the tip's screen.
    void showAt(QWidget* widget, const QString& text);

    QClickedLabel* label() const { return m_label; }
    QPoint anchor() const { return m_anchor; }
    const QPoint* arrow() const { return m_arrow; }

    static CToolTip* showWidgetTip(QWidget* parent, QWidget* widget, const QString& text,
                                   const ToolTipStyle& style = ToolTipStyle());
    static CToolTip* showText(QWidget* parent, const QPoint& anchor, const QString& text,
                              const ToolTipStyle& style = ToolTipStyle());
    // The tip the static functions opened last, while it lives.
    static CToolTip* current();

public slots:
    void showTimeout();
    void updateDlgPos();
    void slot_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static CToolTip* makeCurrent(QWidget* parent, const ToolTipStyle& style);
    void placeAtAnchor();

    QPoint m_anchor;
    ToolTipStyle m_style;
    QTimer m_showTimer;
    QTimer m_watchTimer;
    QClickedLabel* m_label;
    QPoint m_arrow[3];
};

}  // namespace ui_controls
