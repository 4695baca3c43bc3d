#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/Files.h"
#include "testing/TempEnv.h"
#include "win/WinDef.h"
#include "updater/FingerFile.h"
#include "updater/NBUpdateIni.h"

namespace fs = std::filesystem;
using namespace launchet;

namespace {

class FingerTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        UpdaterEnv().appDir = env.path("app/").string();
        UpdaterEnv().oemId = "Tavlo";
        SetNoUpdateFiles("");
        fs::create_directories(env.path("app"));
    }
    std::string App(const std::string& rel) { return env.path("app/" + rel).string(); }
    CNBUpdateIni& Load(const std::string& text) {
        vt::test::WriteFile(App("UpdateInfo.ini"), text);
        ini.SetFile(App("UpdateInfo.ini"));
        return ini;
    }
    static std::vector<std::string> Names(const FingerList& list) {
        std::vector<std::string> out;
        for (auto* i : list)
            out.push_back(std::to_string(i->jobType) + ":" + i->name);
        return out;
    }
    CNBUpdateIni ini;
};

}  // namespace

TEST(FileItemParse, FieldsFollowTheirRules) {
    struct Case {
        const char* text;
        bool ok;
        const char* name = nullptr;
        int64_t size = 0, time = 0;
        int zip = 0;
        const char* svr = nullptr;
        int64_t data = 0;
        int check = 0;
        const char* value = nullptr;
    } cases[] = {
        {"dlfl;a.dll;1024;1500;ZF7Z;a.dll.7z;-1;MD5;0123abcd", true, "a.dll", 1024, 1500, 2, "a.dll.7z", -1,
         2, "0123ABCD"},
        {"dlfl;a.dll;1024;1500;ZF7Z;a.dll.7z;-1;MD5;", false},
        {"dlfl;a.dll;1024;1500;ZF7Z;a.dll.7z;-1;MD5; ", true, "a.dll", 1024, 1500, 2, "a.dll.7z", -1, 2, ""},
        {"dlfl; b ;;;;b;;;", false},
        {"dlfl;b;;;;b;;; x", true, "b", 0, 0, 0, "b", -1, 0, "X"},
        {"dlfl;c;5;6;zf7z;c;12ab;md5;v", true, "c", 5, 6, 3, "c", 12, 4, "V"},
        {"dlfl;d;5000000000;6;ZLIB;d; 7;IVER;v", true, "d", 5000000000LL, 6, 1, "d", 7, 3, "V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto item = ParseFileItem(c.text);
        ASSERT_EQ(item != nullptr, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->itemSize, c.size);
        EXPECT_EQ(item->fileTime, c.time);
        EXPECT_EQ(item->zipType, c.zip);
        EXPECT_EQ(item->svrFileName, c.svr);
        EXPECT_EQ(item->dataSize, c.data);
        EXPECT_EQ(item->checkType, c.check);
        EXPECT_EQ(item->checkValue, c.value);
        EXPECT_EQ(item->jobType, JOB_FILE);
    }
    EXPECT_EQ(GetJobType(" sub ;x"), 3);
    EXPECT_EQ(GetJobType("ckfl"), 4);
    EXPECT_EQ(GetJobType("DLFL;x"), 5);
    EXPECT_EQ(GetJobType(""), 5);
}

TEST(SafeNames, OnlyRelativeNamesInsideTheFolder) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.dll", true}, {"sub\\b.dll", true}, {"sub/./c", true},    {"/etc/passwd", false},
        {"\\x", false},  {"..\\x", false},     {"a/../../x", false}, {"C:\\x", false},
        {"", false},     {"./", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;
    // a zero byte would have the system open "a." in place of the name's file
    EXPECT_FALSE(IsSafeRelativeName(std::string("a.\0dll", 6)));
    EXPECT_FALSE(IsSafeRelativeName(std::string("\0", 1)));
    std::string path;
    EXPECT_FALSE(SafeJoin("/tmp/", std::string("a.:9\t\0\0", 7), path));
}

TEST_F(FingerTest, LinksOutOfTheFolderAreRefused) {
    fs::create_directories(env.path("outside"));
    fs::create_directories(App("inner"));
    fs::create_directory_symlink(env.path("outside"), App("out"));
    fs::create_directory_symlink(App("inner"), App("in"));
    std::string path;
    EXPECT_FALSE(SafeJoin(App(""), "out/x.dll", path));
    EXPECT_TRUE(SafeJoin(App(""), "in\\x.dll", path));
    EXPECT_EQ(path, App("in/x.dll"));
    EXPECT_TRUE(SafeJoin(App(""), "new/dir/x.dll", path));
}

TEST_F(FingerTest, VariablesAndSections) {
    Load(
        "[Tavlo]\nJob_APPEXE=dlfl;TavloMeeting;1;2;;x;;;-\n"
        "[S]\nA=%APPDIR%-%APPDIR%-%appdir%\nB=%APPEXE%;%OEMID%\nbad line\n[T]\nk=v\n");
    EXPECT_EQ(ini.GetString("S", "A", nullptr, 512), App("") + "-" + App("") + "-%appdir%");
    EXPECT_EQ(ini.GetString("S", "B", nullptr, 512), "TavloMeeting;Tavlo");
    std::vector<std::pair<std::string, std::string>> pairs;
    EXPECT_FALSE(ini.GetSection("S", pairs));
    EXPECT_EQ(GetLastError(), 11u);
    EXPECT_TRUE(ini.GetSection("missing", pairs));
    EXPECT_TRUE(pairs.empty());
    EXPECT_TRUE(ini.GetSection("T", pairs));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], std::make_pair(std::string("k"), std::string("v")));
}

