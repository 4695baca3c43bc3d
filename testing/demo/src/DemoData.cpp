#include "DemoData.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

#include "DemoFiles.h"
#include "docservice/DocService.h"
#include "service/GroupService.h"
#include "tavloservice/TavloService.h"

namespace demo {
namespace {

std::string Bare(const DemoUser& u) { return u.account.node + "@z"; }

// The organisation tree beyond the demo accounts: the company's groups with a dozen colleagues on
// full cards, and a school where a child's parents meet the demo accounts.
void FillOrganisation(vt::svc::GroupService& groups) {
    struct Group {
        const char* id;
        const char* name;
    };
    static const Group kGroups[] = {{"7102", "前端组"}, {"7103", "后端组"}, {"7104", "测试组"}};
    for (const Group& g : kGroups)
        groups.AddDept({{"dept-id", g.id}, {"org-id", kOrgId}, {"parent-id", kDeptId}, {"name", g.name}});
    struct Colleague {
        const char* id;
        const char* name;
        const char* sex;
        const char* birthday;
        const char* hometown;
        const char* address;
        const char* school;
        const char* group;
    };
    static const Colleague kColleagues[] = {
        {"1101", "陈晓峰", "1", "1990-04-12", "浙江省@杭州市@西湖区", "上海市@浦东新区@世纪大道", "浙江大学",
         "7102"},
        {"1102", "林雨桐", "0", "1993-09-03", "福建省@厦门市", "上海市@徐汇区@漕溪北路", "厦门大学", "7102"},
        {"1103", "王志强", "1", "1987-01-25", "山东省@青岛市", "北京市@海淀区@中关村大街", "山东大学",
         "7102"},
        {"1104", "赵敏", "0", "1995-06-18", "四川省@成都市", "广东省@深圳市@南山区@科技园路", "四川大学",
         "7102"},
        {"1105", "刘建国", "1", "1984-11-30", "河南省@郑州市", "上海市@闵行区@莘庄", "郑州大学", "7103"},
        {"1106", "孙丽娜", "0", "1991-02-14", "辽宁省@大连市", "天津市@南开区@鞍山西道", "大连理工大学",
         "7103"},
        {"1107", "周文博", "1", "1989-08-08", "湖北省@武汉市", "湖北省@武汉市@洪山区@珞喻路", "华中科技大学",
         "7103"},
        {"1108", "吴佳怡", "0", "1996-12-01", "江苏省@苏州市", "上海市@长宁区@延安西路", "苏州大学", "7103"},
        {"1109", "郑凯", "1", "1992-05-20", "广东省@广州市", "广东省@广州市@天河区@体育西路", "中山大学",
         "7104"},
        {"1110", "何静", "0", "1994-03-07", "湖南省@长沙市", "香港@九龙", "湖南大学", "7104"},
        {"1111", "马超", "1", "1986-07-15", "陕西省@西安市", "重庆市@渝中区@解放碑", "西安交通大学", "7104"},
        {"1112", "高雪", "0", "1997-10-22", "黑龙江省@哈尔滨市", "上海市@静安区@南京西路", "哈尔滨工业大学",
         "7104"},
    };
    int n = 0;
    for (const Colleague& c : kColleagues) {
        groups.AddProfile({{"profile-id", c.id},
                           {"user-name", c.id},
                           {"name", c.name},
                           {"sex", c.sex},
                           {"mobile", "139000011" + std::string(c.id).substr(2)},
                           {"birthday", std::string(c.birthday) + " 00:00:00"},
                           {"hometown", c.hometown},
                           {"address", c.address},
                           {"school", c.school}});
        const std::string member = groups.AddMember(c.id, kOrgId, c.group);
        groups.UpdateMember(member, {{"email", std::string("user") + c.id + "@demo.example"},
                                     {"tel-office", "021-6000" + std::to_string(1000 + n++)}});
    }
    // a school: a class with a child whose parents are Bob and a colleague
    groups.AddOrg({{"org-id", kSchoolOrgId},
                   {"name", "演示实验小学"},
                   {"py-name", "yanshishiyanxiaoxue"},
                   {"type", "1"}});
    groups.AddDept(
        {{"dept-id", "7201"}, {"org-id", kSchoolOrgId}, {"parent-id", "0"}, {"name", "演示实验小学"}});
    groups.AddDept(
        {{"dept-id", "7202"}, {"org-id", kSchoolOrgId}, {"parent-id", "7201"}, {"name", "三年级二班"}});
    groups.AddProfile({{"profile-id", "1201"},
                       {"user-name", "1201"},
                       {"name", "小明"},
                       {"sex", "1"},
                       {"type", "1"},
                       {"birthday", "2017-05-06 00:00:00"}});
    groups.AddMember("1201", kSchoolOrgId, "7202");
    const struct {
        const char* id;
        const char* relation;
    } kParents[] = {{"1002", "爸爸"}, {"1102", "妈妈"}};
    for (const auto& p : kParents) {
        const std::string member = groups.AddMember(p.id, kSchoolOrgId, "7202");
        groups.UpdateMember(member, {{"identity-name", "家长"},
                                     {"children-name", "小明"},
                                     {"childeren-relationship", p.relation},
                                     {"tel-office", "13912345678"}});
    }
}

}  // namespace

const std::vector<DemoUser>& Users() {
    static const std::vector<DemoUser> users = {
        {{"13800000001", "veltis1", "1001"}, "Alice"},
        {{"13800000002", "veltis2", "1002"}, "Bob"},
    };
    return users;
}

const DemoUser& Guest() {
    static const DemoUser guest{{"13800000003", "veltis3", "1003"}, "Carol (guest)"};
    return guest;
}

void FillWebService(vt::test::TavloService& web, std::function<void(const std::string& mobile)> bound) {
    using vt::test::TavloService;
    web.SetResponder("getVC", [](const TavloService::Request& request) {
        std::printf("demo: phone binding code %s sent (%s)\n", kDemoVerifyCode, request.body.c_str());
        std::fflush(stdout);
        return TavloService::Reply{};
    });
    web.SetResponder("confirmVC", [](const TavloService::Request& request) {
        TavloService::Reply reply;
        const bool correct =
            request.body.find(std::string("\"vc\":\"") + kDemoVerifyCode + "\"") != std::string::npos;
        reply.data = correct ? "true" : "false";
        return reply;
    });
    web.SetResponder("bind", [bound = std::move(bound)](const TavloService::Request& request) {
        // the number as sent: "mobile":"..."
        const std::string key = "\"mobile\":\"";
        std::string mobile;
        if (size_t at = request.body.find(key); at != std::string::npos)
            mobile = request.body.substr(at + key.size(),
                                         request.body.find('"', at + key.size()) - at - key.size());
        if (bound && !mobile.empty())
            bound(mobile);
        TavloService::Reply reply;
        reply.data = "{\"profileId\":\"" + Guest().account.node +
                     "\",\"mobile\":" + TavloService::JsonText(mobile) + ",\"loginCode\":\"" +
                     kDemoLoginCode + "\"}";
        return reply;
    });
}

void AddBoundNumber(vt::svc::ScriptedService& service, vt::svc::GroupService& groups,
                    const std::string& mobile) {
    vt::svc::Account alias = Guest().account;
    alias.login = mobile;
    alias.password = kDemoLoginCode;
    service.AddAccount(alias);
    // the guest is a guest no more: a member type of its own, the number bound
    groups.UpdateProfile(Guest().account.node, {{"type", ""}, {"mobile", mobile}});
}

std::shared_ptr<vt::svc::GroupService> Fill(vt::svc::ScriptedService& service, DemoFiles* files) {
    std::vector<std::string> members;
    for (const DemoUser& u : Users()) {
        service.AddAccount(u.account);
        members.push_back(Bare(u));
    }
    service.SetRoom(kRoomJid, members);
    // the recall menu asks the service's time; the web pages of the demo's own services (all on the
    // loopback address) get the login script
    service.Locked([&] {
        service.Directory().liveTime = true;
        service.Directory().config["webauthhosts"] = "127.0.0.1";
    });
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
                            {"password", u.account.password},
                            {"sex", card == 1 ? "1" : "0"},
                            {"birthday", birthdays[card % 2]},
                            {"school", schools[card % 2]},
                            {"hometown", hometowns[card % 2]},
                            {"address", addresses[card % 2]}});
        ++card;
    }
    for (const DemoPerson& p : kClassPeople)
        groups->AddProfile({{"profile-id", p.node}, {"user-name", p.node}, {"name", p.name}});
    service.AddAccount(Guest().account);
    groups->AddProfile({{"profile-id", Guest().account.node},
                        {"user-name", Guest().account.node},
                        {"name", Guest().name},
                        {"mobile", Guest().account.login},
                        {"password", Guest().account.password},
                        {"type", "4"}});
    // the other people of the demo meeting (testing/demo/meeting.txt): their clients name them
    const struct {
        const char* id;
        const char* name;
    } kMeetingPeople[] = {{"2005", "Dana Price"}, {"2006", "Evan Wu"}, {"2007", "Frank Li"}};
    for (const auto& p : kMeetingPeople)
        groups->AddProfile({{"profile-id", p.id}, {"user-name", p.id}, {"name", p.name}});
    groups->SetVerifyCode(kDemoVerifyCode);
    // its logo, which the notice centre's session row shows
    const std::string logo =
        files ? files->Serve("org-logo.bmp", DemoAvatarPicture(96, 5, true)) : std::string();
    groups->AddOrg({{"org-id", kOrgId},
                    {"name", "演示科技有限公司"},
                    {"key-code", "DEMO7001"},
                    {"logo", logo},
                    {"admin", Users()[0].account.node}});
    groups->AddDept({{"dept-id", kDeptId}, {"org-id", kOrgId}, {"parent-id", "0"}, {"name", "研发部"}});
    for (const DemoUser& u : Users()) {
        const std::string member = groups->AddMember(u.account.node, kOrgId, kDeptId);
        groups->SetLoginStatus(u.account.node, 3);
        // both take the organisation's notices: the notice centre is named after it
        groups->UpdateMember(member, {{"enable-notice", "1"}});
        // Alice's membership may ring members' phones
        if (&u == &Users()[0])
            groups->UpdateMember(member, {{"enable-call", "1"}, {"call-number", u.account.login}});
    }
    FillOrganisation(*groups);
    // two more organisations to find ("演示"): one taking applications, one joined with a code;
    // Alice has a pending application to the first
    groups->AddOrg({{"org-id", kApplyOrgId}, {"name", "演示第二中学"}, {"type", "1"}, {"agree-type", "0"}});
    groups->AddOrg({{"org-id", kCodeOrgId},
                    {"name", "演示培训学校"},
                    {"type", "1"},
                    {"agree-type", "1"},
                    {"key-code", kJoinOrgCode}});
    groups->AddDept({{"dept-id", "7501"}, {"org-id", kCodeOrgId}, {"parent-id", "0"}, {"name", "教务处"}});
    groups->AddApplication(Users()[0].account.node, kApplyOrgId, 0);
    service.AddHandler("operate", "jabber:iq:group", groups);

    const DemoUser& a = Users()[0];
    const DemoUser& b = Users()[1];
    const std::time_t start = std::time(nullptr) - 3600;

    // Alice has sent two reliable notices, to Bob and to 研发部 (both accounts); Bob's session list
    // names the notice centre, Alice's sent list shows them with their readers
    service.Sync().SetNoticeDepartment(kDeptId, {Bare(a), Bare(b)});
    for (const DemoUser* u : {&a, &b})
        for (bool sender : {true, false})
            service.Sync().SetNextNoticeSequence(Bare(*u), sender, 1);
    const auto noticeDate = [](std::time_t t) {
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
        return std::string(text);
    };
    service.Sync().AddNotice(Bare(a), kOrgId, {{"user", Bare(b)}}, "周五项目评审",
                             "周五下午三点在三楼会议室评审演示项目，请带上本周的进度。",
                             noticeDate(start + 1200));
    service.Sync().AddNotice(Bare(a), kOrgId, {{"did", kDeptId}}, "研发部例会改期",
                             "本周例会改到周四上午十点。", noticeDate(start + 2400));
    // read before the demo, as the centre's badge of 0 says: a notice's push counts what is unread
    for (const DemoUser* u : {&a, &b})
        service.Sync().MarkNoticesRead(Bare(*u));
    // the session sync fetches the centre's newest notice as a stored message of the conversation
    for (int64_t s : {1, 2})
        for (const std::string& xml : service.Sync().NoticeHistory(Bare(b), false, {{s, s}}))
            service.StoreMessage(Bare(b), "relnotice.z", s, xml);
    service.Sync().SetSession(Bare(b), "relnotice.z", 2, 0);

    // the two accounts are friends; each one's phone contacts hold the other's number (the
    // organisation service finds its user), a stranger's and one to invite
    for (size_t i = 0; i < 2; ++i) {
        const DemoUser& self = Users()[i];
        const DemoUser& other = Users()[1 - i];
        const std::string luid = "P" + self.account.node + "-";
        service.Sync().SetFriend(
            Bare(self), Bare(other),
            {{"profileid", other.account.node}, {"name", other.name}, {"py-name", other.name}});
        service.Sync().SetPhoneContact(Bare(self), luid + "1", other.name + " (手机)", "", "",
                                       {other.account.login});
        service.Sync().SetPhoneContact(Bare(self), luid + "2", "快递员", "kuaidiyuan", "kdy",
                                       {"+86-13700001111"});
        service.Sync().SetPhoneContact(Bare(self), luid + "3", "王阿姨", "wangayi", "way",
                                       {"13700002222", "58123456"});
    }
    return groups;
}

