// IMember over the engine's CMemberMgr. Results are built per call and returned by value.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IMember.h"

// Keeps no member list: each query goes to the engine, so a member found by one call may be gone
// by the next. Work on several members is better done on one map from getAllMembers than on many
// single lookups.
class MemberInterfaceImpl : public bridgeon::InterfaceObject<IMemberCallback>, public IMember {
public:
    MemberInterfaceImpl();

    void setCallback(IMemberCallback* callback) override;
    short getMyTermId() override;
    char getMyActor() override;
    bool isNormalActor() override;
    bool isHost() override;
    bool isDemo() override;
    bool isAssistant() override;
    Bridgeon::Contact getMyDetail() override;
    ZArray<unsigned char> getConferenceOptions() override;
    bool getConferenceOption(unsigned char option) override;
    bool getMyRight(unsigned char right) override;
    ZMap<ZString, ZString> getMeetInfo() override;
    int getCompanyID() override;
    ZString getMeetInfo(const ZString& key) override;
    // The password is masked in the log. Nothing is returned; a refusal has its own callback,
    // setHostFailure.
    void setHostActorSync(short termId, const ZString& hostPassword) override;
    void setDemoActorSync(short termId) override;
    void setAssistantSync(short termId, bool on) override;
    void applyBecomeDemo() override;
    void allowDemoActor(short termId, bool allow) override;
    void applyBecomeAssistant() override;
    // The map is the caller's own copy and does not follow later changes in the meeting.
    MemberMap getAllMember(char actor, bool flag) override;
    MemberMap getAllMembers(bool flag) override;
    bool hasMember(short termId) override;
    short getMemberIDByActor(char actor) override;
    char getMemberActorByID(short termId) override;
    // The three overloads share one contract: true means out was filled, false means it was left
    // as it was. Callers should test the result before reading out.
    bool getMemberInfo(const Bridgeon::ContactIdType& id, Bridgeon::MemberLocalData& out) override;
    bool getMemberInfo(const ZString& key, Bridgeon::MemberLocalData& out) override;
    bool getMemberInfo(short termId, Bridgeon::MemberLocalData& out) override;
    ZString getNicknameById(short termId) override;
    ZString getNicknameByIDIncludeHistory(short termId) override;
    void getMemberNetState(short termId, int& state, bool& flag) override;
    ZString getMemberExtProperty(short termId, const ZString& key, bool* found) override;
    void setNickname(short termId, const ZString& nickname) override;
    // The pointer is only borrowed for the call; ownership stays with the caller.
    void setOptionSync(const std::set<unsigned char>* options) override;
    void kickout(short termId) override;
    void lockRoom(bool lock) override;
    bool isRoomLocked() override;
    Bridgeon::VSTATUS getVideoStatus(short termId) override;
    Bridgeon::ASTATUS getAudioStatus(short termId) override;

private:
    // The engine's record found by find, converted into out on the SDK thread.
    template <class Find>
    bool MemberInfo(const char* where, Bridgeon::MemberLocalData& out, Find find);
};
