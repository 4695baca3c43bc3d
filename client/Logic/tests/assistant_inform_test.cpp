// The assistant's profile (its reading, the address split "//@", the answer to the asking window
// or to every window) and the school and class notices of the inform service.
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Logic/Assistant.h"
#include "Logic/AssistantMgr.h"
#include "Logic/CoreServices.h"
#include "Logic/InformManager.h"
#include "SyncRecorder.h"
#include "service/Pushes.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// Turns XML text into a tag the caller owns, or null if no complete element was read, which is why
// callers assert the result before using it.
std::unique_ptr<gloox::Tag> Parse(const std::string& xml) {
    struct Handler : gloox::TagHandler {
        // The parser deletes its tag once the handler returns, so the handler keeps a clone.
        void handleTag(gloox::Tag* tag) override { result.reset(tag->clone()); }
        std::unique_ptr<gloox::Tag> result;
    } handler;
    gloox::Parser parser(&handler);
    // feed takes a non-const reference and may change the text, so it gets a copy.
    std::string text = xml;
    parser.feed(text);
    // A member of a local object is not moved implicitly; without std::move this would try to copy
    // a unique_ptr and not compile.
    return std::move(handler.result);
}

TEST(AssistantTest, AnAnswerBecomesTheAssistantsProfile) {
    struct Case {
        const char* name;
        const char* item;
        std::string jid, profileName, address;
        int gender;
    };
    // The keys in h and the values in r are matched by position: "name,sex" with "Aide,1" gives
    // the name Aide and gender 1. The address is put before "//@" and the area after it, whichever
    // comes first, but an area alone stays without the separator. Keys beyond the last value leave
    // their fields at the defaults, and without a row even the jid stays empty.
    const Case cases[] = {
        {"name and sex", "<item><h>name,sex</h><r>Aide,1</r></item>", "sec.z", "Aide", "", 1},
        {"area before address", "<item><h>area,address</h><r>West,Main Street 1</r></item>", "sec.z", "",
         "Main Street 1//@West", 0},
        {"the area alone", "<item><h>area</h><r>West</r></item>", "sec.z", "", "West", 0},
        {"the address alone", "<item><h>address</h><r>Main</r></item>", "sec.z", "", "Main//@", 0},
        {"more keys than values", "<item><h>name,sex,school</h><r>Aide</r></item>", "sec.z", "Aide", "", 0},
        {"no rows", "<item><h>name</h></item>", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tag = Parse(std::string("<sec xmlns='sec.solvar' action='getconfig'>") + c.item + "</sec>");
        ASSERT_TRUE(tag);
        CAssistant answer(tag.get());
        EXPECT_EQ(answer.profile().jid, c.jid);
        EXPECT_EQ(answer.profile().name, c.profileName);
        EXPECT_EQ(answer.profile().address, c.address);
        EXPECT_EQ(answer.profile().gender, c.gender);
    }
}

class AssistantRequestTest : public SyncTestBase {};

TEST_F(AssistantRequestTest, TheAnswerGoesToTheAskingWindowOrToEveryWindow) {
    Online();
    // The key is spelled "avator" on the wire though it fills the field avatar, so the spelling
    // must stay. The address comes before the area here, the reverse of the table above, with the
    // same joined result.
    svc.Sync().SetAssistantConfig("avator,name,address,area", "a.png,Aide,Main Street 1,West");
    // A second recorder with its own window plays the asking window, while sync from the fixture
    // hears what goes to every window.
    SyncRecorder asking;
    core->Managers().GetAssistantMgr()->GetConfigAsync(asking.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asking.Count(MSG_SECRETARY_CONFIG) == 1; }));
    auto member = asking.Of(MSG_SECRETARY_CONFIG)[0].member;
    ASSERT_TRUE(member);
    EXPECT_EQ(member->jid, "sec.z");
    EXPECT_EQ(member->avatar, "a.png");
    EXPECT_EQ(member->address, "Main Street 1//@West");
    // An answer delivered to its asking window must not be broadcast as well.
    EXPECT_EQ(sync.Count(MSG_SECRETARY_CONFIG), 0u);

    // the asking window closed before the answer
    HWND gone = nullptr;
    {
        // The recorder's window goes at the end of this block, leaving in gone a handle that no
        // longer names a window. The answer then falls back to the broadcast.
        SyncRecorder closed;
        gone = closed.hwnd;
    }
    core->Managers().GetAssistantMgr()->GetConfigAsync(gone);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_SECRETARY_CONFIG) == 1; }));
    EXPECT_EQ(sync.Of(MSG_SECRETARY_CONFIG)[0].member->name, "Aide");
    // The streamed part is evaluated only when the check fails, that is when the list has an
    // element, so front() is not reached on an empty list.
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

