// Names from the service before they touch the disk, and which fetched files may be opened
// without asking.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "folvane/logic/FileNames.h"
#include "testing/TempEnv.h"

namespace {

TEST(FileNamesTest, AServerNameBecomesOneSafeComponent) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"a.txt", "a.txt"},
                 {"../../etc/passwd", "passwd"},
                 {"..\\..\\x.doc", "x.doc"},
                 {"/abs/path.pdf", "path.pdf"},
                 {"..", "file"},
                 {"dir/", "file"},
                 {"", "file"},
                 {"tab\tname", "tabname"},
                 {"报告.docx", "报告.docx"},
                 {"../.bashrc", "bashrc"},
                 {"...", "file"},
                 {"CON.docx", "file"},
                 {"lpt1", "file"}};
    for (const auto& c : cases)
        EXPECT_EQ(Logic::SafeFileName(c.in), c.out) << c.in;
}

class AutoOpenTest : public vt::test::TempEnvTest {};

TEST_F(AutoOpenTest, ProgramsScriptsAndDesktopEntriesAreNeverOpenedByThemselves) {
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {{"report.pdf", true},     {"photo.JPG", true}, {"notes.txt", true},
                 {"start.desktop", false}, {"run.sh", false},   {"setup.EXE", false},
                 {"tool.AppImage", false}, {"lib.so", false},   {"app.jar", false},
                 {"script.py", false}};
    for (const auto& c : cases) {
        const std::string path = env.path(c.name).string();
        vt::test::WriteFile(path, "x");
        EXPECT_EQ(Logic::IsAutoOpenAllowed(path), c.allowed) << c.name;
    }
    const std::string marked = env.path("data.dat").string();
    vt::test::WriteFile(marked, "x");
    EXPECT_TRUE(Logic::IsAutoOpenAllowed(marked));
    chmod(marked.c_str(), 0755);
    EXPECT_FALSE(Logic::IsAutoOpenAllowed(marked));
}

TEST_F(AutoOpenTest, FreePathsNeverNameAnExistingFile) {
    const std::string folder = env.path("recv").string();
    vt::test::WriteFile(folder + "/a.txt", "1");
    EXPECT_EQ(Logic::FreeFilePath(folder, "../a.txt"), folder + "/a(1).txt");
    EXPECT_EQ(Logic::FreeFilePath(folder, "b.txt"), folder + "/b.txt");
}

}  // namespace
