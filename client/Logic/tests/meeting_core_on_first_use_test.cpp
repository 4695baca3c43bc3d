// The meeting core loaded on first use: what is handed to it before the load (the listener set's
// registrations, stanzas, logouts) reaches the loaded core after it, in order and before anything
// later, also while the connection's thread keeps handing stanzas during the load; nothing loads
// before loading opens or after it closes; a core that cannot load drops what was held and is
// tried again at the next use.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Logic/MeetingCoreOnFirstUse.h"
#include "MeetingListenerDoubles.h"

using namespace meetingtest;

namespace {

// The loaded core: the calls it gets, in order, from any thread.
class RecordingCore : public IMeetingCore {
public:
    void HandleXml(const std::string& xml) override { calls.Add("xml", xml); }
    void Logout() override { calls.Add("logout"); }
    void Login(const std::string& account, const std::string& name, const std::string& token) override {
        calls.Add("login", account, name, token);
    }
    IMeetingCoreManagers* Managers() override { return &managers; }

    CallLog calls;
    RecordingManagers managers;
};

class OnFirstUse : public CMeetingCoreOnFirstUse {
public:
    using CMeetingCoreOnFirstUse::CloseLoading;
    using CMeetingCoreOnFirstUse::OpenLoading;

    std::function<void()> duringLoad;  // runs inside each load
    bool fails = false;
    int loads = 0;
    RecordingCore core;

protected:
    IMeetingCore* LoadCore() override {
        ++loads;
        if (duringLoad)
            duringLoad();
        return fails ? nullptr : &core;
    }
};

stMeetingListenersContext ContextOver(IMeetingCoreManagers& managers) {
    stMeetingListenersContext context;
    context.managers = &managers;
    context.notify = [] { return std::shared_ptr<CNotifyUI>(); };
    context.windows = [] { return static_cast<ClientWindows*>(nullptr); };
    context.ownJid = [] { return std::string("u1001@z/pc"); };
    return context;
}

const std::vector<std::string> kListenerSet = {"meeting", "videoCall", "member",      "video",       "audio",
                                               "live",    "record",    "transparent", "screenShare", "media"};

}  // namespace

TEST(MeetingCoreOnFirstUseTest, WhatCameBeforeTheLoadReachesTheCoreAfterItInOrder) {
    OnFirstUse first;
    first.OpenLoading();
    auto listeners = std::make_unique<CMeetingListeners>(ContextOver(first));
    first.HandleXml("<iq id='a'/>");
    first.Logout();
    first.HandleXml("<iq id='b'/>");
    first.SetListener(static_cast<IDocDemoManagerListener*>(listeners->GetDocDemoManager().get()));
    EXPECT_EQ(first.loads, 0);
    EXPECT_FALSE(first.Loaded());
    EXPECT_EQ(first.core.calls.Count(), 0u);
    EXPECT_TRUE(first.core.managers.registrations.empty());

    // A registration the core answers at once reaches for its managers again: no dead lock.
    int reentered = 0;
    first.core.managers.onRegistration = [&](const std::string&) {
        ++reentered;
        first.Member();
    };
    // the first use of a manager loads the core
    EXPECT_EQ(first.Meeting(), nullptr);  // the recording core's own answer
    EXPECT_EQ(first.loads, 1);
    EXPECT_TRUE(first.Loaded());
    std::vector<std::string> registered = kListenerSet;
    registered.insert(registered.begin() + 8, "docDemo");
    EXPECT_EQ(first.core.managers.registrations, registered);
    EXPECT_EQ(reentered, 11);
    first.core.managers.onRegistration = nullptr;
    EXPECT_NE(first.core.managers.videoCall, nullptr);
    EXPECT_NE(first.core.managers.live, nullptr);
    EXPECT_NE(first.core.managers.transparent, nullptr);
    EXPECT_EQ(first.core.calls.Calls(),
              (std::vector<std::string>{"xml|<iq id='a'/>", "logout", "xml|<iq id='b'/>"}));

    // afterwards each call goes straight to the core, the sign-in too
    first.HandleXml("<iq id='c'/>");
    first.Login("u1001@z/pc", "张三", "t0k");
    first.Logout();
    EXPECT_EQ(first.core.calls.Calls(),
              (std::vector<std::string>{"xml|<iq id='a'/>", "logout", "xml|<iq id='b'/>", "xml|<iq id='c'/>",
                                        "login|u1001@z/pc|张三|t0k", "logout"}));
    EXPECT_EQ(first.Load(), &first.core);
    EXPECT_EQ(first.loads, 1);

    // the set's end clears its listeners in the core
    listeners.reset();
    EXPECT_EQ(first.core.managers.registrations.back(), "media:null");
}

