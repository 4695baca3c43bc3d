// The media managers' tests: a meeting side with a fixed member table (member id <-> terminal id),
// host and in-meeting flags, and a fixture that starts the core (and so the SDK stand-in) with that
// side installed. Journals are read with PlenovaControl.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "KernovaHarness.h"
#include "Plenova/IMeetingSide.h"
#include "UniversalPlatform.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace kernova_test {

class FakeMeetingSide : public IMeetingSide {
public:
    FakeMeetingSide() { m_members = {{"a@z", 5}, {"b@z", 6}, {"c@z", 7}}; }
    short terminalOf(const std::string& idMember) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_members.find(idMember);
        return it == m_members.end() ? 0 : it->second;
    }
    std::string memberOf(short idTerminal) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [member, terminal] : m_members)
            if (terminal == idTerminal)
                return member;
        return std::string();
    }
    bool isHost() override { return m_host; }
    bool isAtMeeting() override { return m_atMeeting; }
    bool isAccepted(short idTerminal) override { return !memberOf(idTerminal).empty(); }
    std::string meetingId() override { return "M1"; }
    bool memberRecord(short idTerminal, CVT::MeetingMember& member) override {
        member.jid = memberOf(idTerminal);
        return !member.jid.empty();
    }
    void setDemonstrating(bool on) override {
        m_demonstrating = on;
        m_demonstratingChanges++;
    }

    void setMember(const std::string& idMember, short idTerminal) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_members[idMember] = idTerminal;
    }

    std::atomic<bool> m_host{false};
    std::atomic<bool> m_atMeeting{false};
    std::atomic<bool> m_demonstrating{false};
    std::atomic<int> m_demonstratingChanges{0};

private:
    std::mutex m_mutex;
    std::map<std::string, short> m_members;
};

// Records event texts in arrival order, and the thread each came on.
class EventJournal {
public:
    void add(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(text);
        m_offPlatform |= !UniversalPlatform::instance().onPlatformThread();
    }
    std::vector<std::string> events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    bool has(const std::string& text) const {
        for (const std::string& e : events())
            if (e == text)
                return true;
        return false;
    }
    bool waitFor(const std::string& text) const {
        return vt::test::WaitUntil([&] { return has(text); });
    }
    bool offPlatformSeen() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_offPlatform;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    bool m_offPlatform = false;
};

// A one-shot result that writes its report into a journal ("result 0", "result 25 <text>").
struct JournalResult : CVT::OnResult {
    explicit JournalResult(EventJournal& journal) : m_journal(journal) {}
    void onSuccess() override { m_journal.add("result 0"); }
    void onFailure(int code, const std::string& text) override {
        m_journal.add("result " + std::to_string(code) + " " + text);
    }
    EventJournal& m_journal;
};

inline std::string camText(const CVT::UserCameraID& camera) {
    return camera.memberId + ":" + std::to_string(camera.camera);
}

// Runs fn on the platform thread and waits: posted work queued before it has run when it returns.
inline void drainPlatform() {
    UniversalPlatform::instance().executeTask([] {});
}

class MediaTest : public KernovaTest {
protected:
    void SetUp() override {
        KernovaTest::SetUp();
        kernova::media::setMeetingSide(&side);
        start(m_login);
        PlenovaControl::instance().reset();
    }
    void TearDown() override {
        KernovaTest::TearDown();
        kernova::media::setMeetingSide(nullptr);
    }
    static QString call(const char* prefix) {
        return PlenovaControl::instance().findCall(QString::fromLatin1(prefix));
    }
    static int callCount(const char* prefix) {
        int n = 0;
        for (const QString& text : PlenovaControl::instance().callTexts())
            n += text.startsWith(QString::fromLatin1(prefix)) ? 1 : 0;
        return n;
    }
    static void engine(std::function<void()> fn) {
        ASSERT_TRUE(PlenovaControl::instance().runOnEngineThread(std::move(fn)));
    }
    // Events the SDK stand-in queued so far have reached the platform thread and were handled there.
    static void settle() {
        engine([] {});
        drainPlatform();
    }

    // The local member (terminal 5, "a@z") in the stand-in with this actor (1 presenter, 2 host);
    // unless that is the host, "b@z" (terminal 6) hosts, so that an application waits for the host.
    void joinAs(char actor) {
        engine([actor] {
            getMemberInstance()->setMyself(Plenova::Contact(), 5);
            MemberLocalData me;
            me.member.termID = 5;
            getMemberInstance()->addMember(me, actor);
            if (actor != 2) {
                MemberLocalData host;
                host.member.termID = 6;
                getMemberInstance()->addMember(host, 2);
            }
        });
    }
    static bool waitCall(const char* prefix) {
        return vt::test::WaitUntil([&] { return callCount(prefix) > 0; });
    }

    FakeMeetingSide side;
    bool m_login = false;  // log the account in (its database and cache folder) when starting
};

}  // namespace kernova_test
