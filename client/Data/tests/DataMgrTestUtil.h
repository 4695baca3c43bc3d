// A fresh account for each test: a temporary application-data folder, an account name of its own,
// and the data manager deleted afterwards.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/DataMgr.h"
#include "Records/ServiceRecords.h"
#include "testing/TempEnv.h"

namespace datatest {

// Every cell of every row of a statement, as text, on a connection of the test's own.
inline std::vector<std::vector<std::string>> Rows(sqlite3* db, const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                row.push_back(t ? t : "<null>");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(st);
    return rows;
}

inline std::vector<std::vector<std::string>> Rows(const std::string& file, const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        rows = Rows(db, sql);
    sqlite3_close(db);
    return rows;
}

// The services svc0@z .. svc2@z (sort indexes past 32 bits); false when one is not written.
inline bool AddServices(CDataMgr* mgr)
{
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
inline bool AddAds(CDataMgr* mgr)
{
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
    std::string AccountDb(const std::string& user) { return env.path("appdata/Veltis/" + user + "/Veltis.db").string(); }
    std::string AvatarDb() { return env.path("appdata/Veltis/defaultAvator.db").string(); }
};

}  // namespace datatest
