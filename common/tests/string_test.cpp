// Splitting, replacing, CDATA, URL coding, code pages and percentages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "utilix/StringUtil.h"

using Strings = std::vector<std::string>;

TEST(Split, Tables) {
    const struct {
        const char* text;
        Strings a, w;
    } cases[] = {
        {"a,b,", {"a", "b", ""}, {"a", "b"}},
        {"", {""}, {}},
        {"abc", {"abc"}, {"abc"}},
        {",,", {"", "", ""}, {"", ""}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        Strings a, s, w;
        EXPECT_EQ(SplitStrA(c.text, a, ','), static_cast<int>(c.a.size())) << c.text;
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(SplitStrA(std::string(c.text), s, ','), static_cast<int>(c.a.size()));
        EXPECT_EQ(s, c.a);
        EXPECT_EQ(SplitStrW(c.text, w, U','), static_cast<int>(c.w.size())) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
    }
}

TEST(Split, AppendsAndCountsTheWholeList) {
    Strings out = {"old"};
    EXPECT_EQ(SplitStrA("x;y", out, ';'), 3);
    EXPECT_EQ(out, (Strings{"old", "x", "y"}));
    EXPECT_EQ(SplitStrA(static_cast<const char*>(nullptr), out, ';'), 0);
    EXPECT_EQ(out.size(), 3u);

    Strings ex;
    EXPECT_EQ(SplitStrWEx("a,b;c", ex, U',', U';'), 3);
    EXPECT_EQ(ex, (Strings{"a", "b", "c"}));

    // A separator outside ASCII splits on the whole character only.
    Strings cjk;
    EXPECT_EQ(SplitStrW("甲，乙，", cjk, U'，'), 2);
    EXPECT_EQ(cjk, (Strings{"甲", "乙"}));
}

TEST(Replace, Tables) {
    const struct {
        const char *text, *what, *with, *restart, *once;
    } cases[] = {
        {"aaaa", "aa", "a", "a", "aa"},
        {"x&#44y&#44", "&#44", ",", "x,y,", "x,y,"},
        {"abc", "", "X", "abc", "abc"},        // empty pattern: nothing to do
        {"aXa", "a", "ba", "baXba", "baXba"},  // replacement holds the pattern
        {"abab", "ab", "", "", ""},
        {"aab", "ab", "b", "b", "ab"},  // a replacement makes a new match
        {"none", "zz", "y", "none", "none"},
        {"bbbbbaaaaa", "ba", "ab", "aaaaabbbbb", "bbbbabaaaa"},  // until none is left
    };
    for (const auto& c : cases) {
        std::string r = c.text, s = c.text;
        ReplaceSubStr(r, c.what, c.with);
        StringReplace(s, c.what, c.with);
        EXPECT_EQ(r, c.restart) << c.text << " " << c.what;
        EXPECT_EQ(s, c.once) << c.text << " " << c.what;
    }
    std::string e;
    StringReplace(e, "", "");
    EXPECT_EQ(e, "");
    // a replacement whose matches with its neighbours would double the text ends all the same
    std::string grows = std::string(40, 'a') + "b";
    const size_t before = grows.size();
    ReplaceSubStr(grows, "ab", "bba");
    EXPECT_LE(grows.size(), 2 * before + 1);
}

TEST(Replace, PatternEndsAtZeroByte) {
    std::string text = "a-b-c";
    ReplaceSubStr(text, std::string("-\0ignored", 9), "+");
    EXPECT_EQ(text, "a+b+c");
}

TEST(Cdata, Unwraps) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"x<![CDATA[y]]>z", "xyz"},
        {"x<![CDATA[y", "x<![CDATA[y"},
        {"<![CDATA[a]]><![CDATA[b]]>", "ab"},
        {"p<![CDATA[<b>]]>q<![CDATA[r", "p<b>q<![CDATA[r"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandleCDATAString(c.in), c.out) << c.in;
}

