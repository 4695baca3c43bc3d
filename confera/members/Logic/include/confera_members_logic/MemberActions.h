// The member and meeting actions the members page carries out, whatever menu triggered them, with
// their confirmations, and the texts of the engine's refusals. Member actions have ids 0..30 and a
// target member; meeting actions 31..89. GUI thread; the dialogs run modally inside a call.
#pragma once

#include <QObject>
#include <QString>

#include "plenova/PlenovaTypes.h"

namespace confera_members {

class MemberActionDialogs;

class MemberActions : public QObject {
    Q_OBJECT
public:
    // The actions the page's group holds, in the group's order.
    static const QList<int>& groupActionIds();
    static bool isMeetingAction(int id) { return id >= 31; }

    explicit MemberActions(MemberActionDialogs& dialogs, QObject* parent = nullptr);

    // Connects the member manager's refusal signals to the result slots.
    void connectEngine();

    // Runs action id for the member (checked: the action's state after the trigger).
    void run(int id, short termId, bool checked);
    // The microphone or telephone button of a member's row asked for job.
    void audioBtnClick(short termId, int job);
    // Logs the text, hands it to the main window and shows it in a box.
    void showFailTip(const QString& text);

    // The bridge output type action 29 asks for.
    static int bridgeShareOutType(const std::string& bridgeType, bool checked);

public slots:
    void setDemoFailSlot();
    void setHostFailSlot(short termId, bool passwordError);
    void setAssistantFailSlot(short termId, bool grant);
    void setOptionFailSlot();
    void setNicknameFailSlot(short termId);
    void lockRoomFailSlot(bool lock);
    void slot_applyDemo(short applicant);
    void slot_appPreRejected(short operatorId, short termId);
    void slot_applyDemoExc();
    void slot_allowDemoExc(bool grant);
    void slot_setBridgeOutTypeRslt(short termId, int err);
    void slot_hideFloatMainVideo(short termId, int err);

private:
    void becomeHost(short termId);
    void switchPresenter(short termId);
    void applyPresenter();
    void changeNickname(short termId);
    void kickOut(short termId);
    void hangUpPhone(short termId);
    void lockRoom(bool lock);

    MemberActionDialogs& m_dialogs;
};

}  // namespace confera_members