// The section an engine reads and the updater a description names.
TEST_F(FingerTest, SectionAndUpdaterOfADescription) {
    struct Case {
        const char* text;
        const char* section;
        const char* updater;
    } cases[] = {
        {"[VER]\nVer=1.0\n", "MAIN", "TavloMeeting"},
        {"[VER]\nINIVer=1\n[MAIN]\nUpdateExe=launchet\n", "MAIN", "launchet"},
        {"[VER]\nINIVer=2\n[MAIN]\nUpdateExe=old\n[MAIN_V2]\nUpdateExe=%OEMID%Up\n", "MAIN_V2", "TavloUp"},
        {"[VER]\nINIVer=3\n[MAIN]\nUpdateExe=old\n", "MAIN_V3", "TavloMeeting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Load(c.text);
        EXPECT_EQ(GetSectionName(ini), c.section);
        EXPECT_EQ(GetUpdateExeName(ini), c.updater);
    }
}

TEST_F(FingerTest, JobTreesGiveTheirRecords) {
    vt::test::WriteFile(App("exists.txt"), "x");
    Load(
        "[MAIN]\n"
        "Job_1=dlfl;a.dll;3;0;;a.dll;;;-\n"
        "Job_2=sub;FILES\n"
        "Job_3=sub;MOD\n"
        "Job_4=swch;ckfl;%APPDIR%exists.txt;0:NOPE;1:YES\n"
        "Job_5=swch;ckfl;%APPDIR%missing.txt;1:NOPE\n"
        "Job_6=swch;var;VARS\n"
        "Job_7=rmfl;old.dll;:err\n"
        "job_8=bogus\n"
        "Job_9=sub;ignore\n"
        "Job_A=ckfl\n"
        "[FILES]\nJob_1=dlfl;b.dll;3;0;;b.dll;;;-\n"
        "[MOD]\nSectionType=module\nJob_1=dlfl;a.dll;99;0;;other;;;-\nJob_2=dlfl;m/c.dll;3;0;;c.dll;;;-\n"
        "[YES]\nJob_1=rmfl;gone.dll\n"
        "[NOPE]\nJob_1=unknown\n"
        "[VARS]\nSectionType=module\nJob_1=dlfl;v.dll;3;0;;v.dll;;;-\n");
    CFingerFile finger;
    ASSERT_TRUE(finger.InitSection(&ini, "MAIN"));
    EXPECT_EQ(Names(finger.allItems), (std::vector<std::string>{"0:a.dll", "0:b.dll", "0:m/c.dll",
                                                                "1:gone.dll", "0:v.dll", "1:old.dll"}));
    ASSERT_NE(finger.root, nullptr);
    ASSERT_EQ(finger.root->children.size(), 6u);
    auto* mod = finger.root->children[2];
    ASSERT_EQ(mod->jobType, JOB_SECTION);
    auto* modSection = static_cast<SFingerSection*>(mod);
    ASSERT_EQ(modSection->children.size(), 2u);
    EXPECT_EQ(modSection->children[0], finger.root->children[0]);  // one record, listed twice
    EXPECT_EQ(static_cast<SFileItem*>(modSection->children[0])->itemSize, 3);
    // Delete records whose file is missing leave the lists.
    EXPECT_EQ(Names(finger.unOkItems),
              (std::vector<std::string>{"0:a.dll", "0:b.dll", "0:m/c.dll", "0:v.dll"}));
    EXPECT_EQ(static_cast<SFingerDelItem*>(finger.allItems[5])->ignoreError, 0);
    EXPECT_EQ(static_cast<SFingerDelItem*>(finger.allItems[3])->ignoreError, 1);
}

TEST_F(FingerTest, FailingDescriptionsFailTheLoad) {
    const char* failing[] = {
        "[MAIN]\nJob_1=sub;err\n[err]\nSectionType=module\n",
        "[MAIN]\nJob_1=nope;x\n",
        "[MAIN]\nJob_1=dlfl;..\\evil.dll;3;0;;x;;;-\n",
        "[MAIN]\nJob_1=dlfl;/etc/evil;3;0;;x;;;-\n",
        "[MAIN]\nJob_1=rmfl;sub/../../x\n",
        "[MAIN]\nJob_1=swch;other;x\n",
        "[MAIN]\nJob_1=sub;LOOP\n[LOOP]\nJob_1=sub;LOOP\n",
        "[MAIN]\nJob_1=sub;A\n[A]\nSectionType=module\nJob_1=swch;var;b\n[B]\nJob_1=sub;a\n",
        "[MAIN]\nJob_1=dlfl;a;1;2;3\n",
    };
    for (const char* text : failing) {
        SCOPED_TRACE(text);
        Load(text);
        CFingerFile finger;
        EXPECT_FALSE(finger.InitSection(&ini, "MAIN"));
        EXPECT_FALSE(finger.loaded);
        EXPECT_TRUE(finger.allItems.empty());
    }
    Load("[MAIN]\nJob_1=dlfl;a;1;2;;a;;;-\n");
    CFingerFile ignore;
    EXPECT_TRUE(ignore.InitSection(&ini, "ignore"));
    EXPECT_EQ(ignore.root, nullptr);
    CNBUpdateIni missing;
    missing.SetFile(App("none.ini"));
    EXPECT_FALSE(ignore.InitSection(&missing, "MAIN"));
}

// A section's jobs count once per run: sections that each include the next one twice, 22 deep,
// make a tree with each section once instead of 2^22 walks.
TEST_F(FingerTest, EachSectionIsWalkedOnce) {
    const int depth = 22;
    for (const char* type : {"module", "files"}) {
        SCOPED_TRACE(type);
        std::string text = "[S0]\nJob_1=dlfl;top.dll;3;0;;top.dll;;;-\n";
        for (int i = 0; i < depth; ++i) {
            const std::string next = "S" + std::to_string(i + 1);
            text += "Job_2=sub;" + next + "\nJob_3=swch;ckfl;%APPDIR%none;0:" + next + "\n[" + next +
                    "]\nSectionType=" + type + "\n";
        }
        text += "Job_1=dlfl;deep.dll;3;0;;deep.dll;;;-\nJob_2=sub;s0\n";
        Load(text);
        CFingerFile finger;
        // the last section refers back to the first, which is still being walked
        EXPECT_FALSE(finger.InitSection(&ini, "S0"));
        text.resize(text.rfind("Job_2=sub;s0"));
        Load(text);
        ASSERT_TRUE(finger.InitSection(&ini, "S0"));
        EXPECT_EQ(Names(finger.allItems), (std::vector<std::string>{"0:top.dll", "0:deep.dll"}));
        int sections = 0, records = 0;
        std::vector<const SFingerSection*> open{finger.root};
        while (!open.empty()) {
            const SFingerSection* s = open.back();
            open.pop_back();
            ++sections;
            for (const SFingerItem* child : s->children) {
                if (child->jobType == JOB_SECTION)
                    open.push_back(static_cast<const SFingerSection*>(child));
                else
                    ++records;
            }
        }
        EXPECT_EQ(sections, std::string(type) == "module" ? depth + 1 : 1);
        EXPECT_EQ(records, 2);
    }
}

TEST_F(FingerTest, LocalFilesAreJudgedBySizeTimeAndCheckValue) {
    vt::test::WriteFile(App("f.bin"), "hello");
    std::string md5;
    ASSERT_TRUE(FileMD5Hex(App("f.bin"), md5));
    EXPECT_EQ(md5, "5D41402ABC4B2A76B9719D911017C592");
    ASSERT_TRUE(SetFileTimes(App("f.bin"), 1000));
    struct Case {
        const char* name;
        const char* file;
        int64_t size, time;
        int check;
        std::string value;
        bool right;
        int64_t mtimeAfter;
    } cases[] = {
        {"same time, other content", "f.bin", 5, 1000, CHECK_MD5, std::string(32, '0'), true, 1000},
        {"other time, matching md5", "f.bin", 5, 2000, CHECK_MD5, md5, true, 2000},
        {"other time, md5 differs", "f.bin", 5, 3000, CHECK_MD5, std::string(32, '0'), false, 2000},
        {"no check type", "f.bin", 5, 4000, CHECK_NONE, "", true, 4000},
        {"size differs", "f.bin", 6, 4000, CHECK_NONE, "", false, 4000},
        {"unknown size", "f.bin", -1, 4000, CHECK_NONE, "", false, 4000},
        {"missing", "g.bin", 5, 0, CHECK_NONE, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SFileTransItem item(c.file, true);
        item.itemSize = c.size;
        item.fileTime = c.time;
        item.checkType = c.check;
        item.checkValue = c.value;
        EXPECT_EQ(CheckFileItem(App(""), &item), c.right);
        if (c.mtimeAfter) {
            struct stat st;
            ASSERT_EQ(stat(App("f.bin").c_str(), &st), 0);
            EXPECT_EQ(st.st_mtime, c.mtimeAfter);
        }
    }
    SetNoUpdateFiles("ab.dll;;");
    SFileTransItem listed("b.dll", true);
    listed.itemSize = 99;
    EXPECT_TRUE(CheckFileItem(App(""), &listed));  // the list is searched as text
}
