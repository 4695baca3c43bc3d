// The members page of the meeting room: a search box over the member list. It is the one receiver
// of the engine's member events (MemberPageLogic decides; this page paints and forwards), hands the
// notices to the main window, and carries out every member and meeting action of the window
// (MemberActions) with the kit's boxes. Made once, by the right bar, through MembersPageOpener.
// GUI thread only.
#pragma once

#include <memory>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "confera_members_logic/MemberActionDialogs.h"
#include "confera_members_logic/MemberPageView.h"

class MemberList;
class QAction;
class QVBoxLayout;
class VoiceProblemPrompts;

namespace confera_members {
class MemberActions;
class MemberPageLogic;
class MemberRows;
}  // namespace confera_members

namespace ui_controls {
class CToolTip;
class QFindEdit;
}  // namespace ui_controls

class MemberUI : public QWidget,
                 public confera_members::MemberPageView,
                 public confera_members::MemberActionDialogs {
    Q_OBJECT
public:
    explicit MemberUI(QWidget* parent = nullptr);
    ~MemberUI() override;

    MemberList* memberList() const { return m_list; }
    ui_controls::QFindEdit* findEdit() const { return m_findEdit; }
    QWidget* findWidget() const { return m_findWidget; }
    confera_members::MemberPageLogic& pageLogic() { return *m_logic; }
    confera_members::MemberActions& memberActions() { return *m_actions; }

    // MemberPageView
    void memberTitleChanged() override;
    void memberEventNeedDeal() override;
    void requestHelpBubble(int type, const QString& text, int seconds) override;
    void makePopInfo(int type) override;
    void endHelpBubble(int type) override;
    void tipTooManyMics() override;
    void stopVoiceCheck() override;
    bool showHowlingTip(short termId, const QString& text) override;
    void refreshLockActions() override;
    void runCheckIn(short starter, int seconds) override;
    void hideSearchBar() override;
    void searchPlaceholderChanged(const QString& text) override;

    // MemberActionDialogs
    int question(const QString& title, const QString& text, int buttons) override;
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void timedWarning(const QString& title, const QString& text, int seconds) override;
    bool askPassword(const QString& title, const QString& label, QString& text) override;
    bool askNickname(const QString& current, QString& text) override;
    void showTextTip(const QString& text) override;
    void triggerMemberAction(int id, short termId) override;
    QString memberActionText(int id, short termId) override;
    void showMemberStatus(short termId) override;
    void openRollCall() override;
    void openNotice() override;
    void showApplyDemo(short applicant) override;

signals:
    void s_memberTitleChanged(bool bVList);
    void s_memberEventNeedDeal();

public slots:
    void onTriggered(QAction* action);
    void contextMenuSlot(const QPoint& pos);
    void findFinishedSlot(const QString& name);
    void slot_memberChanged(const QString& name, short termId, int kind);
    void slot_time2OpenCloseMic();

private:
    void initUi();
    void initActions();
    void initSearchIcon();
    void initPressureTest();
    QWidget* dialogParent();

    QWidget* m_findWidget;
    ui_controls::QFindEdit* m_findEdit;
    QVBoxLayout* m_layoutMember;
    MemberList* m_list;
    std::unique_ptr<confera_members::MemberRows> m_rows;
    confera_members::MemberPageLogic* m_logic;
    confera_members::MemberActions* m_actions;
    VoiceProblemPrompts* m_voice = nullptr;
    ui_controls::CToolTip* m_toolTip;
    QTimer* m_micTestTimer = nullptr;
};
