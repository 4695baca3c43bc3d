// A frameless, translucent balloon whose frame image carries an arrow on one side, shown beside the
// widget that called it up; it closes itself 10 ms after it loses activation. The content is one
// widget of the caller's. GUI thread only.
#pragma once

#include <QDialog>
#include <QMargins>

#include "ui_controls/Namespace.h"

class QVBoxLayout;

namespace UICTL_HIDDEN ui_controls {

class QArrowDialog : public QDialog {
    Q_OBJECT
public:
    enum ArrowSide { ArrowNone = 0, ArrowLeft = 1, ArrowRight = 2, ArrowTop = 3, ArrowBottom = 4 };

    QArrowDialog(int arrowSide, QWidget* parent);

    void setContentWidget(QWidget* widget);
    QWidget* contentWidget() const { return m_contentWidget; }
    int arrowSide() const { return m_arrowSide; }
    QMargins borderWidths() const { return m_borderWidths; }
    QVBoxLayout* frameLayout() const { return m_frameLayout; }

    // Shows the balloon with its client area starting at globalPos.
    virtual void showAt(const QPoint& globalPos);
    // Shows the balloon beside target, the arrow pointing at it.
    virtual void showBeside(QWidget* target);

    // Where showBeside puts the balloon's top-left corner for a target at targetPos (global) of
    // targetSize, with the balloon's unstretched size.
    static QPoint besidePosition(int arrowSide, const QPoint& targetPos, const QSize& targetSize,
                                 const QSize& balloonSize);

protected:
    bool event(QEvent* event) override;

private:
    void applyArrowStyle();

    int m_arrowSide;
    QMargins m_borderWidths;
    QVBoxLayout* m_frameLayout;
    QWidget* m_contentWidget = nullptr;
    QVBoxLayout* m_clientLayout;
};

}  // namespace ui_controls
