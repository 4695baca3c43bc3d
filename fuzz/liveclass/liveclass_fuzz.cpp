// The live-class service's answers as the client core reads their rows: every object of the
// answer read as a school, a class and a class member. The answer then comes from a peer on
// 127.0.0.1 as the web service's answer to every request of the live-class client (the access
// code, the lists of schools, classes and members, a school's and a class's details, a logo, the
// membership actions) and of the phone binding (the code, its check, the binding). The client's
// store is never opened: every write fails and the answers are still read. Every transfer goes to
// the peer, whatever address an answer names.
//
// Property: each phone-binding request ends in exactly one outcome.
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/IClientCore.h"
#include "Data/DataMgr.h"
#include "FuzzHttp.h"
#include "FuzzSupport.h"
#include "Logic/AccountBindTelephone.h"
#include "Logic/TavloMgr.h"

namespace {

void ReadRows(const rapidjson::Value& value) {
    std::vector<const rapidjson::Value*> pending{&value};
    while (!pending.empty()) {
        const rapidjson::Value* v = pending.back();
        pending.pop_back();
        stSchool school;
        CTavloMgr::ReadSchool(*v, school);
        stClass cls;
        CTavloMgr::ReadClass(*v, cls);
        stTavloMember member;
        CTavloMgr::ReadMember(*v, member);
        if (v->IsObject())
            for (const auto& m : v->GetObject())
                pending.push_back(&m.value);
        else if (v->IsArray())
            for (const auto& item : v->GetArray())
                pending.push_back(&item);
    }
}

struct Account : IOwnAccount {
    std::string GetClientJid() override { return "u1002@z/pc_win"; }
    std::string GetLoginUserName() override { return "13800000000"; }
    std::string GetLoginPassword() override { return "pw"; }
};

// The outcomes of one phone-binding request.
struct Outcomes {
    void Add() {
        std::lock_guard lock(mutex);
        ++count;
        changed.notify_all();
    }
    void Wait(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return count >= n; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

template <class Base>
struct Counted : Base {
    explicit Counted(Outcomes& o) : outcomes(o) {}
    ~Counted() override {
        fuzz::Check(seen == 1, "a phone-binding request ended in other than one outcome");
        outcomes.Add();
    }
    void OnError(int) override { ++seen; }
    void OnFailed(const std::string&, const std::string&) override { ++seen; }
    Outcomes& outcomes;
    int seen = 0;
};
struct CodeResult : Counted<CAccountBindTelephone::OnGetCodeResult> {
    using Counted::Counted;
    void OnSuccess(const std::string&) override { ++seen; }
};
struct CheckResult : Counted<CAccountBindTelephone::OnConfirmtCodeResult> {
    using Counted::Counted;
    void OnSuccess(bool) override { ++seen; }
};
struct BindResult : Counted<CAccountBindTelephone::OnBindResult> {
    using Counted::Counted;
    void OnSuccess(const std::string&, const std::string&, const std::string&, const std::string&) override {
        ++seen;
    }
};

void OverHttp(const std::string& body) {
    fuzz::RawHttpPeer& peer = fuzz::RawHttpPeer::Instance();
    peer.SetAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // never destroyed: its tables take locks, and at exit the lock-order records of the thread are gone
    static CDataMgr& store = *new CDataMgr;
    static Account account;
    {
        CTavloMgr::stDeps deps;
        deps.serviceAddress = peer.Url("/");
        deps.store = &store;
        deps.account = &account;
        deps.logoDir = fuzz::PrivateFolder();
        CTavloMgr tavlo(std::move(deps));
        tavlo.SyncHasCreatedSchool();
        tavlo.SyncSchools(nullptr);
        tavlo.SyncClasses("5", nullptr, false);
        tavlo.SyncMembers("7", nullptr, false);
        tavlo.RefreshSchoolInfo("5", nullptr);
        tavlo.RefreshClassInfo("7", nullptr);
        tavlo.QuitClass("7");
        tavlo.ReplyToApplyJoinClass("r1", true);
    }  // its jobs end before it goes
    Outcomes outcomes;
    CAccountBindTelephone binding(peer.Url("/"));
    if (binding.GetCode("13800000000", std::make_unique<CodeResult>(outcomes)))
        outcomes.Wait(1);
    if (binding.ConfirmCode("13800000000", "1234", std::make_unique<CheckResult>(outcomes)))
        outcomes.Wait(2);
    if (binding.Bind("1002", "13800000000", std::make_unique<BindResult>(outcomes)))
        outcomes.Wait(3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string proxy = "http://" + fuzz::RawHttpPeer::Instance().HostPort();
    for (const char* name : {"http_proxy", "https_proxy", "ALL_PROXY"})
        setenv(name, proxy.c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(data), size);
    if (!doc.HasParseError())
        ReadRows(doc);
    OverHttp(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
