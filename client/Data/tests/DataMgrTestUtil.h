// A fresh account for each test: a temporary application-data folder, an account name of its own,
// and the data manager deleted afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Data/DataMgr.h"
#include "Records/Jid.h"
#include "Records/MessageStruct.h"
#include "Records/ServiceRecords.h"
#include "testing/SqliteRows.h"
#include "testing/TempEnv.h"

namespace datatest {

// A received message whose body is one text section, whatever its content type says.
inline CMessageStruct TextMessage(const std::string& conv, int64_t seq, const std::string& id,
                                  MessageState state = MessageState::Read,
                                  ContentType contentType = ContentType::Text, int32_t time = 1000,
                                  const std::string& text = "hi") {
    CMessageStruct m;
    m.conversation = CJid(conv);
    m.sender = CJid(conv + "/pc");
    m.recipient = CJid("me@z");
    m.sequence = seq;
    m.stanzaId = id;
    m.state = state;
    m.contentType = contentType;
    m.datetime = time;
    m.content = "<sections><s type=\"0\"><![CDATA[" + text + "]]></s></sections>";
    m.searchKey = text;  // the body's plain text, as the logic layer hands it over
    return m;
}

using vt::test::Rows;

// Every table's rows in rowid order, each cell as SQLite quotes it (a text "5" and an integer 5
// differ); tables by name. Indexes are left out.
inline std::string DumpTables(const std::string& file) {
    std::string out;
    for (const auto& table : Rows(file,
                                  "select name, sql from sqlite_master where type='table' and name not "
                                  "like 'sqlite_%' order by name")) {
        out += "table " + table[1] + "\n";
        std::string cells;
        for (const auto& col : Rows(file, "select name from pragma_table_info('" + table[0] + "')"))
            cells += std::string(cells.empty() ? "" : "||'|'||") + "quote(\"" + col[0] + "\")";
        for (const auto& row : Rows(file, "select " + cells + " from \"" + table[0] + "\" order by rowid"))
            out += "  " + row[0] + "\n";
    }
    return out;
}

// The services svc0@z .. svc2@z (sort indexes past 32 bits); false when one is not written.
inline bool AddServices(CDataMgr* mgr) {
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<stServiceInfo>();
        s->serviceID = "svc" + std::to_string(i) + "@z";
        s->serviceName = "S";
        s->sortIndex = 5000000000LL + i;
        if (!mgr->Services().AddOrUpdateServiceInfo(s))
            return false;
    }
    return true;
}

// The ad space "021" (8 seconds) with the pictures p1 and p2, and the picture p3 at "022".
inline bool AddAds(CDataMgr* mgr) {
    if (!mgr->Services().AddOrUpdateServiceAd({"021", 8}))
        return false;
    for (auto [id, loc] : {std::pair{"p1", "021"}, {"p2", "021"}, {"p3", "022"}}) {
        auto pic = std::make_shared<stAdPicInfo>();
        pic->adPicId = id;
        pic->location = loc;
        if (!mgr->Services().AddOrUpdateServiceAdPic(pic))
            return false;
    }
    return true;
}

// The member columns every member store writes: the jid <letter><id>@veltis, an avatar address of
// the id, the name, the gender, a mobile number of the prefix and the id, and the type "0".
inline void FillSummary(stMemberSummary& m, int64_t id, const std::string& letter, const std::string& name,
                        int gender, const std::string& mobilePrefix) {
    m.profileid = id;
    m.jid = letter + std::to_string(id) + "@veltis";
    m.avatar = "http://a/" + std::to_string(id);
    m.name = name;
    m.gender = gender;
    m.mobile = mobilePrefix + std::to_string(id);
    m.type = "0";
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