namespace {

// A 24-bit BMP of width x height, every pixel from colour(x, y) as RGB, y from the top.
template <typename Colour>
std::string DemoBmp(int width, int height, Colour colour) {
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowSize * height);
    std::string bmp(54 + dataSize, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<unsigned char, 3> c = colour(x, height - 1 - y);  // rows go bottom-up
            char* px = &bmp[54 + static_cast<size_t>(y) * rowSize + static_cast<size_t>(x) * 3];
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<char>(c[2 - k]);  // BGR
        }
    }
    return bmp;
}

}  // namespace

std::string DemoPicture(int width, int height, int hue) {
    // eight bars of colour turned by hue, a darker band along the bottom
    static const unsigned char kBars[8][3] = {{235, 235, 235}, {230, 200, 40}, {40, 200, 220}, {60, 190, 70},
                                              {200, 60, 190},  {210, 60, 50},  {50, 70, 200},  {30, 30, 30}};
    return DemoBmp(width, height, [&](int x, int y) {
        const unsigned char* c = kBars[(x * 8 / width + hue) % 8];
        const bool band = y >= height - height / 5;
        return std::array<unsigned char, 3>{static_cast<unsigned char>(band ? c[0] / 3 : c[0]),
                                            static_cast<unsigned char>(band ? c[1] / 3 : c[1]),
                                            static_cast<unsigned char>(band ? c[2] / 3 : c[2])};
    });
}

