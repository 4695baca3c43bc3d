// The conversation of the two demo users before the demo starts: texts over six days, files on the
// file server, a shared link, a colleague's card and an invitation to the demo room.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>
#include <utility>

#include "DemoData.h"
#include "DemoFiles.h"

namespace demo {
namespace {

enum class Kind { Text, File, Link, Card, Room };

struct SampleLine {
    size_t from;  // index into Users(); the other user is the recipient
    Kind kind;
    const char* text;  // the text (no markup characters), or the file's or card's name
};

constexpr size_t A = 0, B = 1;
using K = Kind;

// clang-format off
constexpr SampleLine kHistory[] = {
    {A, K::Text, "你好，Bob！这是演示服务里的第一条消息。"},
    {B, K::Text, "你好，Alice，收到了。"},
    {A, K::Text, "用两个客户端窗口登录两个演示账号，就可以互相发消息。"},
    {B, K::Text, "好的，我先看看演示项目的安排。"},
    {A, K::Text, "这周要把演示环境搭起来，周五给客户看。"},
    {B, K::Text, "时间有点紧，我们分一下工吧。"},
    {A, K::Text, "你负责聊天和文件，我负责组织架构和通知。"},
    {B, K::Text, "没问题。测试账号够用吗？"},
    {A, K::Text, "够了，两个演示账号再加一个访客账号。"},
    {B, K::Text, "访客账号要先绑定手机号吧？"},
    {A, K::Text, "对，验证码是 246810，演示服务会打印出来。"},
    {B, K::Text, "明白了，我下午试一下。"},
    {A, K::File, "演示安排.txt"},
    {B, K::Text, "安排表收到了，我看完再回复你。"},
    {A, K::Text, "有问题直接在表里标出来。"},
    {B, K::Text, "第二项的时间是不是写错了？"},
    {A, K::Text, "是的，应该是周三上午，我改一下。"},
    {B, K::Text, "好，那我周三上午准备聊天记录的演示。"},
    {A, K::Text, "聊天记录要多一些，至少翻三页。"},
    {B, K::Text, "那我们这两天多聊几句就够了。"},
    {A, K::Text, "早上好！今天先开个短会？"},
    {B, K::Text, "早，十点可以吗？"},
    {A, K::Text, "可以，会议室我来订。"},
    {B, K::Text, "三楼的小会议室比较安静。"},
    {A, K::Text, "订好了，三楼 302。"},
    {B, K::Text, "收到，我带上笔记本。"},
    {A, K::Text, "会上顺便过一下文件传输的流程。"},
    {B, K::Text, "离线文件和在线文件都要演示吗？"},
    {A, K::Text, "都要。离线文件最大 50 MB。"},
    {B, K::Text, "在线文件需要两边都在线，我们俩开两个客户端就行。"},
    {A, K::Text, "对，文件面板会显示进度和速度。"},
    {B, K::Text, "我再准备几个小文件用来演示。"},
    {B, K::File, "测试记录.csv"},
    {A, K::Text, "测试记录收到了，格式很清楚。"},
    {B, K::Text, "后面我每天更新一次。"},
    {A, K::Text, "好的，辛苦了。"},
    {B, K::Text, "中午一起吃饭吗？"},
    {A, K::Text, "好啊，楼下那家面馆？"},
    {B, K::Text, "行，十二点楼下见。"},
    {A, K::Text, "我可能晚五分钟，先帮我点一碗牛肉面。"},
    {B, K::Text, "昨天的会议纪要我整理好了。"},
    {A, K::Text, "发我看看。"},
    {B, K::File, "会议纪要.md"},
    {A, K::Text, "写得很好，第三条我补充了一点。"},
    {B, K::Text, "补充得对，客户肯定会问权限的问题。"},
    {A, K::Text, "管理员和普通成员的区别要讲清楚。"},
    {B, K::Text, "我在演示群里放了一个例子。"},
    {A, K::Room, "演示群"},
    {B, K::Text, "这个群里我们两个都在。"},
    {A, K::Text, "群名片和群设置也可以一起演示。"},
    {B, K::Text, "好主意，我记下来了。"},
    {A, K::Text, "今天的进度怎么样？"},
    {B, K::Text, "聊天页面基本没问题了，还剩历史记录。"},
    {A, K::Text, "历史记录要能按日期跳转。"},
    {B, K::Text, "日历按钮已经可以用了。"},
    {A, K::Text, "搜索呢？"},
    {B, K::Text, "搜索也可以，输入关键字就能找到。"},
    {A, K::Text, "试试搜“会议”这个词。"},
    {B, K::Text, "找到了好几条，翻页也正常。"},
    {A, K::Text, "太好了。"},
    {B, K::Text, "我把项目说明的链接发你。"},
    {B, K::Link, "Veltis 演示项目说明"},
    {A, K::Text, "链接打开了，内容挺全的。"},
    {B, K::Text, "客户那边也可以看这个页面。"},
    {A, K::Text, "卡片还可以转发给其他联系人。"},
    {B, K::Text, "转发的时候会弹出选择联系人的窗口。"},
    {A, K::Text, "对，可以选人，也可以选群。"},
    {B, K::Text, "这个功能演示的时候一定要展示。"},
    {A, K::Text, "我把前端组陈晓峰的名片发你，界面的问题可以找他。"},
    {A, K::Card, "陈晓峰"},
    {B, K::Text, "收到，我加一下他。"},
    {A, K::Text, "他对聊天界面最熟。"},
    {B, K::Text, "我刚问了他，表情面板的问题已经修好了。"},
    {A, K::Text, "那就好。"},
    {B, K::Text, "明天是周四，例会改到上午十点了。"},
    {A, K::Text, "我看到通知了，谢谢提醒。"},
    {B, K::Text, "例会上要不要先演示一遍？"},
    {A, K::Text, "可以，先在部门里练一次。"},
    {B, K::Text, "我准备十分钟左右的内容。"},
    {A, K::Text, "我讲组织架构，五分钟就够。"},
    {A, K::Text, "例会上大家提了几个问题。"},
    {B, K::Text, "主要是文件传输那块吧？"},
    {A, K::Text, "对，有人问大文件能不能断点续传。"},
    {B, K::Text, "这个不在这次的范围里。"},
    {A, K::Text, "我也是这么回答的。"},
    {B, K::Text, "还有人问消息能不能撤回。"},
    {A, K::Text, "两分钟以内可以撤回。"},
    {B, K::Text, "我演示的时候撤回一条给他们看。"},
    {A, K::Text, "好。周报我也写好了。"},
    {A, K::File, "周报.txt"},
    {B, K::Text, "周报收到，我这部分没问题。"},
    {A, K::Text, "那我发给经理了。"},
    {B, K::Text, "好的。"},
    {A, K::Text, "明天上午九点半到客户那边。"},
    {B, K::Text, "我九点在公司门口等你。"},
    {A, K::Text, "记得带上投影的转接头。"},
    {B, K::Text, "已经放包里了。"},
    {A, K::Text, "演示用的电脑充好电了吗？"},
    {B, K::Text, "充好了，备用电源也带了。"},
    {A, K::Text, "那就没问题了，明天见。"},
    {B, K::Text, "明天见！"},
    {A, K::Text, "今天的演示很顺利！"},
    {B, K::Text, "客户对聊天记录的翻页很满意。"},
    {A, K::Text, "文件传输也没出问题。"},
    {B, K::Text, "他们问什么时候能正式用。"},
    {A, K::Text, "我说下个月先在一个部门试用。"},
    {B, K::Text, "试用的账号要提前准备。"},
    {A, K::Text, "我列了一个名单，你帮我看看。"},
    {A, K::File, "试用名单.txt"},
    {B, K::Text, "名单没问题，可以发给管理员了。"},
    {A, K::Text, "好，我下午发。"},
    {B, K::Text, "演示截图我也整理了一张。"},
    {B, K::File, "演示截图.bmp"},
    {A, K::Text, "截图很清楚，放进总结里吧。"},
    {B, K::Text, "总结我周一交。"},
    {A, K::Text, "不着急，周末好好休息。"},
    {B, K::Text, "谢谢，你也是。"},
    {A, K::Text, "下周见！"},
    {B, K::Text, "下周见。"},
    {A, K::Text, "周一记得把总结发到演示群里。"},
};
// clang-format on

constexpr size_t kDays = 6;
constexpr size_t kPerDay = (std::size(kHistory) + kDays - 1) / kDays;

std::string BareOf(const DemoUser& u) { return u.account.node + "@z"; }

std::string Field(const std::string& var, const std::string& value) {
    return "<field var='" + var + "'><value>" + value + "</value></field>";
}

// XML text as the body's text holds it (the body is escaped once more into the stanza).
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// The small files of the conversation, made here and served by the file server.
std::string FileContent(const std::string& name) {
    if (name == "演示截图.bmp")
        return DemoPicture(240, 135, 5);
    if (name == "测试记录.csv")
        return "日期,项目,结果\n周一,登录,通过\n周一,聊天,通过\n周二,文件传输,通过\n周二,历史记录,通过\n";
    if (name == "会议纪要.md")
        return "# 演示准备会\n\n1. 周五给客户演示。\n2. 聊天与文件由 Bob 负责。\n3. "
               "讲清管理员与成员的权限。\n";
    if (name == "试用名单.txt")
        return "研发部：Alice、Bob\n前端组：陈晓峰、林雨桐\n后端组：刘建国、孙丽娜\n";
    return std::string("演示文件：") + name + "\n这份文件放在演示文件服务器上，可以在聊天里下载。\n";
}

// The message body (type and escaped XML text) of a line.
std::pair<int, std::string> Body(const SampleLine& line, DemoFiles& files) {
    const std::string text = line.text;
    switch (line.kind) {
    case Kind::Text: return {1, "<sections><s type='0'>" + text + "</s></sections>"};
    case Kind::File: {
        const std::string content = FileContent(text);
        // served under a plain name: the address stays ASCII
        const std::string url =
            files.Serve("chat-" + std::to_string(&line - kHistory) + text.substr(text.rfind('.')), content);
        return {3, "<file fileName='" + Escape(text) + "' fileSize='" + std::to_string(content.size()) +
                       "'><fileUrl>" + Escape(url) + "</fileUrl></file>"};
    }
    case Kind::Link:
        return {5, "<richText><title>" + text + "</title><abstract>演示环境、账号、聊天与文件传输的说明" +
                       "</abstract><url>https://example.com/veltis/demo</url></richText>"};
    case Kind::Card:
        return {5, "<richText><title>名片：" + text + "</title><abstract>前端组 · 演示科技有限公司" +
                       "</abstract><iconUrl>" +
                       Escape(files.Serve("card-1101.bmp", DemoAvatarPicture(96, 3, false))) +
                       "</iconUrl></richText>"};
    case Kind::Room:
        return {5, "<richText><title>" + text + "</title><roomJid>" + kRoomJid + "</roomJid></richText>"};
    }
    return {1, ""};
}

// A message as both users got it: numbered, dated, in the form the service delivers.
std::string Stanza(const DemoUser& from, const DemoUser& to, int64_t sequence, std::time_t when,
                   const std::pair<int, std::string>& body) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char date[64];
    std::snprintf(date, sizeof date, "%d-%d-%d %d:%d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    char id[40];
    std::snprintf(id, sizeof id, "%032llX", 0xDE300000ULL + static_cast<unsigned long long>(sequence));
    return "<message to='" + BareOf(to) + "' id='" + id + "' type='chat' from='" + BareOf(from) +
           "/pc_win'><body type='" + std::to_string(body.first) + "' hasAt='false'>" + Escape(body.second) +
           "</body><thread>gloox" + id + "</thread>" + "<x xmlns='jabber:x:data' type='result'>" +
           Field("date", date) + Field("sequence", std::to_string(sequence)) +
           Field("status", std::to_string(sequence)) + "</x></message>";
}

}  // namespace

size_t SampleHistorySize() { return std::size(kHistory); }

void FillHistory(vt::svc::ScriptedService& service, DemoFiles& files) {
    // the history holds the sample conversation; the first new message follows it, so the
    // clients see the gap and ask for what came before
    const DemoUser& a = Users()[0];
    const DemoUser& b = Users()[1];
    // one day's lines from nine in the morning, a quarter of an hour apart, the last day today
    std::tm today{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &today);
    today.tm_hour = 9;
    today.tm_min = today.tm_sec = 0;
    const std::time_t lastMorning = std::mktime(&today);
    int64_t sequence = 0;
    for (const SampleLine& line : kHistory) {
        const size_t day = static_cast<size_t>(sequence) / kPerDay;
        const size_t at = static_cast<size_t>(sequence) % kPerDay;
        std::time_t when = lastMorning - static_cast<std::time_t>((kDays - 1 - day) * 24 * 3600) +
                           static_cast<std::time_t>(at * 15 * 60);
        when = std::min(when, now - static_cast<std::time_t>(std::size(kHistory) - sequence) * 60);
        ++sequence;
        const std::string xml =
            Stanza(Users()[line.from], Users()[1 - line.from], sequence, when, Body(line, files));
        service.StoreMessage(BareOf(a), BareOf(b), sequence, xml);
        service.StoreMessage(BareOf(b), BareOf(a), sequence, xml);
    }
    service.SetNextSequence(vt::svc::ScriptedService::ConversationKey(BareOf(a), BareOf(b)), sequence + 1);
    // each user's session list holds the conversation, so a client that signs in shows it; the
    // last sample line is Alice's, not yet read by Bob
    service.Sync().SetSession(BareOf(a), BareOf(b), sequence, 0);
    service.Sync().SetSession(BareOf(b), BareOf(a), sequence, 1);
    service.SetUnread(BareOf(b), BareOf(a), 1);
}

}  // namespace demo
