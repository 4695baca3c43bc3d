// The kit's message box: a frameless dialog with a title bar, an icon, a text, an optional check
// box and a row of standard buttons, one of which may count down and press itself. Run modally by
// the static functions, or built with new and shown. GUI thread only.
#pragma once

#include <QTimer>

#include "ui_controls/QNoNCDialog.h"

class QAbstractButton;
class QCheckBox;
class QHBoxLayout;
class QLabel;

namespace UICTL_HIDDEN ui_controls {

class NBMsgBox : public QNoNCDialog {
    Q_OBJECT
public:
    enum StandardButton { Ok = 1, Yes = 2, No = 4, Close = 8, Cancel = 16 };
    enum Icon { Information = 1, Warning = 2, Critical = 3, Question = 4 };

    // buttons: an OR of StandardButton values; other bits add nothing.
    NBMsgBox(QWidget* parent, const QString& title, const QString& text, int buttons);

    void setTexts(const QString& title, const QString& text);
    void setIcon(int type);
    // The first button of the value; null for 0 and for values no button has.
    QAbstractButton* button(int standardButton) const;
    void setDefaultButton(int standardButton, int seconds);
    // The button becomes the default; seconds >= 0 counts down to pressing it, negative does not.
    void setCountDown(QAbstractButton* button, int seconds);
    QAbstractButton* defaultButton() const { return m_defaultButton; }
    void setEscapeButton(QAbstractButton* button);
    void setEscapeButton(int standardButton);
    void setCheckBox(const QString& text, bool checked);
    bool isChecked() const;
    QAbstractButton* clickedButton() const { return m_clickedButton; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QCheckBox* checkBox() const { return m_checkBox; }

    // The value of the pressed standard button, or 0 when the box closed without one.
    static int execBox(QWidget* parent, int iconType, const QString& title, const QString& text, int buttons,
                       int defaultButton, int seconds);
    static int information(QWidget* parent, const QString& title, const QString& text, int buttons = Ok,
                           int defaultButton = 0, int seconds = -1);
    static int warning(QWidget* parent, const QString& title, const QString& text, int buttons = Ok,
                       int defaultButton = 0, int seconds = -1);
    static int critical(QWidget* parent, const QString& title, const QString& text, int buttons = Ok,
                        int defaultButton = 0, int seconds = -1);
    static int question(QWidget* parent, const QString& title, const QString& text, int buttons = Yes | No,
                        int defaultButton = 0, int seconds = -1);

signals:
    void buttonClicked(QWidget* box, QAbstractButton* button);

public slots:
    void slot_btnClicked();
    void slot_countDown();
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addButton(int standardButton);
    void setCountText(QAbstractButton* button, int seconds);
    void relayout();

    QLabel* m_messageLabel;
    QLabel* m_iconLabel;
    QCheckBox* m_checkBox;
    QHBoxLayout* m_buttonRow;
    QAbstractButton* m_defaultButton = nullptr;
    QAbstractButton* m_escapeButton = nullptr;
    QAbstractButton* m_clickedButton = nullptr;
    QTimer m_timer;
    int m_remainingSeconds = 0;
};

}  // namespace ui_controls