std::string DemoAvatarPicture(int size, int hue, bool room) {
    static const unsigned char kDiscs[6][3] = {{66, 133, 244}, {52, 168, 83}, {251, 140, 0},
                                               {171, 71, 188}, {0, 150, 136}, {229, 57, 53}};
    const unsigned char* disc = kDiscs[hue % 6];
    const double r = size / 2.0;
    auto inCircle = [](double x, double y, double cx, double cy, double radius) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    // a person: a head and, below it, the top of a wider body cut by the disc
    auto person = [&](double x, double y, double cx, double scale) {
        return inCircle(x, y, cx, r * 0.78, r * 0.34 * scale) ||
               (y > r * 1.18 && inCircle(x, y, cx, r * 1.95, r * 0.72 * scale));
    };
    return DemoBmp(size, size, [&](int px, int py) {
        const double x = px + 0.5, y = py + 0.5;
        if (!inCircle(x, y, r, r, r))
            return std::array<unsigned char, 3>{255, 255, 255};
        const bool figure =
            room ? person(x, y, r * 0.55, 0.7) || person(x, y, r * 1.45, 0.7) || person(x, y, r, 0.85)
                 : person(x, y, r, 1.0);
        if (figure)
            return std::array<unsigned char, 3>{250, 250, 250};
        return std::array<unsigned char, 3>{disc[0], disc[1], disc[2]};
    });
}