// Hears the informs from the inform manager itself or through the live-class service.
class RecordingInform : public CInformManager::InformHandler, public ILiveClassInforms {
public:
    // Both bases can be served by one override of the same signature, so the texts are the same
    // whichever way an inform came.
    void OnSchoolListUpdate() override { Add("schools"); }
    void OnClassListUpdate(const std::string& schoolId) override { Add("classes of " + schoolId); }
    void OnClassMemberUpdate(const std::string& classId) override { Add("members of " + classId); }
    // Returns a copy made under the lock, so the test can compare it while informs may still be
    // arriving.
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

private:
    void Add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    std::mutex mutex;
    std::vector<std::string> calls;
};

class InformTest : public SyncTestBase {
protected:
    // The inform manager is one for the whole process and outlasts the test, whose handler lives
    // on the test's stack. Clearing it here also covers a test that an ASSERT ended early.
    void TearDown() override {
        CInformManager::GetInstance().SetHandler(nullptr);
        SyncTestBase::TearDown();
    }
    // The error answers the client sent for pushes nobody took.
    size_t Refused() {
        size_t n = 0;
        for (const Received& r : svc.AllReceived())
            n += r.name == "iq" && r.tag && r.tag->findAttribute("type") == "error";
        return n;
    }
};

TEST_F(InformTest, NoticesReachTheHandlerInOrderAndOnlyWhileItIsSet) {
    Online();
    const std::string me = core->GetClientJid();
    svc.Push(kOwn, InformPush(me, {{"schoollistupdate", {}}}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Refused() == 1; })) << "no handler: not handled";

    RecordingInform handler;
    CInformManager::GetInstance().SetHandler(&handler);
    // Five notices in one push give three calls: the class list without a schoolid and the unknown
    // kind are passed over. The member notice reports its classid C7, not the schoolid beside it.
    // Since the push was taken as a whole, the count of refusals stays at the 1 from before.
    svc.Push(kOwn, InformPush(me, {{"schoollistupdate", {}},
                                   {"classlistupdate", {{"schoolid", "S1"}}},
                                   {"classlistupdate", {}},
                                   {"classmemberupdate", {{"classid", "C7"}, {"schoolid", "S1"}}},
                                   {"other", {{"classid", "C8"}}}}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return handler.Calls().size() == 3; }));
    EXPECT_EQ(handler.Calls(), (std::vector<std::string>{"schools", "classes of S1", "members of C7"}));
    EXPECT_EQ(Refused(), 1u);
}

TEST_F(InformTest, TheLiveClassServiceHandsThemOnWhileItsHandlerIsSet) {
    Online();
    const std::string me = core->GetClientJid();
    RecordingInform handler;
    // Held by pointer so the test can destroy the services while the client is still online.
    auto services = std::make_unique<CCoreServices>(*core);
    services->Bundle().liveClasses->SetInformHandler(&handler);
    svc.Push(kOwn, InformPush(me, {{"classlistupdate", {{"schoolid", "S2"}}}}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return handler.Calls().size() == 1; }));
    EXPECT_EQ(handler.Calls(), (std::vector<std::string>{"classes of S2"}));

    services->Bundle().liveClasses->SetInformHandler(nullptr);
    svc.Push(kOwn, InformPush(me, {{"schoollistupdate", {}}}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Refused() == 1; })) << "cleared: not handled";
    // the services going clear a handler still set
    services->Bundle().liveClasses->SetInformHandler(&handler);
    services.reset();
    svc.Push(kOwn, InformPush(me, {{"schoollistupdate", {}}}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Refused() == 2; }));
    // Still the one call from S2: neither the push after clearing nor the one after the services
    // went reached the handler.
    EXPECT_EQ(handler.Calls().size(), 1u);
}

}  // namespace
