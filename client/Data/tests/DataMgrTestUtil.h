// A fresh account for each test: a temporary application-data folder, an account name of its own,
// and the data manager deleted afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Data/DataMgr.h"
#include "Records/ServiceRecords.h"
#include "testing/SqliteRows.h"
#include "testing/TempEnv.h"

namespace datatest {

using vt::test::Rows;

// The services svc0@z .. svc2@z (sort indexes past 32 bits); false when one is not written.
inline bool AddServices(CDataMgr* mgr) {
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<stServiceInfo>();
        s->serviceID = "svc" + std::to_string(i) + "@z";
        s->serviceName = "S";
        s->sortIndex = 5000000000LL + i;
        if (!mgr->AddOrUpdateServiceInfo(s))
            return false;
    }
    return true;
}

// The ad space "021" (8 seconds) with the pictures p1 and p2, and the picture p3 at "022".
inline bool AddAds(CDataMgr* mgr) {
    if (!mgr->AddOrUpdateServiceAd({"021", 8}))
        return false;
    for (auto [id, loc] : {std::pair{"p1", "021"}, {"p2", "021"}, {"p3", "022"}}) {
        auto pic = std::make_shared<stAdPicInfo>();
        pic->adPicId = id;
        pic->location = loc;
        if (!mgr->AddOrUpdateServiceAdPic(pic))
            return false;
    }
    return true;
}

class DataMgrTest : public vt::test::TempEnvTest {
protected:
    void TearDown() override { delete CDataMgr::GetInstance(); }
    CDataMgr* Mgr() { return CDataMgr::GetInstance(); }
    std::string AccountDb(const std::string& user) {
        return env.path("appdata/Veltis/" + user + "/Veltis.db").string();
    }
    std::string AvatarDb() { return env.path("appdata/Veltis/defaultAvator.db").string(); }
};

}  // namespace datatest
