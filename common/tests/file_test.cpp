// File and path helpers on real files in a temporary folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/TempEnv.h"
#include "utilix/FileUtil.h"

namespace fs = std::filesystem;
using vt::test::ReadFile;
using vt::test::WriteFile;

namespace {

class FileTest : public vt::test::TempEnvTest {
protected:
    std::string P(const std::string& rel) { return env.path(rel).string(); }
};

}  // namespace

TEST_F(FileTest, ReNameExistFilepathFindsAFreeName) {
    WriteFile(env.path("a/b.txt"), "x");
    EXPECT_EQ(ReNameExistFilepath(P("a/b.txt")), P("a/b(1).txt"));
    WriteFile(env.path("a/b(1).txt"), "x");
    EXPECT_EQ(ReNameExistFilepath(P("a/b.txt")), P("a/b(2).txt"));
    EXPECT_EQ(ReNameExistFilepath(P("a/free.txt")), P("a/free.txt"));

    WriteFile(env.path("a/noext"), "x");
    EXPECT_EQ(ReNameExistFilepath(P("a/noext")), P("a/noext(1)"));
    WriteFile(env.path("d.ir/file"), "x");
    EXPECT_EQ(ReNameExistFilepath(P("d.ir/file")), P("d.ir/file(1)"));  // a folder's dot is no extension
    WriteFile(env.path("a/x.tar.gz"), "x");
    EXPECT_EQ(ReNameExistFilepath(P("a/x.tar.gz")), P("a/x.tar(1).gz"));
}

TEST_F(FileTest, ReNameExistFilepathNeverGivesAnExistingPath) {
    // A dangling link is something that exists: writing there would follow it.
    WriteFile(env.path("l/f.txt"), "x");
    fs::create_symlink(env.path("nowhere"), env.path("l/f(1).txt"));
    EXPECT_EQ(ReNameExistFilepath(P("l/f.txt")), P("l/f(2).txt"));

    WriteFile(env.path("full/f.txt"), "x");
    for (int n = 1; n <= 254; ++n)
        WriteFile(env.path("full/f(" + std::to_string(n) + ").txt"), "");
    EXPECT_EQ(ReNameExistFilepath(P("full/f.txt")), "");

    // A name at the system's limit is shortened to make room for the number.
    std::string longName = std::string(251, 'n') + ".txt";
    WriteFile(env.path("long/" + longName), "x");
    std::string renamed = ReNameExistFilepath(P("long/" + longName));
    ASSERT_FALSE(renamed.empty());
    std::string name = fs::path(renamed).filename().string();
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.substr(name.size() - 7), "(1).txt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(renamed)));
    WriteFile(renamed, "ok");  // the name is usable
}

TEST(FilePath, NamesAndFilters) {
    const struct {
        const char* path;
        const char *withExt, *withoutExt;
    } cases[] = {
        {"C:\\a\\b.c.txt", "b.c.txt", "b.c"},
        {"a/b.txt", "b.txt", "b"},
        {"/x/y", "y", "y"},
        {"plain.md", "plain.md", "plain"},
        {"a\\b/c.d", "b/c.d", "b/c"},  // "\" is looked for first
        {"dir/", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileNameFromPath(c.path, true), c.withExt) << c.path;
        EXPECT_EQ(GetFileNameFromPath(c.path, false), c.withoutExt) << c.path;
    }
    EXPECT_EQ(FilterSpecialSymbolForFileName("a:b?c"), "abc");
    EXPECT_EQ(FilterSpecialSymbolForFileName("\"*/:<>?\\|ok 文件.txt"), "ok 文件.txt");
}

TEST_F(FileTest, DeleteDirectoryRemovesATreeWithoutFollowingLinks) {
    EXPECT_EQ(DeleteDirectory(P("missing")), 0);
    WriteFile(env.path("keep/precious.txt"), "do not delete");
    WriteFile(env.path("tree/a.txt"), "a");
    WriteFile(env.path("tree/sub/b.txt"), "b");
    WriteFile(env.path("tree/sub/deeper/.hidden"), "c");
    fs::create_symlink(env.path("keep"), env.path("tree/link-to-keep"));
    fs::create_symlink(env.path("keep/precious.txt"), env.path("tree/sub/link-to-file"));
    EXPECT_EQ(DeleteDirectory(P("tree/")), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(env.path("tree"))));
    EXPECT_EQ(ReadFile(env.path("keep/precious.txt")), "do not delete");

    // A link given as the folder itself is not followed.
    fs::create_symlink(env.path("keep"), env.path("alias"));
    EXPECT_EQ(DeleteDirectory(P("alias")), 0);
    EXPECT_EQ(DeleteDirectory(P("alias/")), 0);
    EXPECT_EQ(ReadFile(env.path("keep/precious.txt")), "do not delete");

    // A plain file is not a folder.
    EXPECT_EQ(DeleteDirectory(P("keep/precious.txt")), 0);
    EXPECT_TRUE(fs::exists(env.path("keep/precious.txt")));
}

TEST_F(FileTest, DeleteDirectoryReportsWhatStays) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root removes anything";
    WriteFile(env.path("locked/inner/f.txt"), "x");
    fs::permissions(env.path("locked/inner"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(DeleteDirectory(P("locked")), 0);
    fs::permissions(env.path("locked/inner"), fs::perms::owner_all);
}

TEST_F(FileTest, ReadsAndWritesWholeFiles) {
    // written whole, read as text up to the first zero byte
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {std::string("abc\0def", 7), "abc"},
        {std::string("bin\0ary\xFF\x00tail", 14), "bin"},
        {std::string("\0abc", 4), ""},
        {"text\xFF\n", "text\xFF\n"},
    };
    std::string out;
    for (const auto& c : cases) {
        EXPECT_EQ(WriteFileUtil(P("f.bin"), c.bytes), 1);
        EXPECT_EQ(ReadFile(env.path("f.bin")), c.bytes);
        out = "unchanged";
        EXPECT_EQ(ReadFileUtil(P("f.bin"), out), 1);
        EXPECT_EQ(out, c.text);
    }

    std::string big(3 * 65536 + 17, 'q');
    EXPECT_EQ(WriteFileUtil(P("f.bin"), big), 1);  // replaces
    EXPECT_EQ(ReadFileUtil(P("f.bin"), out), 1);
    EXPECT_EQ(out, big);

    out = "unchanged";
    EXPECT_EQ(WriteFileUtil(P("empty"), ""), 1);
    EXPECT_EQ(ReadFileUtil(P("empty"), out), 0);
    EXPECT_EQ(ReadFileUtil(P("missing"), out), 0);
    EXPECT_EQ(ReadFileUtil(P(""), out), 0);
    fs::create_directories(env.path("folder"));
    EXPECT_EQ(ReadFileUtil(P("folder"), out), 0);
    EXPECT_EQ(out, "unchanged");

    EXPECT_EQ(WriteFileUtil(P("no/such/folder/f"), "x"), 0);
    // A write that cannot finish is reported.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_EQ(WriteFileUtil("/dev/full", "data"), 0);
    }
}

TEST_F(FileTest, Sizes) {
    WriteFile(env.path("s"), std::string(1536, 's'));
    EXPECT_EQ(GetFileSizeUtil(P("s")), 1536);
    EXPECT_EQ(GetFileSizeString(P("s")), "1.50K");
    EXPECT_EQ(GetFileSizeUtil(P("missing")), 0);
    EXPECT_EQ(GetFileSizeString(P("missing")), "0B");
    fs::create_directories(env.path("d"));
    EXPECT_EQ(GetFileSizeUtil(P("d")), 0);
}