void FillRooms(vt::svc::ScriptedService& service, DemoFiles& files) {
    const std::string alice = Bare(Users()[0]);
    const std::string bob = Bare(Users()[1]);
    // messages to the organisation's room reach both accounts as those of the demo room do
    service.SetRoom(kOrgRoomJid, {alice, bob});
    const std::string selfBuilt = files.Serve("room-self.bmp", DemoAvatarPicture(96, 2, true));
    const std::string org = files.Serve("room-org.bmp", DemoAvatarPicture(96, 4, true));
    service.Locked([&] {
        vt::svc::DirectoryData& d = service.Directory();
        vt::svc::DirectoryData::Room room;
        room.jid = kRoomJid;
        room.name = room.subject = "演示群";
        room.type = 2;
        room.avatar = selfBuilt;
        room.members = {{alice, 3}, {bob, 2}};
        room.config = {{"invite", "1"}, {"needaudit", "0"}};
        d.rooms.push_back(room);
        room = {};
        room.jid = kOrgRoomJid;
        room.name = room.subject = "研发部";
        room.type = 1;
        room.orgid = kOrgId;
        room.avatar = org;
        room.members = {{alice, 3}, {bob, 2}};
        room.config = {{"invite", "0"}};
        d.rooms.push_back(room);
        d.roomsEtag = "demo-rooms";
    });
}

