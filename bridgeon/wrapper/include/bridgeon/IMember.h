// The meeting's members and roles (getMemberInterface). Any thread; calls run on the SDK thread
// while the caller waits, and results come back by value (the caller owns them). Before initialize
// or after uninit a call returns its default. Actors: 0 normal, 1 presenter, 2 host, 3 assistant.
#pragma once

#include <set>

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/IMemberCallback.h"

class IMember {
public:
    typedef ZMap<short, Bridgeon::MemberLocalData> MemberMap;

    virtual void setCallback(IMemberCallback* callback) = 0;
    virtual short getMyTermId() = 0;
    virtual char getMyActor() = 0;
    virtual bool isNormalActor() = 0;
    virtual bool isHost() = 0;
    virtual bool isDemo() = 0;
    virtual bool isAssistant() = 0;
    virtual Bridgeon::Contact getMyDetail() = 0;
    virtual ZArray<unsigned char> getConferenceOptions() = 0;
    virtual bool getConferenceOption(unsigned char option) = 0;
    virtual bool getMyRight(unsigned char right) = 0;
    virtual ZMap<ZString, ZString> getMeetInfo() = 0;
    virtual int getCompanyID() = 0;
    virtual ZString getMeetInfo(const ZString& key) = 0;
    // The password is passed on, never logged.
    virtual void setHostActorSync(short termId, const ZString& hostPassword) = 0;
    virtual void setDemoActorSync(short termId) = 0;
    virtual void setAssistantSync(short termId, bool on) = 0;
    virtual void applyBecomeDemo() = 0;
    virtual void allowDemoActor(short termId, bool allow) = 0;
    virtual void applyBecomeAssistant() = 0;
    // Ascending terminal ids.
    virtual MemberMap getAllMember(char actor, bool flag) = 0;
    virtual MemberMap getAllMembers(bool flag) = 0;
    virtual bool hasMember(short termId) = 0;
    virtual short getMemberIDByActor(char actor) = 0;
    virtual char getMemberActorByID(short termId) = 0;
    // False (out untouched) for an unknown member.
    virtual bool getMemberInfo(const Bridgeon::ContactIdType& id, Bridgeon::MemberLocalData& out) = 0;
    virtual bool getMemberInfo(const ZString& key, Bridgeon::MemberLocalData& out) = 0;
    virtual bool getMemberInfo(short termId, Bridgeon::MemberLocalData& out) = 0;
    virtual ZString getNicknameById(short termId) = 0;
    virtual ZString getNicknameByIDIncludeHistory(short termId) = 0;
    virtual void getMemberNetState(short termId, int& state, bool& flag) = 0;
    virtual ZString getMemberExtProperty(short termId, const ZString& key, bool* found) = 0;
    virtual void setNickname(short termId, const ZString& nickname) = 0;
    virtual void setOptionSync(const std::set<unsigned char>* options) = 0;
    virtual void kickout(short termId) = 0;
    virtual void lockRoom(bool lock) = 0;
    virtual bool isRoomLocked() = 0;
    virtual Bridgeon::VSTATUS getVideoStatus(short termId) = 0;
    virtual Bridgeon::ASTATUS getAudioStatus(short termId) = 0;

protected:
    ~IMember() = default;
};
