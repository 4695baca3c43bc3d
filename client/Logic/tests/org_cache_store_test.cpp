// The organisation cache pulls the service directory from the store.
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"
#include "Logic/OrgCache.h"

namespace {

class OrgCacheStoreTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("st")); }

    COrgCache cache;
};

TEST_F(OrgCacheStoreTest, ServicesAndAdListsComeFromTheStore) {
    ASSERT_TRUE(datatest::AddServices(Mgr()));
    // A service already listed stays as it is: loading twice lists each once.
    auto listed = std::make_shared<stServiceInfo>();
    listed->serviceID = "svc0@z";
    listed->serviceName = "cached";
    ASSERT_TRUE(cache.AddService(listed));
    cache.LoadServices(*Mgr());
    cache.LoadServices(*Mgr());
    auto services = cache.GetServices();
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[0]->serviceName, "cached");
    EXPECT_EQ(services[2]->sortIndex, 5000000002LL);

    ASSERT_TRUE(datatest::AddAds(Mgr()));
    cache.LoadAdList(*Mgr(), "021");
    cache.LoadAdList(*Mgr(), "022");
    cache.LoadAdList(*Mgr(), "none");
    EXPECT_EQ(cache.GetAdList("021")->intervalTime, 8);
    EXPECT_EQ(cache.GetAdList("021")->pictures.size(), 2u);
    EXPECT_EQ(cache.GetAdList("022")->intervalTime, 5);
    EXPECT_EQ(cache.GetAdList("022")->pictures.at(0)->location, "022");
    ASSERT_TRUE(cache.GetAdList("none"));
    EXPECT_TRUE(cache.GetAdList("none")->pictures.empty());

    // Loaded again after a change, the location's list is replaced.
    ASSERT_TRUE(Mgr()->Services().DeleteServiceAdPicsAt("021"));
    cache.LoadAdList(*Mgr(), "021");
    EXPECT_TRUE(cache.GetAdList("021")->pictures.empty());
}

}  // namespace