void FillMoments(vt::svc::ScriptedService& service, DemoFiles& files) {
    using Data = vt::svc::DirectoryData;
    const std::string alice = Bare(Users()[0]);
    const std::string bob = Bare(Users()[1]);
    const std::string picture1 = DemoPicture(320, 180, 0);
    const std::string picture2 = DemoPicture(320, 180, 3);
    const std::string notes = "动态演示说明：这份文件放在演示文件服务器上，可以在动态里下载。\n";
    const std::string url1 = files.Serve("bars.bmp", picture1);
    const std::string url2 = files.Serve("bars2.bmp", picture2);
    const std::string urlNotes = files.Serve("notes.txt", notes);
    auto text = [](const std::string& t) { return "<s type='0'>" + t + "</s>"; };
    auto file = [](int type, const std::string& name, size_t size, const std::string& url) {
        return "<s type='" + std::to_string(type) + "' fileName='" + name + "' fileSize='" +
               std::to_string(size) + "'>" + url + "</s>";
    };
    auto moment = [](const std::string& id, const std::string& publisher, const std::string& time,
                     const std::string& sections) {
        Data::Moment m;
        m.id = id;
        m.publisher = publisher;
        m.time = time;
        m.sections = "<sections>" + sections + "</sections>";
        return m;
    };
    std::vector<Data::Moment> moments;
    moments.push_back(
        moment("100001", alice, "20260105091500", text("欢迎使用动态！这是演示服务里的第一条动态。")));
    moments.push_back(moment("100002", bob, "20260105101000",
                             text("周末去看了展览，分享两张图。") +
                                 file(1, "bars.bmp", picture1.size(), url1) +
                                 file(1, "bars2.bmp", picture2.size(), url2)));
    moments.push_back(
        moment("100003", alice, "20260105113000",
               text("演示说明文件，欢迎下载。") + file(2, "动态演示说明.txt", notes.size(), urlNotes)));
    moments.push_back(
        moment("100004", bob, "20260105140000",
               text("这个网站不错。") +
                   "<s type='3'><title>演示网站</title><abstract>一个用来演示分享链接的网页。</abstract>"
                   "<iconUrl/><url>https://example.com/</url><fromUrl>https://example.com/</fromUrl>"
                   "<from>演示网站</from></s>"));
    moments.push_back(moment("100005", alice, "20260105160000", text("下午的会议改到三点，大家注意时间。")));
    moments[4].comments = {{"c1", bob, "", "", "收到，三点见。", "20260105161000"},
                           {"c2", alice, bob, "c1", "好的，谢谢。", "20260105162000"}};
    moments[4].likes = {{bob, 10}};
    moments[1].comments = {{"c3", alice, "", "", "拍得真好！", "20260105103000"}};
    moments[1].likes = {{alice, 10}, {bob, 20}};

    // each account's moment messages, newest first by msgId, chained by nextId
    auto message = [&moments](int64_t id, int64_t next, int type, const std::string& owner,
                              const std::string& from, const std::string& momentId, const std::string& detail,
                              const std::string& time) {
        Data::MomentMessage m;
        m.msgId = id;
        m.nextId = next;
        m.type = type;
        m.owner = owner;
        m.from = from;
        m.publisher = owner;
        m.momentId = momentId;
        m.detail = detail;  // the comment's text
        for (const Data::Moment& moment : moments)
            if (moment.id == momentId)
                m.content = moment.sections;
        m.time = time;
        return m;
    };
    std::vector<Data::MomentMessage> messages = {
        message(11, 0, 2, bob, alice, "100002", "", "20260105102500"),
        message(12, 0, 1, alice, bob, "100005", "收到，三点见。", "20260105161000"),
        message(13, 11, 1, bob, alice, "100002", "拍得真好！", "20260105103000"),
        message(14, 12, 2, alice, bob, "100005", "", "20260105161500"),
    };
    service.Locked([&] {
        auto& data = service.Directory().moments;
        data.moments = moments;
        data.messages = messages;
        data.unread[alice] = {0, 2};
        data.unread[bob] = {0, 2};
    });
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
