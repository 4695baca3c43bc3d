// The help bubble: a frameless translucent tool window drawn from a nine-part image with a pointer
// at the widget it explains, the product's title row with a close button, the tip's text and an
// optional row with a do-not-show-again box and a "Next(%1)" button. It stays a number of seconds,
// fades out over the last one, follows its anchor and closes when the anchor goes; its destructor
// reports how it was closed (s_closing). GUI thread only.
#pragma once

#include <QMetaType>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "ui_controls/HelpInfoType.h"

namespace UICTL_HIDDEN ui_controls {

class PopupInfoDlgForm;

class PopupInfoDlg : public QWidget {
    Q_OBJECT
public:
    struct PopCloseDat {
        bool counted = true;
        // "Next" pressed, or closed by time or anchor while "Next" showed.
        bool next = false;
        int nextCount = 0;
        bool notNextTime = false;
        bool notThisMeeting = false;
    };

    PopupInfoDlg(QWidget* owner, QWidget* anchor, HelpInfoTypeDef type);
    ~PopupInfoDlg() override;

    void setAnchorRect(const QRect& rect) { m_anchorRect = rect; }
    void setNotNextTimeVisible(bool visible);
    void setNotThisMeetingVisible(bool visible);
    void setNextCount(int count);
    void setCloseVisible(bool visible);
    void setShowSecs(int seconds);
    void setText(const QString& text);

    const PopupInfoDlgForm& form() const { return *m_form; }
    HelpInfoTypeDef helpType() const { return m_type; }
    int pointerSide() const { return m_side; }
    QTimer& showTimer() { return m_showTimer; }
    QTimer& fadeTimer() { return m_fadeTimer; }

    // The pointer side (0..8) for a target centred at c on a screen s; 8 without an anchor.
    static int sideFor(const QPoint& c, const QRect& s, bool anchored);
    // The bubble's top-left for the side, the target's centre and the bubble's size.
    static QPoint positionFor(int side, const QPoint& c, const QSize& size);
    // The rectangle the bubble points at (global).
    static QRect targetRect(QWidget* owner, QWidget* anchor, const QRect& anchorRect);
    // Whether the anchor cannot be seen at the target's centre (hidden or covered).
    static bool anchorObscured(QWidget* anchor, const QRect& target);

signals:
    void s_closing(HelpInfoTypeDef type, const ui_controls::PopupInfoDlg::PopCloseDat& report);

public slots:
    void showTimeout();
    void fadeoutTimeout();
    void updateDlgPos();
    void slot_closeBtnClicked();
    void slot_nextClicked();
    void slot_popForDestroyed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    void closeWithNext(bool next);

    PopupInfoDlgForm* m_form;
    QWidget* m_owner;
    QWidget* m_anchor;
    QRect m_anchorRect;
    int m_nextCount = 0;
    HelpInfoTypeDef m_type;
    QTimer m_showTimer;
    QTimer m_posTimer;
    QTimer m_fadeTimer;
    bool m_next = false;
    int m_side = 0;
};

}  // namespace ui_controls

Q_DECLARE_METATYPE(ui_controls::PopupInfoDlg::PopCloseDat)
