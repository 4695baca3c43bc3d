// The member system status window: asks the engine for a member's system status every two seconds
// and shows each answer (system description, CPU, memory, network line, quality and ping rows). At
// most one exists; it deletes itself when closed or when the connection drops. GUI thread only.
#pragma once

#include <QTimer>

#include "plenova/PlenovaTypes.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class userStatusWidget;
}
namespace ui_controls {
class StandardTitleBar;
}
class QLabel;
class QLineEdit;
class userUpingPage;

class userStatusWidget : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // Shows the one window for the member: a window watching another member is retitled and cleared
    // (keeping its first parent); without a window one is built under parent.
    static void showMemberStatus(QWidget* parent, short memberId);
    static userStatusWidget* existing();

    userStatusWidget(QWidget* parent, short memberId);
    ~userStatusWidget() override;

    short memberId() const { return m_memberId; }
    int valueTime() const { return m_valueTime; }
    QLabel* sysInfoLabel() const;
    userUpingPage* upingPage() const;
    // By object name ("lineEdit_cpuGHzSpeed", ...).
    QLineEdit* field(const QString& name) const;

public slots:
    void slot_getUserStatusRsp(const Plenova::StringStringMap& status);
    void slot_getUserStatusFailed(short memberId);
    void leftSlot(short termId, const Plenova::Member& member, const std::string& reason);
    void systemDroppedSlot();
    void OnCountDown();

private:
    void resetStatus();

    Ui::userStatusWidget* m_ui;
    ui_controls::StandardTitleBar* m_titleBar;
    short m_memberId;
    int m_valueTime = 0;
    QTimer m_refresh;
};