// The sign-in loads the core and signs in after what was held.
TEST(MeetingCoreOnFirstUseTest, TheSignInLoadsTheCoreAfterTheHeldStanzas) {
    OnFirstUse first;
    first.OpenLoading();
    first.HandleXml("<iq id='a'/>");
    first.Login("u1001@z/pc", "张三", "t0k");
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(first.core.calls.Calls(),
              (std::vector<std::string>{"xml|<iq id='a'/>", "login|u1001@z/pc|张三|t0k"}));
}

// Before loading opens and after it closes nothing loads, nothing is held and the getters answer null.
TEST(MeetingCoreOnFirstUseTest, NothingLoadsOutsideTheOpenLoading) {
    struct Case {
        const char* what;
        bool openFirst;
    } cases[] = {{"not yet open", false}, {"closed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnFirstUse first;
        if (c.openFirst) {
            first.OpenLoading();
            first.HandleXml("<iq id='held'/>");
            EXPECT_EQ(first.CloseLoading(), nullptr);
        }
        first.HandleXml("<iq id='a'/>");
        first.Logout();
        first.Login("u1001@z/pc", "张三", "t0k");
        EXPECT_EQ(first.Load(), nullptr);
        EXPECT_EQ(first.Meeting(), nullptr);
        EXPECT_EQ(first.VideoCall(), nullptr);
        EXPECT_EQ(first.loads, 0);
        EXPECT_EQ(first.CloseLoading(), nullptr);
        EXPECT_EQ(first.core.calls.Count(), 0u);
    }
    // once open, what came before is not handed over
    OnFirstUse first;
    first.HandleXml("<iq id='before'/>");
    first.OpenLoading();
    first.HandleXml("<iq id='a'/>");
    EXPECT_EQ(first.Load(), &first.core);
    EXPECT_EQ(first.core.calls.Calls(), std::vector<std::string>{"xml|<iq id='a'/>"});
    // closed after the load: the core gets no more calls, its listeners still are set
    EXPECT_EQ(first.CloseLoading(), &first.core);
    first.HandleXml("<iq id='b'/>");
    first.Logout();
    first.SetListener(static_cast<IMediaListener*>(nullptr));
    EXPECT_EQ(first.core.calls.Count(), 1u);
    EXPECT_EQ(first.core.managers.registrations, std::vector<std::string>{"media:null"});
}

// A core that cannot load: its getters answer null, what was held and what comes is dropped, and
// the next use tries again; the listeners set meanwhile reach the core that loads then.
TEST(MeetingCoreOnFirstUseTest, ACoreThatCannotLoadDropsWhatWasHeldAndIsTriedAgain) {
    OnFirstUse first;
    first.OpenLoading();
    first.HandleXml("<iq id='a'/>");
    first.fails = true;
    EXPECT_EQ(first.Meeting(), nullptr);
    EXPECT_EQ(first.loads, 1);
    first.Login("u1001@z/pc", "张三", "t0k");
    EXPECT_EQ(first.loads, 2);
    first.HandleXml("<iq id='b'/>");
    first.Logout();
    CMeetingListeners listeners(ContextOver(first));
    EXPECT_FALSE(first.Loaded());
    first.fails = false;
    EXPECT_EQ(first.Load(), &first.core);
    EXPECT_EQ(first.loads, 3);
    EXPECT_EQ(first.core.calls.Count(), 0u);
    EXPECT_EQ(first.core.managers.registrations, kListenerSet);
    first.HandleXml("<iq id='c'/>");
    EXPECT_EQ(first.core.calls.Calls(), std::vector<std::string>{"xml|<iq id='c'/>"});
}

// The connection's thread hands stanzas before, during and after the load: the core gets each once,
// in the order they were handed.
TEST(MeetingCoreOnFirstUseTest, StanzasHandedDuringTheLoadKeepTheirOrder) {
    constexpr int kStanzas = 20000;
    OnFirstUse first;
    first.OpenLoading();
    std::mutex mutex;
    std::condition_variable handed;
    int count = 0;
    std::thread connection([&] {
        for (int i = 0; i < kStanzas; ++i) {
            first.HandleXml(std::to_string(i));
            std::lock_guard lock(mutex);
            ++count;
            handed.notify_all();
        }
    });
    // the load starts once a quarter is held and ends once half is handed
    {
        std::unique_lock lock(mutex);
        handed.wait(lock, [&] { return count >= kStanzas / 4; });
    }
    first.duringLoad = [&] {
        std::unique_lock lock(mutex);
        handed.wait(lock, [&] { return count >= kStanzas / 2; });
    };
    EXPECT_EQ(first.Load(), &first.core);
    connection.join();
    const std::vector<std::string> calls = first.core.calls.Calls();
    ASSERT_EQ(calls.size(), static_cast<size_t>(kStanzas));
    for (int i = 0; i < kStanzas; ++i)
        ASSERT_EQ(calls[i], "xml|" + std::to_string(i)) << i;
}
