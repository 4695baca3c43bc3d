// The organisation cache pulls the service directory from the store.
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"
#include "Logic/OrgCache.h"

namespace {

class OrgCacheStoreTest : public datatest::DataMgrTest {
protected:
    void SetUp() override {
        COrgCache::Clear();
        ASSERT_TRUE(Mgr()->Init("st"));
    }
    void TearDown() override {
        COrgCache::Clear();
        datatest::DataMgrTest::TearDown();
    }
};

TEST_F(OrgCacheStoreTest, ServicesAndAdListsComeFromTheStore) {
    ASSERT_TRUE(datatest::AddServices(Mgr()));
    // A service already listed stays as it is: loading twice lists each once.
    auto listed = std::make_shared<stServiceInfo>();
    listed->serviceID = "svc0@z";
    listed->serviceName = "cached";
    ASSERT_TRUE(COrgCache::AddService(listed));
    COrgCache::LoadServices(*Mgr());
    COrgCache::LoadServices(*Mgr());
    auto services = COrgCache::GetServices();
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[0]->serviceName, "cached");
    EXPECT_EQ(services[2]->sortIndex, 5000000002LL);

    ASSERT_TRUE(datatest::AddAds(Mgr()));
    COrgCache::LoadAdList(*Mgr(), "021");
    COrgCache::LoadAdList(*Mgr(), "022");
    COrgCache::LoadAdList(*Mgr(), "none");
    EXPECT_EQ(COrgCache::GetAdList("021")->intervalTime, 8);
    EXPECT_EQ(COrgCache::GetAdList("021")->pictures.size(), 2u);
    EXPECT_EQ(COrgCache::GetAdList("022")->intervalTime, 5);
    EXPECT_EQ(COrgCache::GetAdList("022")->pictures.at(0)->location, "022");
    ASSERT_TRUE(COrgCache::GetAdList("none"));
    EXPECT_TRUE(COrgCache::GetAdList("none")->pictures.empty());

    // Loaded again after a change, the location's list is replaced.
    ASSERT_TRUE(Mgr()->Services().DeleteServiceAdPicsAt("021"));
    COrgCache::LoadAdList(*Mgr(), "021");
    EXPECT_TRUE(COrgCache::GetAdList("021")->pictures.empty());
}

}  // namespace
