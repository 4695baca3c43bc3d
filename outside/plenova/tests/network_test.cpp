// The stand-in's network manager, the activity reports, and the network line of a meeting script.
#include <gtest/gtest.h>

#include <QThread>

#include "EngineThread.h"
#include "plenova/MeetingScript.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/Wait.h"

namespace {

// The engine's thread, with the engine started on it.
class NetworkEngineThread : public plenova_test::EngineThread {
public:
    // The base class is fully built before this body runs, so its run can already be used. Init
    // therefore happens on the engine thread before a test gets hold of the object.
    NetworkEngineThread() {
        run([] { getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
    }
};

}  // namespace

TEST(PlenovaNetworkTest, SignalLevelsOfStateValues) {
    // States 5 and 6 share level 1, then 7 to 10 climb one level each from 2 to 5. The values
    // tried outside that range, -1, 0, 4 and 11, all give 0.
    const struct {
        int state;
        int level;
    } cases[] = {{-1, 0}, {0, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {11, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(getMscIncInstance()->getNetSignalLevel(c.state), c.level) << c.state;
}

TEST(PlenovaNetworkTest, StateValuesProbesAndWiFiWarningsAreAnnouncedAfterTheCall) {
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    QObject receiver;  // outlives the engine's thread it lives on
    NetworkEngineThread engine;
    // The slots run on the engine thread, so the lists and the counter are filled there and are
    // read through engine.run.
    receiver.moveToThread(engine.thread());
    QList<int> states;
    QList<int> delays;
    QList<uint32_t> times;
    int wifiBad = 0;
    MscInc* network = getMscIncInstance();
    engine.run([&] {
        QObject::connect(network, &MscInc::s_NetStateValue, &receiver, [&](int v) { states << v; });
        QObject::connect(network, &MscInc::s_UpingRslt, &receiver, [&](const MscInc::DelayInfo& info) {
            delays << info.delay;
            times << info.time;
        });
        QObject::connect(network, &MscInc::s_locWiFiDetectBad, &receiver, [&] { ++wifiBad; });
        EXPECT_EQ(network->getNetStateValue(), MscInc::kGreatState);
        network->setNetStateValue(6);
        // The receiver lives on the very thread making the call, so a direct emission would
        // already have filled the list. Only the notice is delayed: the new value itself can be
        // read at once, as the next check shows.
        EXPECT_TRUE(states.isEmpty()) << "announced after the call";
        EXPECT_EQ(network->getNetStateValue(), 6);
        network->addProbeResult({1700000000u, 17});
        // A delay of -1 is passed on like any other result and is not filtered out.
        network->addProbeResult({1700000001u, -1});
        // Reported last on purpose: queued events run in order, so once this one is counted the
        // state and both probes have arrived too.
        network->reportWiFiDetectBad();
    });
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        int bad = 0;
        // Copies the counter on the engine thread, so it is never read while the slot is changing
        // it.
        engine.run([&] { bad = wifiBad; });
        return bad == 1;
    }));
    engine.run([&] {
        EXPECT_EQ(states, QList<int>({6}));
        EXPECT_EQ(delays, QList<int>({17, -1}));
        EXPECT_EQ(times, QList<uint32_t>({1700000000u, 1700000001u}));
        // The scripted 3 hides the 6 that was set earlier.
        control.setAnswer("MscInc::getNetStateValue", 3);
        EXPECT_EQ(network->getNetStateValue(), 3);
        // Disconnected before the value is put back, as that change would otherwise be announced
        // to slots that refer to this test's locals.
        QObject::disconnect(network, nullptr, &receiver, nullptr);
        network->setNetStateValue(MscInc::kGreatState);
    });
    EXPECT_FALSE(control.findCall("MscInc::getNetStateValue()").isEmpty());
    control.reset();
}

TEST(PlenovaNetworkTest, ActivityReportsAreJournalled) {
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    getMemberInstance()->reportAppState(false);
    getScreenShareInstance()->setAppBackground();
    getScreenShareInstance()->setAppForeground();
    getMemberInstance()->reportAppState(true);
    // Compares the whole record of calls, so the order counts and nothing else may have been
    // recorded since the reset. Booleans appear as 0 and 1.
    EXPECT_EQ(control.callTexts(),
              QStringList({"CMemberMgr::reportAppState(0)", "VScreenShare::setAppBackground()",
                           "VScreenShare::setAppForeground()", "CMemberMgr::reportAppState(1)"}));
    control.reset();
}

TEST(PlenovaNetworkTest, AScriptsNetworkLineGivesTheStateAndProbes) {
    PlenovaMeetingScript script;
    QString error;
    ASSERT_TRUE(PlenovaMeetingScript::parse("meeting 5 S\nself 1 - A\nnetwork 7 16 17 -1\n", &script, &error))
        << error.toStdString();
    // The first number of the network line is the state, and the ones after it are probe delays,
    // where -1 is accepted.
    EXPECT_EQ(script.netState, 7);
    EXPECT_EQ(script.probeDelays, std::vector<int>({16, 17, -1}));

    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"meeting 5 S\nself 1 - A\nnetwork\n", "line 3: one network line with a positive state value"},
        {"meeting 5 S\nself 1 - A\nnetwork 0\n", "line 3: one network line with a positive state value"},
        {"meeting 5 S\nnetwork 8\nnetwork 9\n", "line 3: one network line with a positive state value"},
        {"meeting 5 S\nself 1 - A\nnetwork 8 fast\n", "line 3: a probe delay is a number of ms"},
    };
    for (const auto& c : cases) {
        PlenovaMeetingScript refused;
        EXPECT_FALSE(PlenovaMeetingScript::parse(c.text, &refused, &error)) << c.text;
        EXPECT_EQ(error.toStdString(), c.error) << c.text;
    }
}
