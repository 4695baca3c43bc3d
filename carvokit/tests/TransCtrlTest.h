// The base of the tests of the transfer control against the box emulator on 127.0.0.1: a recorder
// of the control's answers, set as its callback for the test, and the session ended at the end.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "boxemu/BoxEmulator.h"
#include "carvokit/CarvoSDK.h"
#include "testing/EventLoop.h"

namespace carvotest {

using Params = std::map<std::string, std::string>;

// Called on the transfer thread; read on the test's thread.
class NetRecorder : public CARVOSDK::ITransCtrlCallBack {
public:
    void handleNetRespense(int netCode, Params params) override {
        std::lock_guard<std::mutex> lock(mutex);
        events.emplace_back(netCode, std::move(params));
    }
    std::vector<std::pair<int, Params>> Events() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::vector<int> Codes() {
        std::vector<int> out;
        for (auto& e : Events())
            out.push_back(e.first);
        return out;
    }
    bool Has(int code) { return Find(code) != nullptr; }
    const Params* Find(int code) {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& e : events)
            if (e.first == code)
                return &e.second;
        return nullptr;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
    }
    std::mutex mutex;
    std::vector<std::pair<int, Params>> events;
};

// Kept for the whole process: the transfer thread may still be inside a callback when a test ends.
inline NetRecorder& FreshNetRecorder() {
    static NetRecorder* const recorder = new NetRecorder;
    recorder->Clear();
    return *recorder;
}

class TransCtrlTest : public ::testing::Test {
protected:
    // Starts the emulator and hands the SDK the test's settings, with the emulator's transfer port,
    // and the recorder.
    void SetUp() override {
        ASSERT_TRUE(emu.Start());
        CARVOSDK::NetSettings net = Settings();
        net.transferPort = emu.tcpPort();
        CARVOSDK::SetNetSettings(net);
        ctrl().SetCallBack(&rec);
    }
    // The SDK's net settings of the test, asked for once the emulator has started.
    virtual CARVOSDK::NetSettings Settings() = 0;
    void TearDown() override {
        EXPECT_TRUE(emu.refusedFrames.isEmpty()) << emu.refusedFrames.join("; ").toStdString();
        ctrl().Disconnect();
        EXPECT_TRUE(vt::test::PumpUntil([&] { return ctrl().GetState() == 0; }));
        ctrl().SetCallBack(nullptr);
    }
    static CARVOSDK::ITransCtrl& ctrl() { return CARVOSDK::GetTransCtrlEngine(); }
    bool WaitCode(int code) {
        return vt::test::PumpUntil([&] { return rec.Has(code); });
    }

    vt::test::BoxEmulator emu;
    NetRecorder& rec = FreshNetRecorder();
};

}  // namespace carvotest
