// The small title bar of the login window's two pages and of the main dialog's user area: icon,
// title, settings, minimise and close buttons acting on the bound window. GUI thread.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace moderon {

class LoginTitle : public QWidget {
    Q_OBJECT
public:
    explicit LoginTitle(QWidget* parent = nullptr);

    // Binds the buttons to window (its title is copied now); null unbinds.
    void setDialog(QWidget* window);
    // The product icon at 20 x 20.
    void setTitleIcon();

    QToolButton* settingButton() const { return m_btnSetting; }
    QToolButton* minButton() const { return m_btnMin; }
    QToolButton* closeButton() const { return m_btnClose; }
    QLabel* titleText() const { return m_titleText; }

signals:
    void s_setting();

private:
    QPointer<QWidget> m_window;
    QLabel* m_titleIcon;
    QLabel* m_titleText;
    QToolButton* m_btnSetting;
    QToolButton* m_btnMin;
    QToolButton* m_btnClose;
};

// The product icon (the application's window icon) at the size times the screen scale.
QPixmap productIconPixmap(int width, int height);

}  // namespace moderon
