// The members of the current meeting (getMemberManager): a cache merging the meeting service's
// lists (inaccurate: never overrides what the SDK saw) with the SDK's members (accurate). The cache
// is written on the platform thread; every read takes the lock and returns a copy, so any thread
// may ask.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include <QObject>

#include "bridgeon/BridgeonRecords.h"
#include "kernova/IMemberManager.h"

class MemberManager : public QObject, public IMemberManager {
public:
    static MemberManager& instance();

    CVT::MeetingMemberVector getAllMember() override;
    void getEnteredMembers(CVT::MeetingMemberVector& members) override;
    void getMembers(CVT::MeetingMemberVector& members) override;
    bool isHost(const std::string& idMember) override;
    bool isHost() override { return m_host.load(); }
    std::string getHost() override;
    void setHost(const std::string& idMember) override;
    bool isDemonstrator() override;
    std::string getDemonstrator() override;
    void applyDemonstrator(CVT::OnResult* result) override;
    void kickout(const std::string& idMember) override;
    void setMemberListener(IMemberListener* listener) override;
    std::string getNickname(const std::string& idMember) override;

    IMemberListener* listener() const { return m_listener.load(); }
    short getTerminalID(const std::string& idMember);
    std::string getMemberID(short idTerminal);
    // The cached entry of a JID (exact bare JID) or, for an id without "@", of a number.
    bool getMember(const std::string& id, CVT::MeetingMember& member);
    // Adds or merges; out gets the resulting entry.
    void addCacheMember(const CVT::MeetingMember& member, bool accurate, CVT::MeetingMember* out = nullptr);
    void addCacheMember(const Bridgeon::Member& member, int relevance, CVT::MeetingMember* out = nullptr);
    // Removes the entry of a JID (its bare JID) or, for an id without "@", of a number.
    void removeCacheMember(const std::string& id, CVT::MeetingMember* out = nullptr);
    // Changes the fields of the cached entry of that JID (or number, byPhone) under the lock;
    // false when there is none. before gets the entry as it was.
    bool updateCacheMember(const std::string& key, bool byPhone,
                           const std::function<void(CVT::MeetingMember&)>& change,
                           CVT::MeetingMember* before = nullptr, CVT::MeetingMember* after = nullptr);
    // Applies the service's member list of the current meeting; another meeting's is ignored.
    void syncCacheMember(const std::string& idMeeting, const CVT::MeetingMemberVector& members);
    void clearCache();
    void setHost(bool bHost);
    void setRole(const std::string& idMember, bool host, CVT::OnResult* result);
    bool isLocalMember(const CVT::MeetingMember& member) const;
    std::string getMemberPhone(const std::string& idMember);
    static void toMeetingMember(const Bridgeon::Member& from, CVT::MeetingMember& to);

    void slot_loginSuccess();

private:
    MemberManager();
    // Under m_mutex.
    CVT::MeetingMember* findMember(const std::string& key, bool byPhone);
    void addLocked(const CVT::MeetingMember& member, bool accurate, CVT::MeetingMember* out);

    std::atomic<IMemberListener*> m_listener{nullptr};
    std::atomic<bool> m_host{false};
    std::mutex m_mutex;
    CVT::MeetingMemberVector m_members;
};
