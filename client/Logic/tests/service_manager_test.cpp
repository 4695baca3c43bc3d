// The service-account manager against the scripted service: full and partial service lists with
// their tag, the answer to the asking window or to every window, advertisement spaces, and
// resetting and reloading the stored data.
#include "testing/CoreFixture.h"
#include "Logic/ServiceMgr.h"
#include "ManagerWnd.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// Runs the service manager against a directory with two services and one advertisement space. The
// tests look at three places that must agree after each answer: the cache, the stored rows and the
// stored tags.
class ServiceManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Filled in before Online(), so the first queries already find it. Each entry carries its
        // own operation such as "add", which a partial answer later uses to change or delete
        // single services.
        svc.Locked([&] {
            DirectoryData& d = svc.Directory();
            d.services = {{"news@service.z", "News", "http://n", "http://i/n.png", "daily", "add", 2},
                          {"bank@service.z", "Bank", "http://b", "http://i/b.png", "", "add", 1}};
            d.adPictures["022"] = {{"p1", "http://a/1.png", "http://f/1", "add", 1},
                                   {"p2", "http://a/2.png", "http://f/2", "add", 2}};
            d.adIntervals["022"] = 7;
        });
        Online();
        services = core->Managers().GetServiceMgr();
        ASSERT_TRUE(services);
    }
    void TearDown() override {
        services.reset();  // not kept beyond the core
        CoreTest::TearDown();
    }
    // Joins id and name so that one comparison covers both, and sorts them so that the order in
    // the cache does not matter.
    std::vector<std::string> Cached() {
        std::vector<std::string> out;
        for (const auto& s : core->OrgCache().GetServices())
            out.push_back(s->serviceID + ":" + s->serviceName);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::shared_ptr<CServiceMgr> services;
    ManagerWnd asker;
};

// Sends three queries: a first full list, a partial one with a change and a deletion, and a full
// one that replaces what is there.
TEST_F(ServiceManagerTest, ServiceListsAreAppliedWithTheirTag) {
    services->QueryAllServices(asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_SERVICE_ACCOUNTS_REFRESHED) == 1; }));
    EXPECT_EQ(Cached(), (std::vector<std::string>{"bank@service.z:Bank", "news@service.z:News"}));
    EXPECT_EQ(CDataMgr::GetInstance()->Services().GetServiceInfos().size(), 2u);
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(61, CServiceMgr::kServiceList, 0, ""),
              "s1");

    // a partial answer changes and deletes; a gone window makes it reach every window
    svc.Locked([&] {
        DirectoryData& d = svc.Directory();
        // In a partial list the operation decides: "modify" renames news to News 2 and "delete"
        // removes bank. Services it does not name would stay.
        d.servicesFullScale = false;
        d.servicesEtag = "s2";
        d.services = {{"news@service.z", "News 2", "http://n", "", "", "modify", 2},
                      {"bank@service.z", "", "", "", "", "delete", 0}};
    });
    // The main window may already have received this message, so the test waits for one more than
    // the present count rather than for a fixed number.
    const size_t before = main.Count(MSG_SERVICE_ACCOUNTS_REFRESHED);
    {
        // The window exists only inside this block. It is gone by the time PumpUntil handles
        // messages, so the answer can no longer be given to the window that asked.
        ManagerWnd gone;
        services->QueryAllServices(gone.hwnd);
    }
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return main.Count(MSG_SERVICE_ACCOUNTS_REFRESHED) == before + 1; }));
    EXPECT_EQ(Cached(), (std::vector<std::string>{"news@service.z:News 2"}));
    auto stored = CDataMgr::GetInstance()->Services().GetServiceInfos();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->serviceName, "News 2");
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(61, CServiceMgr::kServiceList, 0, ""),
              "s2");
    // Looks for s1 in any service query of the log, because the request that carried it is not the
    // only one there.
    bool sentTag = false;
    for (const Received& r : svc.AllReceived())
        if (r.tag)
            if (const gloox::Tag* q = r.tag->findChild("query", "xmlns", "service.solvar"))
                sentTag = sentTag || q->findAttribute("etag") == "s1";
    EXPECT_TRUE(sentTag);

    // a full answer replaces everything
    svc.Locked([&] {
        // News is not marked as deleted here; being absent from a full list is enough to remove
        // it.
        svc.Directory().servicesFullScale = true;
        svc.Directory().services = {{"mail@service.z", "Mail", "", "", "", "add", 1}};
    });
    services->QueryAllServices(asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_SERVICE_ACCOUNTS_REFRESHED) == 2; }));
    EXPECT_EQ(Cached(), (std::vector<std::string>{"mail@service.z:Mail"}));
    EXPECT_EQ(CDataMgr::GetInstance()->Services().GetServiceInfos().size(), 1u);
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(ServiceManagerTest, AdSpacesResetAndReload) {
    services->QueryAdSpaceDetail("022");
    // This query names no window, so the test waits for the cache itself. The list can be null
    // until the answer has been handled.
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto list = core->OrgCache().GetAdList("022");
        return list && list->pictures.size() == 2;
    }));
    EXPECT_EQ(core->OrgCache().GetAdList("022")->intervalTime, 7);
    services->QueryAllServices(asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_SERVICE_ACCOUNTS_REFRESHED) == 1; }));

    // the cache is filled again from the store
    core->OrgCache().Clear();
    // Both parts of the cache are emptied, so what is found after LoadServiceData can only have
    // come from the store. The two queries above filled it.
    core->OrgCache().ClearServices();
    services->LoadServiceData();
    EXPECT_EQ(Cached().size(), 2u);
    ASSERT_TRUE(core->OrgCache().GetAdList("022"));
    EXPECT_EQ(core->OrgCache().GetAdList("022")->pictures.size(), 2u);

    // a reset forgets the rows and their tags, so the next queries fetch everything
    services->ResetServiceData();
    EXPECT_TRUE(CDataMgr::GetInstance()->Services().GetServiceInfos().empty());
    // Either no list or a list without pictures counts as reset.
    auto ads = CDataMgr::GetInstance()->Services().GetServiceAds("022");
    EXPECT_TRUE(!ads || ads->pictures.empty());
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(61, CServiceMgr::kServiceList, 0, ""), "");
    // Each advertisement space has a tag under its own name, here 022, while the service list's
    // tag has an empty name. A reset has to clear both: a tag left behind without its rows could
    // make the service answer that nothing has changed.
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(61, CServiceMgr::kAdSpace, 0, "022"), "");
    EXPECT_TRUE(Cached().empty());
}

}  // namespace
