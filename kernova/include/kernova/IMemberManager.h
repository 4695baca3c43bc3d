// The members of the current meeting (getMemberManager): the service's list merged with who the
// meeting SDK has connected. Reads return copies and may be made on any thread.
#pragma once

#include <string>

#include "kernova/MeetingRecords.h"
#include "kernova/OnResult.h"

class IMemberListener {
public:
    virtual void onMemberEnter(const CVT::MeetingMember& member) = 0;
    virtual void onMemberLeft(const std::string& idMember, const CVT::MeetingMember& member) = 0;
    virtual void onMemberRemoved(const std::string& idMember, const CVT::MeetingMember& member) = 0;
    virtual void onMemberReplaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after) = 0;
    virtual void onHostChanged(const std::string& idMember, bool wasHost, bool isHost) = 0;
    virtual void onSetHostFailure(const std::string& idMember) = 0;
    virtual void onKickoutFailure(const std::string& idMember) = 0;

protected:
    ~IMemberListener() = default;
};

class IMemberManager {
public:
    virtual CVT::MeetingMemberVector getAllMember() = 0;
    // Members the SDK has in the meeting now.
    virtual void getEnteredMembers(CVT::MeetingMemberVector& members) = 0;
    // Cached members not in the meeting (relevance other than 0).
    virtual void getMembers(CVT::MeetingMemberVector& members) = 0;
    virtual bool isHost(const std::string& idMember) = 0;
    // Whether the local user is host.
    virtual bool isHost() = 0;
    virtual std::string getHost() = 0;
    // Hands the host role to that member.
    virtual void setHost(const std::string& idMember) = 0;
    virtual bool isDemonstrator() = 0;
    virtual std::string getDemonstrator() = 0;
    // Asks for the presenter right for the local user; result (not owned, may be null) hears once.
    virtual void applyDemonstrator(CVT::OnResult* result) = 0;
    virtual void kickout(const std::string& idMember) = 0;
    // Not owned; null silences the events.
    virtual void setMemberListener(IMemberListener* listener) = 0;
    virtual std::string getNickname(const std::string& idMember) = 0;

protected:
    ~IMemberManager() = default;
};
