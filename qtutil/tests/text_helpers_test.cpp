#include <cstring>
#include <cwchar>
#include <list>
#include <set>

#include <QDateTime>
#include <gtest/gtest.h>

#include "qtutil/CStrings.h"
#include "qtutil/PathText.h"
#include "qtutil/TextHelpers.h"
#include "qtutil/TimeText.h"
#include "testing/TempEnv.h"

using namespace qtutil;

namespace {

class TimeTextTest : public vt::test::TempEnvTest {};  // TZ Asia/Shanghai

TEST_F(TimeTextTest, LocalTexts) {
    const int past = 1000000000;  // 2001-09-09 01:46:40 UTC
    EXPECT_EQ(secsToLocalDateTime(past).toString("yyyy-MM-dd hh:mm:ss"), "2001-09-09 09:46:40");
    EXPECT_EQ(secsToTimeText(past), "09:46:40 (2001-09-09)");
    EXPECT_EQ(secsToShortTimeText(past), "09:46 (2001-09-09)");
    EXPECT_EQ(utcToLocalTimeText("2001-09-09 01:46:40"), "2001-09-09 09:46:40");
    EXPECT_EQ(utcTextToLocalText("2001-12-31 20:00:00"), "2002-01-01 04:00:00");

    const int now = int(QDateTime::currentSecsSinceEpoch());
    QString today = secsToTimeText(now);
    EXPECT_EQ(today.size(), 8) << today.toStdString();
    EXPECT_EQ(secsToShortTimeText(now).size(), 5);
}

TEST(TimeText, Durations) {
    struct Case {
        int secs;
        const char* short_;
        const char* full;
    } cases[] = {
        {0, "00:00", "00:00:00"},    {59, "00:59", "00:00:59"},      {60, "01:00", "00:01:00"},
        {3599, "59:59", "00:59:59"}, {3661, "01:01:01", "01:01:01"}, {360000, "100:00:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(secsToTimeStr(c.secs), c.short_) << c.secs;
        EXPECT_EQ(secsToHmsStr(c.secs), c.full) << c.secs;
    }
}

TEST(PathText, Texts) {
    EXPECT_EQ(toNativePath("a\\b/c"), "a/b/c");
    EXPECT_EQ(withLeadingBackslash("a\\b"), "/a/b");
    EXPECT_EQ(withLeadingBackslash("/a"), "/a");
    EXPECT_EQ(withoutLeadingBackslash("\\a"), "a");
    EXPECT_EQ(toNativePathWithSlash("a\\b"), "a/b/");
    EXPECT_EQ(toNativePathWithSlash("a/b/"), "a/b/");
    EXPECT_EQ(toNativePathNoSlash("a\\b\\"), "a/b");
    EXPECT_EQ(prependChar('x', "yz"), "xyz");
    EXPECT_EQ(toValidFileName("a:b*c?d"), "a_b_c?d");
    EXPECT_EQ(toValidFileName("\\/:*\"<>|"), "________");
    EXPECT_EQ(dotSuffix(QFileInfo("/x/a.tar.gz")), ".gz");
    EXPECT_EQ(dotSuffix(QFileInfo("/x/a")), "");
    EXPECT_EQ(driveRootOf("C:\\dir\\f"), "C:/");
    EXPECT_EQ(driveRootOf("\\\\server\\share"), "");
    EXPECT_EQ(driveRootOf(":x"), "");
    EXPECT_EQ(replaceUrlHost("scheme://a.b:80/x/y", "c.d"), "scheme://c.d/x/y");
    EXPECT_EQ(replaceUrlHost("a.b/x", "c.d"), "c.d/x");
    EXPECT_EQ(replaceUrlHost("http://a.b", "c.d"), "http://c.d");
}

TEST(TextHelpers, ValuesFromTexts) {
    EXPECT_TRUE(isTrueText("", true));
    EXPECT_FALSE(isTrueText("", false));
    EXPECT_TRUE(isTrueText("TrUe", false));
    EXPECT_FALSE(isTrueText("yes", true));
    EXPECT_TRUE(strIsTrue("TRUE", false));
    EXPECT_FALSE(strIsTrue("1", true));
    EXPECT_EQ(textToInt("", 7), 7);
    EXPECT_EQ(textToInt("12", 7), 12);
    EXPECT_EQ(textToInt("12a", 7), 0);
    EXPECT_EQ(strToInt("", 7), 7);
    EXPECT_EQ(strToInt("12a", 7), 12);  // atoi's reading
}

TEST(TextHelpers, Identifiers) {
    QString u = createUuidString();
    EXPECT_EQ(u.size(), 36);
    EXPECT_FALSE(u.contains('{'));
    EXPECT_NE(u, createUuidString());
    QString a = nextUniqueName(), b = nextUniqueName(), c = nextUniqueName();
    QString base = a.left(a.lastIndexOf('-'));
    EXPECT_EQ(base.size(), 36);
    int n = a.mid(base.size() + 1).toInt();
    EXPECT_EQ(b, base + "-" + QString::number(n + 1));
    EXPECT_EQ(c, base + "-" + QString::number(n + 2));
    EXPECT_STREQ(getClientType(), "pc");
}

TEST(TextHelpers, FitSize) {
    struct Case {
        QSize size, bounds, fitted;
    } cases[] = {
        {{1000, 500}, {200, 200}, {200, 100}}, {{100, 50}, {200, 200}, {100, 50}},
        {{500, 1000}, {200, 200}, {100, 200}}, {{1000, 333}, {100, 100}, {100, 34}},  // 33.3 rounded up
        {{301, 300}, {100, 100}, {100, 100}},  {{0, 500}, {10, 10}, {0, 500}},
        {{-5, 500}, {10, 10}, {-5, 500}},      {{100000, 3}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        QSize f = fitSize(c.size, c.bounds);
        EXPECT_EQ(f, c.fitted) << c.size.width() << "x" << c.size.height() << " -> " << f.width() << "x"
                               << f.height();
    }
    EXPECT_TRUE(isAsciiAlnum('z'));
    EXPECT_FALSE(isAsciiAlnum(0x4E2D));
}

TEST(CStrings, FormatAndCopyAreBounded) {
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(formatToBuffer(buf, 0, "%d", 5), 0);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(formatToBuffer(buf, 8, "%s-%d", "ab", 12), 5);
    EXPECT_STREQ(buf, "ab-12");
    EXPECT_EQ(formatToBuffer(buf, 4, "%s", "abcdef"), 3);
    EXPECT_STREQ(buf, "abc");

    wchar_t wbuf[4];
    EXPECT_EQ(formatToBuffer(wbuf, 4, L"%ls", L"abcdef"), 3);
    EXPECT_EQ(std::wstring(wbuf), L"abc");
    EXPECT_EQ(formatToBuffer(wbuf, 4, L"%d", 42), 2);

    char dst[4];
    EXPECT_EQ(copyBounded(dst, "abcdef", 4), 3);
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(copyBounded(dst, "ab", 4), 2);
    EXPECT_STREQ(dst, "ab");
    EXPECT_EQ(copyBounded(dst, "ab", 1), 0);
    EXPECT_STREQ(dst, "");
    wchar_t wdst[3];
    EXPECT_EQ(copyBounded(wdst, L"xyz", 3), 2);
    EXPECT_EQ(std::wstring(wdst), L"xy");
}

TEST(CStrings, TextBetween) {
    char out[16];
    int size = sizeof out;
    EXPECT_EQ(textBetween("key=<value>;", "<", ">", out, size), 1);
    EXPECT_STREQ(out, "value");
    EXPECT_EQ(size, 6);
    size = 0;
    EXPECT_EQ(textBetween("key=<value>;", "<", ">", nullptr, size), 1);
    EXPECT_EQ(size, 6);
    size = 5;
    std::strcpy(out, "same");
    EXPECT_EQ(textBetween("key=<value>;", "<", ">", out, size), 0);  // too small
    EXPECT_STREQ(out, "same");
    EXPECT_EQ(size, 6);
    EXPECT_EQ(textBetween("a>b<c", "<", ">", out, size), 0);  // last must follow first
    EXPECT_EQ(textBetween("abc", "x", ">", out, size), 0);
    wchar_t wout[8];
    size = 8;
    EXPECT_EQ(textBetween(L"[ab]", L"[", L"]", wout, size), 1);
    EXPECT_EQ(std::wstring(wout), L"ab");
}

TEST(CStrings, FindInPrefixAndSplit) {
    char text[] = "hello world";
    EXPECT_EQ(findInPrefix(text, "world", -1), text + 6);
    EXPECT_EQ(findInPrefix(text, "world", 11), text + 6);
    EXPECT_EQ(findInPrefix(text, "world", 10), nullptr);  // must lie within the prefix
    EXPECT_EQ(findInPrefix(text, "lo", 5), text + 3);
    EXPECT_STREQ(text, "hello world");  // untouched
    EXPECT_EQ(findInPrefix(text, "o", 100), text + 4);

    std::list<std::string> parts{"stale"};
    EXPECT_EQ(splitText(parts, "a,,b,", ',', true), 4);
    EXPECT_EQ(parts, (std::list<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(splitText(parts, "a,,b,", ',', false), 2);
    EXPECT_EQ(parts, (std::list<std::string>{"a", "b"}));
    EXPECT_EQ(splitText(parts, "", ',', false), 0);
}

}  // namespace
