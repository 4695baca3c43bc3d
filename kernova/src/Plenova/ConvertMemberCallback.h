// The meeting SDK's member events: keeps which terminal is the current one of each member id (the
// most recent login of a user wins), feeds the member cache and tells the member listener, and
// notices when the local account enters again from another terminal or by telephone. Events come in
// on the SDK thread and are handled on the platform thread; the member map lives there.
#pragma once

#include <map>
#include <string>

#include <QObject>

#include "bridgeon/IMemberCallback.h"
#include "kernova_records/MeetingRecords.h"

class ConvertMemberCallback : public QObject, public IMemberCallback {
    Q_OBJECT
public:
    static ConvertMemberCallback& instance();

    void onActorChange(short idTerminal, char oldActor, char newActor) override;
    void onEnter(short idTerminal, bool reentered) override;
    void onLeft(short idOperator, const Bridgeon::Member& member, const ZString& reason) override;
    void onVideoStatus(short idOperator, short idTerminal, Bridgeon::VSTATUS oldStatus,
                       Bridgeon::VSTATUS newStatus) override;
    void onAudioStatus(short idOperator, short idTerminal, Bridgeon::ASTATUS oldStatus,
                       Bridgeon::ASTATUS newStatus, bool flag) override;
    void onAllAudioClose(short idOperator) override;
    void onApplyDemonstrator(short idTerminal) override;
    void onApplyDemonstratorFailure() override;
    void onRejectApplyDemonstrator(short idOperator, short idTerminal) override;
    void onAlloweDemonstratorFailure(bool allow) override;
    void setHostFailure(short idTerminal, bool passwordError) override;
    void kickoutFailure(short idTerminal) override;

    // Platform thread.
    short getTerminalID(const std::string& idMember);
    bool updateMemberFilter(const Bridgeon::Member& member, bool force);
    bool isAccepted(const Bridgeon::Member& member);
    void clearMembers();

signals:
    void s_onActorChange(char oldActor, char newActor);
    void s_onApplyDemonstrator(short idTerminal);
    void s_onApplyDemonstratorFailure();
    void s_onRejectApplyDemonstrator(short idOperator);
    void s_onAlloweDemonstratorFailure(bool allow);

private:
    struct Entry {
        short idTerminal = 0;
        std::string loginTime;
    };

    ConvertMemberCallback();
    // Off the platform thread: posts fn there and returns true.
    bool hop(std::function<void()> fn);
    void handlerPhoneEnter(const CVT::MeetingMember& record);
    void handlerAPPEnter(short idTerminal, const CVT::MeetingMember& record);
    void handlerPhoneLeft(const CVT::MeetingMember& record, short idOperator);
    void handlerAPPLeft(const CVT::MeetingMember& record, short idOperator);
    void handlerKickout(const CVT::MeetingMember& record, short idOperator);
    // A new host keeps a main picture of a current member, else shows its own.
    void checkMainVideo(short idMyTerminal);
    // Logs a status event under the name of the event's handler (function), then turns its member
    // into a record; false (logged) when the SDK does not know the member or it is not the current one.
    bool statusMember(const char* function, short idOperator, short idTerminal, int oldStatus, int newStatus,
                      CVT::MeetingMember& record);

    std::map<std::string, Entry> m_members;
};
