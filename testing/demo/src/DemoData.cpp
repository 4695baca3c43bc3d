#include "DemoData.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

#include "docservice/DocService.h"
#include "service/GroupService.h"

namespace demo {
namespace {

struct SampleLine {
    size_t from;  // index into Users(); the other user is the recipient
    const char* text;
};

// The conversation of the two demo users before the demo starts (plain texts: no markup characters).
constexpr SampleLine kHistory[] = {
    {0, "你好，Bob！这是演示服务里的第一条消息。"},
    {1, "你好，Alice，收到了。"},
    {0, "用两个客户端窗口登录两个演示账号，就可以互相发消息。"},
};

std::string Bare(const DemoUser& u) { return u.account.node + "@z"; }

std::string Field(const std::string& var, const std::string& value) {
    return "<field var='" + var + "'><value>" + value + "</value></field>";
}

// A chat message as both users got it: numbered, dated, in the form the service delivers.
std::string Stanza(const DemoUser& from, const DemoUser& to, int64_t sequence, std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char date[64];
    std::snprintf(date, sizeof date, "%d-%d-%d %d:%d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    char id[40];
    std::snprintf(id, sizeof id, "%032llX", 0xDE300000ULL + static_cast<unsigned long long>(sequence));
    // a text body holds its sections as escaped XML, one text section here
    const std::string body = std::string("&lt;sections&gt;&lt;s type='0'&gt;") + kHistory[sequence - 1].text +
                             "&lt;/s&gt;&lt;/sections&gt;";
    return "<message to='" + Bare(to) + "' id='" + id + "' type='chat' from='" + Bare(from) +
           "/pc_win'><body type='1' hasAt='false'>" + body + "</body><thread>gloox" + id + "</thread>" +
           "<x xmlns='jabber:x:data' type='result'>" + Field("date", date) +
           Field("sequence", std::to_string(sequence)) + Field("status", std::to_string(sequence)) +
           "</x></message>";
}

}  // namespace

const std::vector<DemoUser>& Users() {
    static const std::vector<DemoUser> users = {
        {{"13800000001", "veltis1", "1001"}, "Alice"},
        {{"13800000002", "veltis2", "1002"}, "Bob"},
    };
    return users;
}

void Fill(vt::svc::ScriptedService& service) {
    std::vector<std::string> members;
    for (const DemoUser& u : Users()) {
        service.AddAccount(u.account);
        members.push_back(Bare(u));
    }
    service.SetRoom(kRoomJid, members);
    // the recall menu asks the service's time
    service.Locked([&] { service.Directory().liveTime = true; });
    // the organisation service knows each account's profile: the clients name their sessions
    auto groups = std::make_shared<vt::svc::GroupService>();
    // and what their personal information cards show
    const char* const birthdays[] = {"1992-03-18 00:00:00", "1988-11-02 00:00:00"};
    const char* const schools[] = {"演示第一中学", "演示大学"};
    // addresses and home towns as the cards store them: area names joined by "@/"
    const char* const hometowns[] = {"浙江省@/杭州市@/西湖区", "四川省@/成都市@/武侯区"};
    const char* const addresses[] = {"上海市@/浦东新区@/世纪大道100号", "香港@/德辅道中88号"};
    size_t card = 0;
    for (const DemoUser& u : Users()) {
        groups->AddProfile({{"profile-id", u.account.node},
                            {"user-name", u.account.node},
                            {"name", u.name},
                            {"mobile", u.account.login},
                            {"sex", card == 1 ? "1" : "0"},
                            {"birthday", birthdays[card % 2]},
                            {"school", schools[card % 2]},
                            {"hometown", hometowns[card % 2]},
                            {"address", addresses[card % 2]}});
        ++card;
    }
    groups->AddOrg({{"org-id", kOrgId},
                    {"name", "演示科技有限公司"},
                    {"key-code", "DEMO7001"},
                    {"admin", Users()[0].account.node}});
    groups->AddDept({{"dept-id", kDeptId}, {"org-id", kOrgId}, {"parent-id", "0"}, {"name", "研发部"}});
    for (const DemoUser& u : Users())
        groups->AddMember(u.account.node, kOrgId, kDeptId);
    service.AddHandler("operate", "jabber:iq:group", groups);

    // the history holds the sample conversation; the first new message follows it, so the
    // clients see the gap and ask for what came before
    const DemoUser& a = Users()[0];
    const DemoUser& b = Users()[1];
    const std::time_t start = std::time(nullptr) - 3600;
    int64_t sequence = 0;
    for (const SampleLine& line : kHistory) {
        ++sequence;
        const DemoUser& from = Users()[line.from];
        const DemoUser& to = Users()[1 - line.from];
        const std::string xml = Stanza(from, to, sequence, start + sequence * 60);
        service.StoreMessage(Bare(a), Bare(b), sequence, xml);
        service.StoreMessage(Bare(b), Bare(a), sequence, xml);
    }
    service.SetNextSequence(vt::svc::ScriptedService::ConversationKey(Bare(a), Bare(b)), sequence + 1);
    // each user's session list holds the conversation, so a client that signs in shows it; the
    // last sample line is Alice's, not yet read by Bob
    service.Sync().SetSession(Bare(a), Bare(b), sequence, 0);
    service.Sync().SetSession(Bare(b), Bare(a), sequence, 1);
    service.SetUnread(Bare(b), Bare(a), 1);
}

void FillDocuments(vt::test::DocService& docs) {
    struct DemoDocument {
        const char* scope;
        const char* folder;
        const char* name;
        const char* text;  // the content; generated letters of `size` bytes when empty
        uint64_t size;
        const char* when;
    };
    // every user's own folders (listed to that user only)
    static const DemoDocument kOwn[] = {
        {"pri", "doc", "会议纪要.txt", "周一例会：\n1. 演示版本本周发布。\n2. 文档窗口接入演示服务。\n", 0,
         "2024-05-06 10:30"},
        {"pri", "doc", "readme.txt", "Files in this folder come from the demo service.\n", 0,
         "2024-05-07 09:12"},
        {"pri", "pic", "截图说明.txt", "截图保存在本地，这里只放说明。\n", 0, "2024-05-08 16:45"},
        {"pri", "imp", "通讯录备份.csv", "姓名,手机\nAlice,13800000001\nBob,13800000002\n", 0,
         "2024-05-09 11:20"},
        {"pri", "other", "设备日志.log", "", 3u << 20, "2024-05-10 08:05"},
    };
    // the organisation's folders (listed with the organisation's token)
    static const DemoDocument kShared[] = {
        {"pub", "orgFile", "员工手册.txt", "第一章 总则\n本手册适用于演示科技有限公司全体员工。\n", 0,
         "2024-04-01 09:00"},
        {"pub", "orgOfficeFile", "值班表.csv", "日期,值班人\n周一,Alice\n周二,Bob\n", 0, "2024-04-15 14:00"},
        {"pub", "orgOther", "发布记录.log", "", 512u << 10, "2024-04-20 18:30"},
    };
    int next = 1;
    auto id = [&next] { return "D" + std::to_string(next++); };
    for (const DemoUser& u : Users())
        for (const DemoDocument& d : kOwn)
            docs.AddFileOf(u.account.node, {id(), d.scope, d.folder, d.name, "", d.text, d.size, d.when});
    for (const DemoDocument& d : kShared)
        docs.AddFile({id(), d.scope, d.folder, d.name, kOrgId, d.text, d.size, d.when});
}

}  // namespace demo
