/*
 * Checks how text requests from a web page are turned into calls on the host window and into an
 * answer for the page. AnswerQuery matches the request's name, reads the JSON behind it, calls the
 * IBridgeHost it is given and returns handled, success, code and text. The tests put a recording
 * host in that place, so they can compare both the answer and the calls made on the way. Window
 * options, the list of authentication hosts and the MD5 digest are parsed by free functions and
 * tested without a host.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "MainWndLogic/JsBridge.h"

namespace {

// Logs the calls that carry arguments or open something, in order, and answers from fields the
// test sets beforehand. IsGuestAccount and GetLoginUserName leave no entry, so requests that use
// just these expect an empty call list.
class RecordingHost : public IBridgeHost {
public:
    std::vector<std::string> calls;
    bool guest = false;
    bool bound = false;
    stWebWndOptions options;
    bool IsGuestAccount() override { return guest; }
    bool BindMobile(HWND) override {
        calls.push_back("bind");
        return bound;
    }
    void OpenWebWindow(const std::string& url, const stWebWndOptions& o) override {
        calls.push_back("web " + url);
        options = o;
    }
    void OpenAddWindow(HWND, int selected, const std::string& url) override {
        calls.push_back("add " + std::to_string(selected) + " " + url);
    }
    std::string GetLoginUserName() override { return "13800000000"; }
    // Knows only u1. For anyone else it returns false and leaves *mobile untouched, which leads to
    // the "未找到" answer.
    bool FindMemberMobile(const std::string& user, std::string* mobile) override {
        calls.push_back("find " + user);
        if (user != "u1")
            return false;
        *mobile = "13900000001";
        return true;
    }
};

TEST(JsBridge, QueriesAndAnswers) {
    // A request that is handled but fails has code -1 and a text for the user; an unknown one has
    // handled false and code 0, so the code alone does not tell it from a success.
    struct Case {
        const char* request;
        bool guest, bound;
        bool handled, success;
        int code;
        const char* text;
        std::vector<std::string> calls;
    };
    // The host is asked for the bare user name: "u1@z/pc" loses its resource and domain and
    // arrives as "u1". A jid of the wrong type reads as an empty string and the host is still
    // asked, hence "find ". Missing arguments do not stop a window from opening: openAddWindow
    // then passes 0 and an empty address.
    const Case cases[] = {
        {"veltis.getLonginType", true, false, true, true, 0, "1", {}},
        {"veltis.getLonginTypeXYZ", false, false, true, true, 0, "0", {}},  // prefix match
        {"veltis.jumpBindMobile", false, false, true, false, -1, "用户取消操作", {"bind"}},
        {"veltis.jumpBindMobile", false, true, true, true, 0, "", {"bind"}},
        {"veltis.getMyTelephone", false, false, true, true, 0, "13800000000", {}},
        {R"(veltis.getUserTelephone {"jid":"u1@z/pc"})",
         false,
         false,
         true,
         true,
         0,
         "13900000001",
         {"find u1"}},
        {R"(veltis.getUserTelephone {"jid":"u2@z"})", false, false, true, false, -1, "未找到", {"find u2"}},
        {R"(veltis.getUserTelephone {"jid":5})", false, false, true, false, -1, "未找到", {"find "}},
        {R"(veltis.openAddWindow {"selectedid":2,"searchTavloUrl":"https://s/"})",
         false,
         false,
         true,
         true,
         0,
         "",
         {"add 2 https://s/"}},
        {"veltis.openAddWindow", false, false, true, true, 0, "", {"add 0 "}},
        {"veltis.openWebWindow {}", false, false, true, true, 0, "", {"web "}},
        {"other.query", false, false, false, false, 0, "", {}},
    };
    for (const auto& c : cases) {
        // A new host for each row, or the calls of earlier rows would show up in the comparison.
        RecordingHost host;
        host.guest = c.guest;
        host.bound = c.bound;
        stBridgeAnswer a = AnswerQuery(c.request, host, nullptr);
        EXPECT_EQ(a.handled, c.handled) << c.request;
        EXPECT_EQ(a.success, c.success) << c.request;
        EXPECT_EQ(a.code, c.code) << c.request;
        EXPECT_EQ(a.text, c.text) << c.request;
        EXPECT_EQ(host.calls, c.calls) << c.request;
    }
}

TEST(JsBridge, WebWindowOptions) {
    // Starts non-empty to prove that a missing "url" clears the caller's string instead of leaving
    // the old value.
    std::string url = "x";
    stWebWndOptions d = ParseWebWindowOptions("{}", &url);
    EXPECT_EQ(url, "");
    EXPECT_EQ(d.left, static_cast<int>(0x80000000));
    EXPECT_EQ(d.borderSize, 1);
    EXPECT_EQ(d.titleBarHeight, 31);
    EXPECT_EQ(d.borderColor, 0xFF22D0B4u);
    EXPECT_TRUE(d.minButton && d.closeButton && d.titleBarVisible);
    EXPECT_FALSE(d.refreshButton || d.maxButton || d.restoreButton || d.resizable);
    EXPECT_EQ(ParseWebWindowOptions("[1,2]", &url).borderSize, 1);  // no object: every default

    // Buttons that are not named keep their defaults, which is why minButton stays true below, and
    // the unknown key "extra" is ignored. The border colour 4278190335 is larger than a signed
    // 32-bit integer can hold, so it has to be read through a wider type.
    stWebWndOptions o = ParseWebWindowOptions(
        R"({"url":"https://a/b","name":"标题","top":10,"left":20,"width":300,"height":200,"resizable":1,
            "bordersize":3,"bordercolor":4278190335,
            "titlebar":{"visible":false,"height":40,"backgroundcolor":1,"textcolor":2,
                        "refreshbutton":{"visible":true},"closebutton":{"visible":false}},"extra":1})",
        &url);
    EXPECT_EQ(url, "https://a/b");
    EXPECT_EQ(o.title, "标题");
    EXPECT_EQ(o.left, 10);  // "top" is the horizontal position
    EXPECT_EQ(o.top, 20);
    EXPECT_EQ(o.width, 300);
    EXPECT_FALSE(o.resizable);  // only true counts
    EXPECT_EQ(o.borderSize, 3);
    EXPECT_EQ(o.borderColor, 4278190335u);
    EXPECT_FALSE(o.titleBarVisible);
    EXPECT_EQ(o.titleBarHeight, 40);
    EXPECT_EQ(o.titleBarColor, 1u);
    EXPECT_EQ(o.titleTextColor, 2u);
    EXPECT_TRUE(o.refreshButton);
    EXPECT_FALSE(o.closeButton);
    EXPECT_TRUE(o.minButton);
}

// Numbers beyond a 64-bit integer are left unread (the default stays), as a value of another type.
TEST(JsBridge, WindowNumbersOutOfRangeKeepTheirDefaults) {
    std::string url;
    const stWebWndOptions d = ParseWebWindowOptions("{}", &url);
    // Fractions are cut toward zero, so -5.9 becomes -5 and 7.9 becomes 7. As "top" feeds left and
    // "left" feeds top, both huge values have to be dropped for the first two checks to hold.
    const stWebWndOptions o = ParseWebWindowOptions(
        R"({"top":1e300,"left":-1e300,"height":1111111111111111111140,"width":-5.9,
            "bordercolor":1e20,"bordersize":7.9})",
        &url);
    EXPECT_EQ(o.left, d.left);
    EXPECT_EQ(o.top, d.top);
    EXPECT_EQ(o.height, d.height);
    EXPECT_EQ(o.width, -5);
    EXPECT_EQ(o.borderColor, d.borderColor);
    EXPECT_EQ(o.borderSize, 7);
}

TEST(JsBridge, AuthHostsAndDigest) {
    // The commas make four pieces; the empty one and the blank one are dropped, the other two are
    // trimmed. The leading dot of ".b.example" is kept.
    EXPECT_EQ(ParseAuthHosts(" a.example , .b.example,,  "),
              (std::vector<std::string>{"a.example", ".b.example"}));
    EXPECT_TRUE(ParseAuthHosts("").empty());
    // The well-known MD5 test value for "abc"; the digits are expected in lower case.
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
