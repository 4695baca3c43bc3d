// The engines' tests: a recording host with a real account database, the document-service
// emulator on 127.0.0.1, and a recording window that keeps every report it receives.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "FakeNmClient.h"
#include "docservice/DocService.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/EngineManager.h"
#include "folvane/logic/FileTransmittingData.h"
#include "folvane/logic/HttpRequestResult.h"
#include "folvane/logic/INotify.h"
#include "folvane/logic/Reports.h"
#include "folvane/logic/UniversalResult.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

// A document window as the engines see it: every report, its payload kept until the window goes.
class RecordingNotify : public Logic::INotify {
public:
    struct Report {
        UINT msg;
        WPARAM event;
        LPARAM value;
        std::shared_ptr<MessagePayloadBase> payload;
        bool posted;
    };

    int Notify(UINT msg, WPARAM wParam, LPARAM lParam) override {
        Add({msg, wParam, lParam, nullptr, false});
        return 1;
    }
    int Post(UINT msg, WPARAM wParam, OwnedMessagePayload payload) override {
        Add({msg, wParam, 0, std::move(payload), true});
        return 1;
    }

    std::vector<Report> Of(UINT msg, WPARAM event) {
        std::lock_guard lock(m_mutex);
        std::vector<Report> out;
        for (const Report& r : m_reports)
            if (r.msg == msg && r.event == event)
                out.push_back(r);
        return out;
    }
    size_t Count(UINT msg, WPARAM event) { return Of(msg, event).size(); }
    bool WaitFor(UINT msg, WPARAM event, size_t count = 1) {
        return vt::test::WaitUntil([&] { return Count(msg, event) >= count; });
    }
    std::vector<Report> All() {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }
    // The report's payload as a T; a test failure when it is of another type.
    template <class T>
    static const T& As(const Report& r) {
        const T* object = PeekPayloadAs<T>(r.payload.get(), r.msg);
        if (!object)
            throw std::runtime_error("no report payload of the expected type");
        return *object;
    }

private:
    void Add(Report r) {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(std::move(r));
    }
    std::mutex m_mutex;
    std::vector<Report> m_reports;
};

class EngineTest : public vt::test::TempEnvTest {
protected:
    EngineTest() : host(env.path("acct")) {
        host.SetServer(svc.base());
        host.SetUserId("u1001");
        host.SetAuth("auth-text");
        Logic::CEngineManager::GetInstance().SetHost(&host);
        Logic::CEngineManager::GetInstance().SetTokenSeparator("##");
        Data::CDataStore::Instance().Open(&host);
        registry().RegisterNotify(&window);
    }
    ~EngineTest() override {
        registry().TerminateTask();
        registry().UnregisterNotify(&window);
        Data::CDataStore::Instance().Close();
    }

    static Logic::CEngineManager& registry() { return Logic::CEngineManager::GetInstance(); }
    Data::CDataStore& store() { return Data::CDataStore::Instance(); }

    // A cloud file both on the service and in the local table.
    std::shared_ptr<CFileDetail> CloudFile(const std::string& id, const std::string& name,
                                           const std::string& content,
                                           FileCategoryID category = CategoryCloudDoc,
                                           const std::string& org = "") {
        std::string scope, folder;
        GetCategoryTexts(category, scope, folder);
        svc.AddFile({id, scope, folder, name, org, content, 0, "2024-03-05 14:07"});
        auto record = std::make_shared<CFileDetail>(category);
        record->SetFileId(id);
        record->SetName(name);
        record->SetOrgId(org);
        record->SetSize(content.size());
        EXPECT_TRUE(store().AddFile(*record));
        return record;
    }
    bool WaitIdle() {
        return vt::test::WaitUntil([] { return !Logic::CEngineManager::GetInstance().IsRunning(); });
    }
    std::string Token() const { return vt::test::DocService::Md5Hex("u1001##auth-text"); }

    vt::test::DocService svc{"u1001", "auth-text", "##"};
    FakeNmClient host;
    RecordingNotify window;
};
