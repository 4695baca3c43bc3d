// Recording neighbours of the projection manager: the wrapper's two engines and the target window.
#pragma once

#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>

#include "carvolink/Carvolink.h"
#include "mirrana/ReflectManager.h"
#include "mirrana/ReflectMessages.h"
#include "testing/TempEnv.h"
#include "win/WinUser.h"

namespace mirrana_test {

inline std::string Text(const ZString& s) {
    return std::string(s.GetBuffer(), static_cast<size_t>(s.GetLength()));
}

class FakeBoxSearch : public CARVOLINK::IBoxSearch {
public:
    void AddCallBack(CARVOLINK::IBoxSearchCallBack* callBack) override { callBacks.push_back(callBack); }
    void Search() override { ++searches; }
    std::vector<CARVOLINK::IBoxSearchCallBack*> callBacks;
    int searches = 0;
};

// Calls may come from the window thread and from SDK threads.
class FakeTransCtrl : public CARVOLINK::ITransCtrl {
public:
    void AddCallBack(CARVOLINK::ITransCtrlCallBack* callBack) override { callBacks.push_back(callBack); }
    void SetCaptureCfg(CARVOLINK::SSCFG& cfg) override {
        std::lock_guard lock(mutex);
        cfgs.push_back(cfg);
    }
    void Connect(const CARVOLINK::BOX_MEETING_INFO& box) override {
        std::lock_guard lock(mutex);
        connects.push_back(box);
    }
    void CancelConnect() override { Record("CancelConnect"); }
    void Disconnect() override { Record("Disconnect"); }
    void StartShare() override { Record("StartShare"); }
    void StopShare() override { Record("StopShare"); }
    int GetState() override { return 0; }
    CARVOLINK::BOX_MEETING_INFO GetCurBox() override { return {}; }
    void CheckConnect(const char* connCode) override { Record(std::string("CheckConnect ") + connCode); }

    void Record(const std::string& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }
    size_t ConnectCount() {
        std::lock_guard lock(mutex);
        return connects.size();
    }
    CARVOLINK::SSCFG LastCfg() {
        std::lock_guard lock(mutex);
        return cfgs.empty() ? CARVOLINK::SSCFG() : cfgs.back();
    }

    std::vector<CARVOLINK::ITransCtrlCallBack*> callBacks;
    std::mutex mutex;
    std::vector<CARVOLINK::SSCFG> cfgs;
    std::vector<CARVOLINK::BOX_MEETING_INFO> connects;
    std::vector<std::string> calls;
};

// A window handle on the test's thread that keeps what it receives; box records are taken over.
class RecordingWindow {
public:
    struct Msg {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::shared_ptr<CARVOLINK::BOX_MEETING_INFO> box;
    };
    RecordingWindow() {
        hwnd = RegisterWindowHandle(&m_context, [this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            Msg m{msg, w, l, nullptr};
            if (msg == MSG_REFLECT_BOX_JOIN)
                m.box = TakeMessagePayload<MSG_REFLECT_BOX_JOIN>(w);
            received.push_back(m);
            return 0;
        });
    }
    ~RecordingWindow() { DestroyWindowHandle(hwnd); }

    HWND hwnd;
    std::vector<Msg> received;

private:
    QObject m_context;
};

// A manager over the recording engines in a temporary environment whose program folder is
// folder (with "UpdateInfo.ini" in it).
class ReflectTest : public vt::test::TempEnvTest {
protected:
    // updateInfoWritable: whether the manager takes the program folder as writable without
    // elevation; unset, it asks the file system.
    explicit ReflectTest(std::optional<bool> updateInfoWritable = std::nullopt) {
        folder = env.path("prog").string() + "/";
        vt::test::WriteFile(folder + "UpdateInfo.ini", "[VER]\nVer=1.0.0\n");
        ReflectSettings settings{folder};
        if (updateInfoWritable)
            settings.updateInfoWritable = [writable = *updateInfoWritable](const std::string&) {
                return writable;
            };
        manager = std::make_unique<CReflectManager>(&search, &trans, settings);
        manager->SetTargetWindow(window.hwnd);
    }
    // The code as an SDK thread sends it, with the given extra values.
    void Event(int code, std::vector<std::pair<std::string, std::string>> values = {}) {
        CARVOLINK::ZStringMap params;
        for (auto& [k, v] : values)
            params[ZString(k.c_str())] = ZString(v.c_str());
        manager->handleNetRespense(code, params);
    }

    std::string folder;
    FakeBoxSearch search;
    FakeTransCtrl trans;
    RecordingWindow window;
    std::unique_ptr<CReflectManager> manager;
};

}  // namespace mirrana_test
