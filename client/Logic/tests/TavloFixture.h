// The live-class client against the live-class service emulator: a fake client core (the user
// "u1001@z/pc_win" with profile id 1001), the account's store in a temporary folder and a window
// that records what the client posts.
#pragma once

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Logic/AccountValues.h"
#include "testing/CoreFixture.h"
#include "Data/DataMgr.h"
#include "testing/FakeClientCore.h"
#include "Logic/GroupMgr.h"
#include "Logic/TavloMgr.h"
#include "tavloservice/TavloService.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"

namespace tavlotest {

using vt::test::TavloService;

struct TavloSeen {
    UINT msg = 0;
    bool payload = false;          // a payload came with the message
    std::vector<std::string> ids;  // the ids of a list, or the record's id
    std::vector<int> marks;
    std::string first, second;  // 0xA163: school id and address; 0xA166: class id and error
    bool hasError = false;
};

class TavloRecorder : public coretest::RecorderWnd<TavloSeen> {
public:
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM) override {
        Seen s;
        s.msg = msg;
        auto list = [&s](const auto& items) {
            if (!items)
                return;
            s.payload = true;
            for (const auto& item : *items) {
                s.ids.push_back(item->id);
                s.marks.push_back(item->updateFlag);
            }
        };
        switch (msg) {
        case MSG_TAVLO_SCHOOLS_SYNCED: list(TakeMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(w)); break;
        case MSG_TAVLO_CLASSES_SYNCED: list(TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(w)); break;
        case MSG_TAVLO_MEMBERS_SYNCED: list(TakeMessagePayload<MSG_TAVLO_MEMBERS_SYNCED>(w)); break;
        case MSG_TAVLO_SCHOOL_LOGO:
            if (auto p = TakeMessagePayload<MSG_TAVLO_SCHOOL_LOGO>(w)) {
                s.payload = true;
                s.first = p->first;
                s.second = p->second;
            }
            break;
        case MSG_TAVLO_SCHOOL_REFRESHED:
            if (auto p = TakeMessagePayload<MSG_TAVLO_SCHOOL_REFRESHED>(w)) {
                s.payload = true;
                s.ids.push_back(p->id);
                s.first = p->name;
                s.second = p->imageurl;
            }
            break;
        case MSG_TAVLO_CLASS_REFRESHED:
            if (auto p = TakeMessagePayload<MSG_TAVLO_CLASS_REFRESHED>(w)) {
                s.payload = true;
                s.ids.push_back(p->id);
                s.first = p->name;
            }
            break;
        case MSG_TAVLO_CLASS_LEFT:
            if (auto p = TakeMessagePayload<MSG_TAVLO_CLASS_LEFT>(w)) {
                s.payload = true;
                s.first = p->classId;
                s.hasError = p->error.has_value();
                s.second = p->error.value_or("");
            }
            break;
        default: break;
        }
        Record(std::move(s));
        return 0;
    }
};

inline constexpr char kJid[] = "u1001@z/pc_win";
inline constexpr char kPassword[] = "secret";

class TavloTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        core.jid = kJid;
        core.password = kPassword;
        values.SetOwnProfile("1001", false);
        ASSERT_TRUE(CDataMgr::GetInstance()->Init("u1001"));
        notify = std::make_shared<CNotifyUI>();
        notify->SetMainWnd(wnd.hwnd);
        MakeMgr();
    }
    void TearDown() override {
        mgr.reset();
        delete CDataMgr::GetInstance();
    }
    void MakeMgr() {
        CTavloMgr::stDeps deps;
        deps.serviceAddress = svc.base();
        deps.store = Store();
        deps.notify = notify;
        deps.account = &core;
        deps.pictures = &core;
        deps.values = &values;
        deps.logoDir = env.path("logos").string();
        std::filesystem::create_directories(deps.logoDir);
        deps.recordLogo = [this](const std::string& url, const std::string& path) {
            std::lock_guard lock(mutex);
            logos.emplace_back(url, path);
        };
        mgr = std::make_unique<CTavloMgr>(std::move(deps));
    }
    static CDataMgr* Store() { return CDataMgr::GetInstance(); }
    std::string DbPath() { return env.path("appdata/Veltis/u1001/Veltis.db").string(); }
    // SQLite's file change counter: one more for every write transaction committed.
    uint32_t ChangeCounter() {
        std::ifstream in(DbPath(), std::ios::binary);
        unsigned char b[28] = {};
        in.read(reinterpret_cast<char*>(b), sizeof b);
        return (uint32_t(b[24]) << 24) | (uint32_t(b[25]) << 16) | (uint32_t(b[26]) << 8) | b[27];
    }
    // Waits until the window has seen count messages msg.
    bool WaitFor(UINT msg, size_t count) {
        return vt::test::PumpUntil([&] { return wnd.Count(msg) >= count; });
    }
    // Queues a class refresh behind the jobs before it and waits for its request: they are done.
    bool Drain() {
        const size_t n = svc.RequestsTo("getClass").size();
        mgr->RefreshClassInfo("drain", nullptr);
        return svc.WaitForRequests("getClass", n + 1);
    }
    std::string AccessText(const std::string& token = "VT-4711") {
        return "sign=" + TavloService::Md5Hex(std::string(kPassword) + token) + "&code=" + token +
               "&from=u1001%40z%2Fpc_win&tokenType=0";
    }
    static TavloService::Reply Data(const std::string& data, const std::string& etag = {}) {
        TavloService::Reply r;
        r.data = data;
        if (!etag.empty())
            r.etag = etag;
        return r;
    }
    std::vector<std::pair<std::string, std::string>> Logos() {
        std::lock_guard lock(mutex);
        return logos;
    }

    FakeClientCore core;
    CAccountValues values;
    TavloService svc;
    std::shared_ptr<CNotifyUI> notify;
    TavloRecorder wnd;
    std::unique_ptr<CTavloMgr> mgr;
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> logos;
};

// JSON items of the service.
inline std::string SchoolJson(const std::string& id, int mark, const std::string& logo = {}) {
    return "{\"schoolId\":\"" + id + "\",\"name\":\"School " + id + "\",\"imageUrl\":\"" + logo +
           "\",\"update\":" + std::to_string(mark) + "}";
}
inline std::string ClassJson(const std::string& id, const std::string& school, int mark, int count = 0) {
    return "{\"classId\":\"" + id + "\",\"schoolId\":\"" + school + "\",\"name\":\"Class " + id +
           "\",\"count\":" + std::to_string(count) + ",\"update\":" + std::to_string(mark) + "}";
}
inline std::string MemberJson(const std::string& id, const std::string& cls, const std::string& profile,
                              int mark, const std::string& role = "学生") {
    return "{\"classMemberId\":\"" + id + "\",\"classId\":\"" + cls +
           "\",\"schoolId\":\"S1\",\"profileId\":\"" + profile + "\",\"name\":\"M" + id + "\",\"role\":\"" +
           role + "\",\"update\":" + std::to_string(mark) + "}";
}
inline std::string Array(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + "]";
}

}  // namespace tavlotest
