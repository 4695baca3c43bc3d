// The meeting main dialog's title bar: logo, meeting title, the settings button, the network signal
// icon and the window buttons. GUI thread only.
#pragma once

#include "ui_controls/TitleBar.h"

class QLabel;
class QWidget;
class NetSignalWidget;
namespace ui_controls {
class QActionStyleBtn;
}

class CMainTitleBar : public ui_controls::TitleBar {
    Q_OBJECT
public:
    explicit CMainTitleBar(QWidget* window);

    void setTitleText(const QString& text) override;
    QLabel* logo() const { return m_logo; }
    QLabel* titleLabel() const { return m_title; }
    ui_controls::QActionStyleBtn* settingsButton() const { return m_settings; }
    NetSignalWidget* netSignal() const { return m_netPlace; }

signals:
    void s_systemSet();

public slots:
    void netStateSlot(int state);

private:
    QLabel* m_logo;
    QLabel* m_title;
    ui_controls::QActionStyleBtn* m_settings;
    NetSignalWidget* m_netPlace;
};
