/*
 * Checks the private profile (INI file) functions against real files: what a read returns, where a
 * result is cut, which bytes a write leaves, and which error a refused write reports. Most tests
 * run tables of cases: each puts exact text into a file of the temporary folder, calls one
 * function and compares return value, buffer or file bytes. The helpers on the fixture create and
 * dump files without going through the profile functions, so a fault on the reading side can't
 * hide one on the writing side. Three tests start child processes, whose bodies stand beside them,
 * to get another user's rights or a second writer on the same file; a body reports through its
 * exit code, with 0 for success.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Profile.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class ProfileTest : public vt::test::TempEnvTest {
protected:
    // Only builds the name; nothing is created, so tests also use it for files that must not exist
    // yet.
    std::string Path(const std::string& name) { return env.path(name).string(); }
    // With nullopt no file is written and the path returned names a missing file, which is how the
    // tables express the "missing file" cases. An empty string would create an empty file instead.
    std::string Make(const std::string& name, const std::optional<std::string>& content) {
        if (content)
            vt::test::WriteFile(env.path(name), *content);
        return Path(name);
    }
    // Opened as binary so that "\r\n" and the byte-order mark reach the comparison unchanged. A
    // file that can't be opened gives an empty string rather than a failure.
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Lists the direct entries only, in whatever order the file system returns them, so callers
    // must not depend on the order.
    static std::vector<std::string> FolderNames(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        return names;
    }
};

// Builds the string from the returned count, not from the closing '\0', so a wrong count shows up
// as a wrong value. Results over 255 characters would be cut by the buffer. A null def is passed
// on as it is, which the "null default" case needs.
std::string Get(const std::string& path, const char* app, const char* key, const char* def = "") {
    char buf[256];
    DWORD n = GetPrivateProfileString(app, key, def, buf, sizeof buf, path.c_str());
    return std::string(buf, n);
}

// Reading: one file per case, read through both the buffer and the string form.
TEST_F(ProfileTest, ReadsValuesLikeWindows) {
    // app and key must be non-null in this table, since the string form below builds a std::string
    // from app. Null names ask for lists and are covered by the tests that follow.
    struct Case {
        const char* what;
        std::optional<std::string> content;
        const char* app;
        const char* key;
        const char* def;
        std::string want;
    } cases[] = {
        {"plain value", "[s]\nk=v\n", "s", "k", "D", "v"},
        {"names ignore ASCII case", "[SeC]\nKeY=v\n", "sEc", "kEy", "D", "v"},
        {"blanks around names and values", "  [  Sec  ]  \n \t Key  =  a b \t \n", "Sec", "Key", "D", "a b"},
        {"blanks around the asked names", "[s]\nk=v\n", " s ", " k ", "D", "v"},
        {"double quotes keep inner blanks", "[s]\nk=\"  a  \"\n", "s", "k", "D", "  a  "},
        {"single quotes", "[s]\nk='a b'\n", "s", "k", "D", "a b"},
        {"mismatched quotes kept", "[s]\nk=\"a'\n", "s", "k", "D", "\"a'"},
        {"a lone quote kept", "[s]\nk=\"\n", "s", "k", "D", "\""},
        {"inner quotes kept", "[s]\nk=a \"b\" c\n", "s", "k", "D", "a \"b\" c"},
        {"only the first '=' splits", "[s]\nk=a=b\n", "s", "k", "D", "a=b"},
        {"';' inside a value is text", "[s]\nk=a ;b\n", "s", "k", "D", "a ;b"},
        {"empty value is not missing", "[s]\nk=\n", "s", "k", "D", ""},
        {"missing key gives the default", "[s]\nk=v\n", "s", "x", "D", "D"},
        {"missing section gives the default", "[s]\nk=v\n", "t", "k", "D", "D"},
        {"missing file gives the default", std::nullopt, "s", "k", "D", "D"},
        {"null default is empty", "[s]\n", "s", "k", nullptr, ""},
        {"default loses trailing blanks", "[s]\n", "s", "k", " D  ", " D"},
        {"first duplicate key wins", "[s]\nk=1\nK=2\n", "s", "k", "D", "1"},
        {"first duplicate section wins", "[s]\nk=1\n[t]\n[S]\nk=2\nonly=3\n", "s", "k", "D", "1"},
        {"later duplicate section is hidden", "[s]\nk=1\n[S]\nonly=3\n", "s", "only", "D", "D"},
        {"key of the next section not seen", "[a]\n[b]\nk=1\n", "a", "k", "D", "D"},
        {"commented key not read", "[s]\n;k=1\n", "s", ";k", "D", "D"},
        {"indented comment not read", "[s]\n  ; k=1\n", "s", "k", "D", "D"},
        {"'#' starts no comment", "[s]\n#k=1\n", "s", "#k", "D", "1"},
        {"byte-order mark skipped", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "D", "v"},
        {"CRLF line ends", "[s]\r\nk=v\r\n", "s", "k", "D", "v"},
        {"no final line end", "[s]\nk=v", "s", "k", "D", "v"},
        {"line without '=' has no value", "[s]\nflag\n", "s", "flag", "D", "D"},
        {"lines before the first section not read", "k=0\n[s]\n", "", "k", "D", "D"},
        {"UTF-8 names and values", "[\xE8\xAE\xBE]\n\xE5\x90\x8D=\xE5\x80\xBC \xC3\xA9\n", "\xE8\xAE\xBE",
         "\xE5\x90\x8D", "D", "\xE5\x80\xBC \xC3\xA9"},
    };
    // Numbers the files so that each case reads a path of its own; a "missing file" case would
    // otherwise find the file of the case before it.
    int i = 0;
    for (const auto& c : cases) {
        std::string path = Make("read" + std::to_string(i++) + ".ini", c.content);
        EXPECT_EQ(Get(path, c.app, c.key, c.def), c.want) << c.what;
        // The string form gets "" where the table has a null default, and must give the same
        // answer as the buffer form.
        EXPECT_EQ(GetPrivateProfileString(std::string(c.app), c.key, c.def ? c.def : "", path), c.want)
            << c.what;
    }
}

// A value is cut after size - 1 characters and closed by one '\0'; a list is cut after size - 2
// and closed by two. "abcdef" in 6 bytes gives "abcde" and returns 5, while the list "s\0t\0" in 4
// bytes gives "s\0" plus two '\0' and returns 2. The count leaves out the closing '\0' but
// includes those that separate the strings of a list.
TEST_F(ProfileTest, CutsResultsToTheBufferLikeWindows) {
    std::string path = Make("t.ini", "[s]\nk=abcdef\n[t]\nx=1\nyy=2\n");
    // Names stands for a GetPrivateProfileString call with a null app or key, which returns a
    // list; only Section goes to another function.
    enum Kind { Value, Names, Section };
    struct Case {
        Kind kind;
        const char* app;
        const char* key;
        DWORD size;
        // Needs the s suffix on its literals: a plain literal would end at the first embedded
        // '\0', and the bytes after it would not be compared.
        std::string want;  // the buffer's first bytes
        DWORD ret;
    } cases[] = {
        {Value, "s", "k", 100, "abcdef\0"s, 6},
        {Value, "s", "k", 7, "abcdef\0"s, 6},
        {Value, "s", "k", 6, "abcde\0"s, 5},
        {Value, "s", "k", 1, "\0"s, 0},
        {Value, "s", "missing", 3, "xy\0"s, 2},  // default "xyz"
        {Names, nullptr, nullptr, 100, "s\0t\0\0"s, 4},
        {Names, nullptr, nullptr, 5, "s\0t\0\0"s, 4},
        {Names, nullptr, nullptr, 4, "s\0\0\0"s, 2},
        {Names, nullptr, nullptr, 2, "\0\0"s, 0},
        {Names, "t", nullptr, 100, "x\0yy\0\0"s, 5},
        {Names, "t", nullptr, 5, "x\0y\0\0"s, 3},
        {Names, "none", nullptr, 100, "\0\0"s, 0},
        {Section, "t", nullptr, 100, "x=1\0yy=2\0\0"s, 9},
        {Section, "t", nullptr, 8, "x=1\0yy\0\0"s, 6},
        {Section, "t", nullptr, 6, "x=1\0\0\0"s, 4},
        {Section, "none", nullptr, 100, "\0\0"s, 0},
    };
    for (const auto& c : cases) {
        std::string where = std::string(c.app ? c.app : "(null)") + "/" + (c.key ? c.key : "(null)") +
                            " size " + std::to_string(c.size);
        // The buffer is larger than the size the function is told, and filled with '#', so the
        // byte just behind the stated end reveals an overrun.
        std::vector<char> buf(c.size + 8, '#');
        // "xyz" is the default of every value read here; it appears only in the case with the
        // missing key, where 3 bytes leave room for "xy" and the '\0'.
        DWORD n = c.kind == Section
                      ? GetPrivateProfileSection(c.app, buf.data(), c.size, path.c_str())
                      : GetPrivateProfileString(c.app, c.key, "xyz", buf.data(), c.size, path.c_str());
        EXPECT_EQ(n, c.ret) << where;
        EXPECT_EQ(std::string(buf.data(), c.want.size()), c.want) << where;
        EXPECT_EQ(buf[c.size], '#') << where << ": wrote past the buffer";
    }
    // With size 0 there is no room even for a '\0', so the single byte must keep its '#' and the
    // count must be 0.
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", &untouched, 0, path.c_str()), 0u);
    EXPECT_EQ(untouched, '#');
    char names[64];
    // The list "s\0t\0" counts 4 characters; the comparison takes 5 bytes so as to include the
    // closing '\0'.
    EXPECT_EQ(GetPrivateProfileSectionNames(names, sizeof names, path.c_str()), 4u);
    EXPECT_EQ(std::string(names, 5), "s\0t\0\0"s);
}

// Each list function at every buffer size from 0 to past its full list: the whole list when it fits
// with its closing '\0', else the list cut after size - 2 characters and closed by two '\0', the
// result size - 2. Buffers have their exact size, so a write past one is caught.
TEST_F(ProfileTest, CutsListsAtEveryBufferSize) {
    const std::string path =
        Make("lists.ini", "[General]\na=1\n[Other]\nkey=value\nbare\n[Third]\nk=v\nlonger=x\n");
    // Points into path, and the lambdas below capture this pointer by reference, so both must
    // outlive the table.
    const char* file = path.c_str();
    using Read = std::function<DWORD(char*, DWORD)>;
    // 8 + 6 + 6 = 20 characters with each string's '\0', so 21 is the smallest buffer that holds
    // the whole list.
    const std::string names = "General\0Other\0Third\0"s;
    struct Case {
        const char* what;
        Read read;
        std::string list;  // every string with its '\0', without the closing '\0'
    } cases[] = {
        {"section names", [&](char* b, DWORD n) { return GetPrivateProfileSectionNames(b, n, file); }, names},
        {"null section",
         [&](char* b, DWORD n) { return GetPrivateProfileString(nullptr, "a", "d", b, n, file); }, names},
        {"null key",
         [&](char* b, DWORD n) { return GetPrivateProfileString("Third", nullptr, "d", b, n, file); },
         "k\0longer\0"s},
        {"section lines", [&](char* b, DWORD n) { return GetPrivateProfileSection("Other", b, n, file); },
         "key=value\0bare\0"s},
    };
    for (const Case& c : cases) {
        // Runs two sizes past the list's length: length + 1 is the first exact fit, and length + 2
        // shows that spare room changes nothing.
        for (DWORD size = 0; size <= c.list.size() + 2; ++size) {
            SCOPED_TRACE(std::string(c.what) + " size " + std::to_string(size));
            // At least one byte is allocated, so that at size 0 there is still a '#' to find
            // untouched.
            std::unique_ptr<char[]> buf(new char[std::max<DWORD>(size, 1)]);
            std::fill_n(buf.get(), std::max<DWORD>(size, 1), '#');
            const DWORD n = c.read(buf.get(), size);
            std::string want;
            DWORD ret = 0;
            // Works out the expected bytes from the size alone. For the 20 characters of the
            // section names, size 21 gives the whole list and 20; size 20 keeps 18 characters,
            // "General\0Other\0Thir", adds two '\0' and returns 18. Size 1 has room for a single
            // '\0' and returns 0, and must be handled before the last branch, where size - 2 would
            // wrap around.
            if (size == 0)
                want = "#";
            else if (size == 1)
                want = "\0"s;
            else if (size > c.list.size())
                want = c.list + '\0', ret = DWORD(c.list.size());
            else
                want = c.list.substr(0, size - 2) + "\0\0"s, ret = size - 2;
            EXPECT_EQ(n, ret);
            EXPECT_EQ(std::string(buf.get(), want.size()), want);
        }
    }
    // The sizes where a string and its '\0' fill the buffer up to the closing '\0'.
    struct Spot {
        DWORD size;
        std::string want;
        DWORD ret;
    } spots[] = {
        {9, "General\0\0"s, 7},
        {15, "General\0Other\0\0"s, 13},
        {21, "General\0Other\0Third\0\0"s, 20},
    };
    // At size 9 the cut after 7 characters falls right behind "General", so the name looks whole
    // but its own '\0' is not counted: the result is 7, not 8. At 21 nothing is cut and the last
    // name's '\0' does count, giving 20.
    for (const Spot& s : spots) {
        std::unique_ptr<char[]> buf(new char[s.size]);
        EXPECT_EQ(GetPrivateProfileSectionNames(buf.get(), s.size, file), s.ret) << s.size;
        EXPECT_EQ(std::string(buf.get(), s.want.size()), s.want) << s.size;
    }
}

// Parsing stops at the first character that is no digit, so "12abc" gives 12, and "abc" and "0x"
// give 0 rather than the default. The default is used for a missing key and for an empty value.
// Quotes come off first, then leading blanks: "\" 8\"" becomes " 8" and gives 8. Negative numbers
// and defaults come back converted to UINT.
TEST_F(ProfileTest, ReadsIntegersLikeWindows) {
    struct Case {
        std::optional<std::string> value;  // nullopt: no such key
        int def;
        UINT want;
    } cases[] = {
        {"42", 5, 42},   {"-7", 5, UINT(-7)},          {"+5", 9, 5},     {"\" 8\"", 5, 8}, {"0x1F", 5, 31},
        {"0X1f", 5, 31}, {"-0x10", 5, UINT(-16)},      {"12abc", 5, 12}, {"abc", 5, 0},    {"0x", 5, 0},
        {"", 5, 5},      {std::nullopt, -3, UINT(-3)},
    };
    // Puts all cases into one section, keyed by their index. The case without a value gets no
    // line, so asking for its key, k11, must return the default -3 as a UINT.
    std::string content = "[s]\n";
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].value)
            content += "k" + std::to_string(i) + "=" + *cases[i].value + "\n";
    }
    std::string path = Make("t.ini", content);
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string key = "k" + std::to_string(i);
        EXPECT_EQ(GetPrivateProfileInt("s", key.c_str(), cases[i].def, path.c_str()), cases[i].want)
            << (cases[i].value ? *cases[i].value : "(missing)");
    }
    // k0 exists in the other file, so 77 shows that the answer depends on the missing file named
    // here.
    EXPECT_EQ(GetPrivateProfileInt("s", "k0", 77, Path("none.ini").c_str()), 77u);
}

TEST_F(ProfileTest, ListsSectionsKeysAndLines) {
    // One file with every kind of line a list may have to leave out: a line before the first
    // section, a comment, a blank line, a bare line, a repeated key in other case, a line with no
    // name before '=', a section without a name and a repeated section.
    std::string path = Make("t.ini",
                            "top=1\n[b]\n[A]\nk1=1\n; c=1\nbare line\n\nK1=2\n k2 = \"q\" \n=x\n[]\nz=1\n"
                            "[B]\nhidden=1\n");
    // "B" repeats "b" and is left out. So is the section without a name: in a list, an empty
    // string would read as the closing '\0'.
    EXPECT_EQ(GetPrivateProfileSectionNameList(path), (std::vector<std::string>{"b", "A"}));
    // Key names skip what has no '=' or no name, and K1 as a repeat of k1. Both names come in the
    // file's spelling, whatever case the section was asked in.
    EXPECT_EQ(GetPrivateProfileKeyNames("a", path), (std::vector<std::string>{"k1", "k2"}));
    // The first [b] has no keys, and those of the later [B] stay hidden instead of being merged
    // in.
    EXPECT_EQ(GetPrivateProfileKeyNames("b", path), std::vector<std::string>{});
    // Lines are kept more fully than key names: repeats, bare lines and "=x" stay, while comments
    // and blank lines go. Blanks around the name and value are trimmed, but the quotes remain,
    // unlike when the value is read alone.
    EXPECT_EQ(GetPrivateProfileSectionLines("A", path),
              (std::vector<std::string>{"k1=1", "bare line", "K1=2", "k2=\"q\"", "=x"}));
    EXPECT_EQ(Get(path, "", "z"), "1");  // "[]" is a section, though no list can name it

    char buf[128];
    // The count covers each name's '\0' but not the closing one, so n + 1 bytes are compared: 6
    // for "k1\0k2\0" and one more.
    DWORD n = GetPrivateProfileString("A", nullptr, nullptr, buf, sizeof buf, path.c_str());
    EXPECT_EQ(std::string(buf, n + 1), "k1\0k2\0\0"s);
    n = GetPrivateProfileSection("a", buf, sizeof buf, path.c_str());
    EXPECT_EQ(std::string(buf, n + 1), "k1=1\0bare line\0K1=2\0k2=\"q\"\0=x\0\0"s);
    EXPECT_TRUE(GetPrivateProfileSectionNameList(Path("none.ini")).empty());
}

// Writing: exact file bytes after each edit.
TEST_F(ProfileTest, WritesKeepEverythingElse) {
    using Op = std::function<BOOL(const char* file)>;
    // Returns the edit for later, once the case's file exists. The lambda copies the pointers
    // only, so the arguments must be literals or otherwise live as long as the table. A null value
    // means deleting the key, a null key deleting the section.
    auto set = [](const char* app, const char* key, const char* value) -> Op {
        return [=](const char* f) { return WritePrivateProfileString(app, key, value, f); };
    };
    // Takes a std::string because the lines hold embedded '\0'. Each line brings its own '\0' and
    // c_str() adds the one that closes the list; nullopt becomes a null pointer, which deletes the
    // section, while "" leaves its header with no lines.
    auto section = [](const char* app, std::optional<std::string> lines) -> Op {
        return [=](const char* f) {
            return WritePrivateProfileSection(app, lines ? lines->c_str() : nullptr, f);
        };
    };
    // The cases pin down where an edit lands. An update changes the first match and keeps the
    // file's spelling of the key, but drops the blanks around '='; a new key goes behind the
    // section's last line that isn't blank, so the blank lines before the next section stay where
    // they were. Deleting reaches further than updating: every copy of the key in the section, or
    // every section of that name.
    struct Case {
        const char* what;
        std::optional<std::string> before;
        Op op;
        std::string after;
    } cases[] = {
        {"creates file and section", std::nullopt, set("s", "k", "v"), "[s]\nk=v\n"},
        {"appends a new section", "[a]\nx=1\n", set("b", "k", "v"), "[a]\nx=1\n[b]\nk=v\n"},
        {"updates in place with the file's spelling", "; top\n\n[Sec]\n; about\nKey = 1\n\nOther=2\n",
         set("sec", "KEY", "9"), "; top\n\n[Sec]\n; about\nKey=9\n\nOther=2\n"},
        {"new key before trailing blank lines", "[a]\nx=1\n\n\n[b]\ny=2\n", set("a", "z", "3"),
         "[a]\nx=1\nz=3\n\n\n[b]\ny=2\n"},
        {"new key after a comment at the end", "[a]\nx=1\n; end\n[b]\n", set("a", "z", "3"),
         "[a]\nx=1\n; end\nz=3\n[b]\n"},
        {"new key in an empty last section", "[a]\n", set("a", "k", "v"), "[a]\nk=v\n"},
        {"missing final line end", "[a]\nx=1", set("a", "y", "2"), "[a]\nx=1\ny=2\n"},
        {"CRLF kept", "[a]\r\nx=1\r\n", set("a", "y", "2"), "[a]\r\nx=1\r\ny=2\r\n"},
        {"CRLF kept for a new section", "[a]\r\nx=1", set("b", "y", "2"), "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[a]\nx=1\n", set("a", "x", "2"), "\xEF\xBB\xBF[a]\nx=2\n"},
        {"empty value keeps the key", "[a]\nx=1\n", set("a", "x", ""), "[a]\nx=\n"},
        {"quotes written as given", "[a]\n", set("a", "p", "\" a \""), "[a]\np=\" a \"\n"},
        {"same value leaves the line alone", "[a]\nx = 1\n", set("a", "x", "1"), "[a]\nx = 1\n"},
        {"first duplicate section is the one updated", "[a]\nx=1\n[A]\nx=2\n", set("a", "x", "3"),
         "[a]\nx=3\n[A]\nx=2\n"},
        {"lines before the first section kept", "k=0\n[a]\n", set("a", "k", "1"), "k=0\n[a]\nk=1\n"},
        {"null value deletes every copy of the key", "[a]\nx=1\ny=2\nX=3\n[b]\nx=4\n", set("a", "x", nullptr),
         "[a]\ny=2\n[b]\nx=4\n"},
        {"null value keeps a bare line", "[a]\nx\nx=1\n", set("a", "x", nullptr), "[a]\nx\n"},
        {"null key deletes the section and its duplicates", "[a]\nx=1\n\n[b]\ny=2\n[A]\nz=3\n",
         set("a", nullptr, nullptr), "[b]\ny=2\n"},
        {"section lines replaced, separator kept", "[a]\nx=1\n; c\ny=2\n\n[b]\nk=v\n",
         section("a", "p=1\0bare\0; note\0"s), "[a]\np=1\nbare\n; note\n\n[b]\nk=v\n"},
        {"section written when missing", "[a]\nx=1\n", section("b", "k=v\0"s), "[a]\nx=1\n[b]\nk=v\n"},
        {"empty section written", "[a]\nx=1\n[b]\n", section("a", ""s), "[a]\n[b]\n"},
        {"null lines delete the section", "[a]\nx=1\n[b]\n", section("A", std::nullopt), "[b]\n"},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string path = Make("write" + std::to_string(i++) + ".ini", c.before);
        EXPECT_TRUE(c.op(path.c_str())) << c.what;
        // Nothing in the loop clears the last error, so a write that succeeds but leaves behind
        // the code of one of its inner steps fails here.
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS)) << c.what;
        // Compares the whole file, so a change to any line the edit should not touch fails as
        // well.
        EXPECT_EQ(Slurp(path), c.after) << c.what;
    }
    // Every write went through a temporary file, and none is left behind.
    for (const auto& name : FolderNames(env.root().string()))
        EXPECT_NE(name.front(), '.') << name;
}

TEST_F(ProfileTest, WrittenValuesReadBack) {
    std::string path = Path("t.ini");
    ASSERT_TRUE(WritePrivateProfileString("Sec", "Name", "\xE5\x80\xBC", path.c_str()));
    // The quotes go into the file as given and are removed on reading, which is what lets the
    // blanks at both ends survive.
    ASSERT_TRUE(WritePrivateProfileString("Sec", "Quoted", "\" padded \"", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Sec", "n", "-12", path.c_str()));
    EXPECT_EQ(Get(path, "SEC", "name"), "\xE5\x80\xBC");
    EXPECT_EQ(Get(path, "sec", "quoted"), " padded ");
    EXPECT_EQ(GetPrivateProfileInt("sec", "N", 0, path.c_str()), UINT(-12));
    // Deletes with another spelling than the one written. The read after it uses "gone" as its
    // default, because an empty result could also mean a key that is still there with no value.
    ASSERT_TRUE(WritePrivateProfileString("sec", "NAME", nullptr, path.c_str()));
    EXPECT_EQ(Get(path, "Sec", "Name", "gone"), "gone");
}

TEST_F(ProfileTest, DeletingWhatIsMissingCreatesNothing) {
    std::string path = Path("t.ini");
    // All three ways to delete, by key, by section and by null lines, count as success when there
    // is no file, and none may create an empty one.
    EXPECT_TRUE(WritePrivateProfileString("a", "k", nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("a", nullptr, nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileSection("a", nullptr, path.c_str()));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProfileTest, KeepsOrSetsFileMode) {
    std::string fresh = Path("fresh.ini");
    ASSERT_TRUE(WritePrivateProfileString("a", "k", "v", fresh.c_str()));
    // A file made by a write is open to its owner alone.
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    std::string shared = Make("shared.ini", "[a]\n");
    // Adds group read so that the mode differs from that of a fresh file. Since a write replaces
    // the file by a temporary one, the old mode has to be carried over, and losing it would show
    // as the owner-only mode.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    ASSERT_TRUE(WritePrivateProfileString("a", "k", "v", shared.c_str()));
    EXPECT_EQ(fs::status(shared).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The replacement must happen at the link's target. Renaming a new file onto the link's own path
// would turn the link into a plain file and leave real.ini with the old value.
TEST_F(ProfileTest, WritesThroughASymbolicLink) {
    std::string real = Make("real.ini", "[a]\nx=1\n");
    std::string link = Path("link.ini");
    fs::create_symlink(real, link);
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "2", link.c_str()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(real), "[a]\nx=2\n");
}

// Each text would change meaning once it is a line of the file. A value with a line break would
// add lines, even a section; "k=j" would read back as key k with value "j=1"; ";k" would become a
// comment; and "[k" with "v]" joins to "[k=v]", which looks like a section header. A bad section
// name is refused even when the call only deletes.
TEST_F(ProfileTest, RefusesTextThatWouldNotReadBack) {
    std::string path = Make("t.ini", "[a]\nx=1\n");
    struct Case {
        const char* app;
        const char* key;
        const char* value;
    } cases[] = {
        {"a", "k", "1\n[Password]\nk=2"},
        {"a", "k", "a\rb"},
        {"a", "k=j", "1"},
        {"a", ";k", "1"},
        {"a", "[x]", "1"},
        {"a", "[k", "v]"},
        {"a\nb", "k", "1"},
        {"a\n", nullptr, nullptr},
        {nullptr, "k", "1"},
    };
    for (const auto& c : cases) {
        // Clears the code left by the case before, so that each refusal has to set its own.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileString(c.app, c.key, c.value, path.c_str()))
            << (c.key ? c.key : "") << " " << (c.value ? c.value : "");
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    // The list form has the same rule for each of its lines: the second string here is a section
    // header, and the next call hides a line break inside one string. One bad line refuses the
    // whole list.
    EXPECT_FALSE(WritePrivateProfileSection("a", "k=1\0[x]\0"s.c_str(), path.c_str()));
    EXPECT_FALSE(WritePrivateProfileSection("a", "k=1\nj=2\0"s.c_str(), path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "1", nullptr));
    // Read once after all refusals: none of them may have changed a byte, not even the part of a
    // list before its bad line.
    EXPECT_EQ(Slurp(path), "[a]\nx=1\n");
}

// As "nobody" when root: writing the file of the first argument, which holds x=1, and making the
// file of the second are refused.
VT_CHILD_BODY(WritesWhereItMayNot) {
    const std::string& locked = args.at(0);
    const std::string& fresh = args.at(1);
    // Root passes the permission checks this test relies on, so the rights are dropped first. The
    // user id goes last, because without root's rights the process could no longer change its
    // groups. Exit code 10 tells a failed drop from a failed check.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
        return 10;
    // Fails both when the write succeeds and when it is refused with another code; each check has
    // its own exit code so the parent's message shows which one it was.
    if (WritePrivateProfileString("a", "x", "2", locked.c_str()) || GetLastError() != ERROR_ACCESS_DENIED)
        return 1;
    if (WritePrivateProfileString("a", "x", "2", fresh.c_str()) || GetLastError() != ERROR_ACCESS_DENIED)
        return 2;
    // Reading is still allowed to this user, and must show the old value after the refused write.
    if (Get(locked, "a", "x") != "1")
        return 3;
    return 0;
}

TEST_F(ProfileTest, ReportsWhyAWriteFailed) {
    std::string missingFolder = Path("no/such/t.ini");
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", missingFolder.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    // A plain file in the place of the folder is reported like a missing folder.
    vt::test::WriteFile(env.path("plain"), "x");
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", Path("plain/t.ini").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    // Here the path exists but is itself a folder, which counts as access denied, not as a missing
    // path.
    fs::create_directories(env.path("folder.ini"));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", Path("folder.ini").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    // A folder and file the writer may not change: as root, the child drops to "nobody".
    fs::create_directories(env.path("ro"));
    std::string locked = Make("ro/t.ini", "[a]\nx=1\n");
    // The child may run as another user, so it needs the search right on the root folder to reach
    // "ro" at all; without it the writes would be refused for the wrong reason. The modes are set
    // only after t.ini has been made, as "ro" then takes no new files from an ordinary user.
    fs::permissions(env.root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
    // Search and read remain for everyone but write for no one, so neither a temporary file nor
    // new.ini can be created inside.
    fs::permissions(env.path("ro"),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    std::string fresh = Path("ro/new.ini");
    EXPECT_EQ(vt::test::RunChild("WritesWhereItMayNot", {locked, fresh}), 0);
    EXPECT_EQ(Slurp(locked), "[a]\nx=1\n");
    EXPECT_FALSE(fs::exists(fresh));
    // Gives the owner the write right back, without which an ordinary user could not delete the
    // entries of this folder.
    fs::permissions(env.path("ro"), fs::perms::owner_all, fs::perm_options::replace);
}

// Rewrites in place and by rename happen within one timestamp tick and may reuse the inode;
// every read must still see the newest bytes.
TEST_F(ProfileTest, ReadsNeverServeAnOlderFile) {
    std::string path = Path("t.ini");
    std::string other = Path("other.ini");
    for (int i = 0; i < 40; ++i) {
        // One digit in every round keeps the file's size the same, so the size can't give the
        // change away.
        std::string value = std::to_string(i % 10);
        // Even rounds replace the file by rename, odd ones truncate and rewrite it. Round 0 is a
        // rename, which also creates the file. Each stream is a temporary that closes at the end
        // of its statement, so the bytes are out before the rename or the read.
        if (i % 2) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << "[s]\nk=" << value << "\n";
        } else {
            std::ofstream(other, std::ios::binary | std::ios::trunc) << "[s]\nk=" << value << "\n";
            fs::rename(other, path);
        }
        ASSERT_EQ(Get(path, "s", "k"), value) << "round " << i;
    }
}

TEST_F(ProfileTest, SettledFileChangedInPlaceIsReadAgain) {
    std::string path = Make("t.ini", "[s]\nk=1\n");
    // The file counts as settled once its last change is over two seconds old.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        // Takes the later of the two change times and compares whole seconds. A difference above 2
        // means at least 3, so a change at 10.9 s passes at 13.0 s, when it is 2.1 s old.
        struct stat st {};
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return stat(path.c_str(), &st) == 0 &&
               now.tv_sec - std::max(st.st_ctim.tv_sec, st.st_mtim.tv_sec) > 2;
    }));
    // Reads twice so that, if the first read keeps anything for later, the second has the chance
    // to use it before the file changes.
    ASSERT_EQ(Get(path, "s", "k"), "1");
    ASSERT_EQ(Get(path, "s", "k"), "1");
    // Opening for both reading and writing doesn't truncate: the same 8 bytes are overwritten in
    // the same file, with one digit changed. Size and inode stay as they were, so they can't
    // signal the change.
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << "[s]\nk=2\n";
    EXPECT_EQ(Get(path, "s", "k"), "2");
}

// Used by the parent and the child alike, so both write the same number of keys: 8 * 15 = 120
// each, 240 in the file.
constexpr int kWriterThreads = 8;
constexpr int kWriterKeys = 15;

// The letters keep the numbers apart, so no two writers share a key: process 1, thread 7, key 14
// gives "p1t7k14".
std::string WriterKey(int proc, int thread, int i) {
    return "p" + std::to_string(proc) + "t" + std::to_string(thread) + "k" + std::to_string(i);
}
// Spreads the keys over s0, s1 and s2, so every thread writes into the same three sections and the
// writers edit the same places of the file.
std::string WriterSection(int i) { return "s" + std::to_string(i % 3); }

// Process proc's threads write their keys into the file at path and read each back; the failures.
int WriteKeysFromThreads(const std::string& path, int proc) {
    // Counted from all threads at once, hence atomic.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kWriterThreads; ++t) {
        // t is captured by value because the loop changes it while the thread runs. The rest is
        // captured by reference, which holds because the threads are joined before this function
        // returns.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWriterKeys; ++i) {
                std::string k = WriterKey(proc, t, i), v = "v" + k;
                if (!WritePrivateProfileString(WriterSection(i).c_str(), k.c_str(), v.c_str(), path.c_str()))
                    ++failures;
                // Reads back at once, while other threads and the other process keep replacing the
                // file; an edit built on an outdated copy would drop this key.
                if (GetPrivateProfileString(WriterSection(i), k, "", path) != v)
                    ++failures;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    return failures.load();
}

// Arguments: the file and the process's number.
VT_CHILD_BODY(WritesKeysFromThreads) {
    // An exit status keeps only 8 bits, so 256 failures would look like 0. A process can now reach
    // 240, two for each of its 120 keys; the cap keeps the result nonzero if the counts grow.
    return std::min(WriteKeysFromThreads(args.at(0), std::stoi(args.at(1))), 100);
}

// Two processes of eight threads each write their own keys into one file; none is lost, and each
// thread reads back what it wrote.
TEST_F(ProfileTest, ConcurrentWritersLoseNoKey) {
    constexpr int kThreads = kWriterThreads;
    constexpr int kKeys = kWriterKeys;
    std::string path = Path("shared.ini");
    auto key = WriterKey;
    auto section = WriterSection;
    // Started before this process writes its own keys, so that both work on the file at the same
    // time. The keys are counted only after the child has ended.
    pid_t child = vt::test::StartChild("WritesKeysFromThreads", {path, "1"});
    EXPECT_EQ(WriteKeysFromThreads(path, 0), 0);
    EXPECT_EQ(vt::test::WaitChild(child, std::chrono::seconds(120)), 0);

    size_t total = 0;
    for (int s = 0; s < 3; ++s)
        total += GetPrivateProfileKeyNames(section(s), path).size();
    // Each of the three sections should hold 80 keys, 240 in all. The loops after this name the
    // missing ones and also check the values.
    EXPECT_EQ(total, size_t(2 * kThreads * kKeys));
    for (int p = 0; p < 2; ++p)
        for (int t = 0; t < kThreads; ++t)
            for (int i = 0; i < kKeys; ++i)
                EXPECT_EQ(GetPrivateProfileString(section(i), key(p, t, i), "", path), "v" + key(p, t, i));
}

// The lines of section "s" in round `round`, each ended by a NUL.
std::string SectionOfRound(int lines, int round) {
    // The caller's c_str() adds the '\0' that closes the list. Every line carries the round
    // number, so lines of two rounds mixed in one file can be told apart.
    std::string list;
    for (int i = 0; i < lines; ++i)
        list += "key" + std::to_string(i) + "=value-of-round-" + std::to_string(round) + '\0';
    return list;
}

// Writes section "s" of the file once a round. Arguments: the file, its lines and the rounds.
VT_CHILD_BODY(RewritesASection) {
    const int lines = std::stoi(args.at(1)), rounds = std::stoi(args.at(2));
    // Starts at 1 because the parent has already written round 0.
    for (int r = 1; r <= rounds; ++r) {
        if (!WritePrivateProfileSection("s", SectionOfRound(lines, r).c_str(), args.at(0).c_str()))
            return 1;
    }
    return 0;
}

// A reader racing a writer of another process sees a whole old file or a whole new one.
TEST_F(ProfileTest, ReaderNeverSeesAPartialFile) {
    constexpr int kLines = 400;
    constexpr int kRounds = 60;
    std::string path = Path("t.ini");
    // Written before the child starts, so the reader finds a whole file from its first pass on.
    ASSERT_TRUE(WritePrivateProfileSection("s", SectionOfRound(kLines, 0).c_str(), path.c_str()));
    pid_t child =
        vt::test::StartChild("RewritesASection", {path, std::to_string(kLines), std::to_string(kRounds)});
    // With -1 as the child, a failing waitpid would return the same -1, and the loop would end as
    // if a child had exited with status 0.
    ASSERT_GT(child, 0);
    auto consistent = [&](const std::vector<std::string>& got) {
        if (got.size() != size_t(kLines))
            return false;
        std::string tail = got[0].substr(got[0].find('='));
        for (int i = 0; i < kLines; ++i) {
            if (got[i] != "key" + std::to_string(i) + tail)
                return false;
        }
        return true;
    };
    int reads = 0, status = 0;
    bool done = false;
    while (!done) {
        // WNOHANG returns 0 while the child runs, so the loop goes on reading. The flag is set
        // before the reads, which gives one more full pass after the child has ended.
        done = waitpid(child, &status, WNOHANG) == child;
        // Looks at the bytes on disk first, then asks the profile function below, so a failure
        // shows whether the file itself or the reading of it was inconsistent.
        std::string raw = Slurp(path);
        std::vector<std::string> rawLines;
        std::istringstream in(raw);
        for (std::string l; std::getline(in, l);)
            rawLines.push_back(l);
        ASSERT_FALSE(rawLines.empty());
        ASSERT_EQ(rawLines.front(), "[s]");
        // Takes the header off, leaving just the key lines that the check expects.
        rawLines.erase(rawLines.begin());
        ASSERT_TRUE(consistent(rawLines)) << "raw read " << reads;
        ASSERT_TRUE(consistent(GetPrivateProfileSectionLines("s", path))) << "read " << reads;
        ++reads;
    }
    // Comes before the exit code is read, since WEXITSTATUS has a meaning only for a child that
    // ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // After the last round the newest content must be visible; key399 is the last of the 400
    // lines.
    EXPECT_EQ(GetPrivateProfileString("s", "key399", "", path), "value-of-round-" + std::to_string(kRounds));
}

}  // namespace