TEST(Url, EncodeDecode) {
    const struct {
        const char *plain, *encoded;
    } cases[] = {
        {"a b&c", "a+b%26c"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"中", "%E4%B8%AD"},
        {"/?=+%", "%2F%3F%3D%2B%25"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(UrlDecode(c.encoded), c.plain) << c.encoded;
    }
    EXPECT_EQ(UrlDecode("%e4%b8%ad"), "中");
    // A "%" without two hex digits stays; nothing is read past the end.
    EXPECT_EQ(UrlDecode("100%"), "100%");
    EXPECT_EQ(UrlDecode("%4"), "%4");
    EXPECT_EQ(UrlDecode("%zz1"), "%zz1");
}

TEST(Url, IsLikeUrl) {
    EXPECT_TRUE(IsLikeURL("http://a"));
    EXPECT_TRUE(IsLikeURL("HTTPS://A"));
    EXPECT_TRUE(IsLikeURL("Http:"));
    EXPECT_FALSE(IsLikeURL("see http://a"));
    EXPECT_FALSE(IsLikeURL("ftp://a"));
    EXPECT_FALSE(IsLikeURL("http"));
}

TEST(Filter, SpecialSymbols) { EXPECT_EQ(FilterStrSpecialSymbol("a b%c&d'e\"f"), "abcde\"f"); }

TEST(Convert, CodePages) {
    std::string out;
    const std::string gbk = "\xD6\xD0\xCE\xC4";  // 中文 in GBK
    EXPECT_EQ(Convert("中文", out, CP_UTF8, 936), 5);
    EXPECT_EQ(out, gbk);
    EXPECT_EQ(Convert(gbk.c_str(), out, 936, CP_ACP), 7);
    EXPECT_EQ(out, "中文");
    EXPECT_EQ(Convert("abc", out, CP_ACP, CP_UTF8), 4);
    EXPECT_EQ(out, "abc");
    // Invalid UTF-8 becomes U+FFFD between the two UTF-8 pages, as a trip through UTF-16 does.
    EXPECT_EQ(Convert("a\xFF", out, CP_UTF8, CP_ACP), 5);
    EXPECT_EQ(out, "a\xEF\xBF\xBD");

    out = "kept";
    EXPECT_EQ(Convert("\xFF\xFF\xFF", out, 936, CP_UTF8), 0);  // not GBK
    EXPECT_EQ(Convert("x", out, 999999, CP_UTF8), 0);          // no such code page
    EXPECT_EQ(Convert(nullptr, out, CP_UTF8, CP_UTF8), 0);
    EXPECT_EQ(out, "kept");
}

TEST(ScanInts, ReadsAsSscanfDoesUpToANumberPastTheRangeOfInt) {
    const struct {
        const char* format;
        const char* text;
        int assigned;
        std::vector<int> values;  // of the assigned fields
        bool overflow;
    } cases[] = {
        {"%d-%d-%d %d:%d:%d", "2020-01-02 03:04:05", 6, {2020, 1, 2, 3, 4, 5}, false},
        {"%d-%d-%d %d:%d:%d", " 2020 -1-2", 1, {2020}, false},
        {"%d-%d-%d %d:%d:%d", "2020-1-2", 3, {2020, 1, 2}, false},
        {"%d-%d-%d", "2020- 1-+2", 3, {2020, 1, 2}, false},
        {"%4d%2d%2d%2d%2d%2d", "20200102030405", 6, {2020, 1, 2, 3, 4, 5}, false},
        {"%2d%d", "-12345", 2, {-1, 2345}, false},
        {"%1d", "-5", 0, {}, false},
        {"%dx%d", "2147483647x-2147483648", 2, {2147483647, -2147483648}, false},
        {"%dx%d", "100x2147483648", 1, {100}, true},
        {"%dx%d", "99999999999999999999x1", 0, {}, true},
        {"%d%%%d", "5%6", 2, {5, 6}, false},
        {"%d %s", "5 x", 1, {5}, false},
        {"x%d", "y5", 0, {}, false},
    };
    for (const auto& c : cases) {
        int v[6] = {};
        int* const fields[] = {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]};
        bool overflow = !c.overflow;
        EXPECT_EQ(ScanInts(c.format, c.text, fields, 6, &overflow), c.assigned) << c.text;
        EXPECT_EQ(std::vector<int>(v, v + c.assigned), c.values) << c.text;
        EXPECT_EQ(overflow, c.overflow) << c.text;
    }
    int one = 7;
    int* const only[] = {&one};
    EXPECT_EQ(ScanInts("%d %d", "1 2", only, 1), 1) << "no more than count fields";
    EXPECT_EQ(ScanInts(nullptr, "1", only, 1), 0);
    EXPECT_EQ(ScanInts("%d", nullptr, only, 1), 0);
}

TEST(Percent, Table) {
    const struct {
        double part, whole;
        UINT expected;
    } cases[] = {{1, 0, 0}, {3, 2, 150}, {1, 3, 33}, {5, 0.01, 0}, {0.5, 0.02, 2500}, {-1, 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPercent(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}
