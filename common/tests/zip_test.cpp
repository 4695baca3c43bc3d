// ZIP archives checked with Info-ZIP's unzip, which shares no code with the writer.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QProcess>
#include <gtest/gtest.h>

#include "testing/TempEnv.h"
#include "utilix/ZipUtil.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    int code = -1;
    std::string out;
};

Run Unzip(const QStringList& args) {
    QProcess p;
    p.start("unzip", args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    return r;
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Entry name -> method ("Stored" or "Defl:N") from `unzip -v`, in archive order.
std::vector<std::pair<std::string, std::string>> Listing(const fs::path& zip) {
    Run r = Unzip({"-v", Q(zip)});
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream f(line);
        std::string length, method, size, cmpr, date, time, crc, name;
        if (!(f >> length >> method >> size >> cmpr >> date >> time >> crc))
            continue;
        if (method != "Stored" && method.rfind("Defl", 0) != 0)
            continue;
        std::getline(f >> std::ws, name);
        out.emplace_back(name, method == "Stored" ? "Stored" : "Defl");
    }
    return out;
}

std::string Extract(const fs::path& zip, const std::string& entry) {
    return Unzip({"-p", Q(zip), QString::fromStdString(entry)}).out;
}

std::string Content(size_t n, int seed) {
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>("log line text "[(i + seed) % 14]);
    return s;
}

class ZipTest : public vt::test::TempEnvTest {};

}  // namespace

TEST_F(ZipTest, SingleFileGivesTwoEntries) {
    vt::test::WriteFile(env.path("in/report.log"), Content(5000, 1));
    fs::path zip = env.path("one.zip");
    ASSERT_EQ(Zip(zip.string(), env.path("in/report.log").string()), 1);
    EXPECT_EQ(Unzip({"-tq", Q(zip)}).code, 0);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Listing(zip), (Entries{{"report.log", "Defl"}, {"b.xxx", "Defl"}}));
    EXPECT_EQ(Extract(zip, "b.xxx"), Content(5000, 1));
    // Extracted files come out as ordinary readable files.
    ASSERT_EQ(Unzip({"-oq", Q(zip), "-d", Q(env.path("out"))}).code, 0);
    EXPECT_EQ(vt::test::ReadFile(env.path("out/report.log")), Content(5000, 1));
    EXPECT_EQ(fs::status(env.path("out/b.xxx")).permissions() & fs::perms::owner_read, fs::perms::owner_read);

    ASSERT_EQ(Zip(zip.string(), env.path("in/report.log").string(), "dir\\named.txt"), 1);
    EXPECT_EQ(Listing(zip), (Entries{{"dir/named.txt", "Defl"}, {"b.xxx", "Defl"}}));  // replaced

    fs::path none = env.path("none.zip");
    EXPECT_EQ(Zip(none.string(), env.path("in/missing.log").string()), 0);
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(Zip("", env.path("in/report.log").string()), 0);
}

TEST_F(ZipTest, MapStoresPackedFormatsAndDeflatesTheRest) {
    std::map<std::string, std::string> files;
    const char* names[] = {"a.log", "b.ZIP", "c.gz", "d.Tgz", "e.z", "f.arj", "g.txt", "h.zipx"};
    int seed = 0;
    for (const char* n : names) {
        vt::test::WriteFile(env.path(std::string("src/") + n), Content(3000, seed++));
        files[env.path(std::string("src/") + n).string()] = std::string("PC1_20240101\\") + n;
    }
    fs::path zip = env.path("logs.zip");
    ASSERT_EQ(Zip(zip.string(), files), 1);
    EXPECT_EQ(Unzip({"-tq", Q(zip)}).code, 0);
    auto listing = Listing(zip);
    ASSERT_EQ(listing.size(), 8u);
    const char* methods[] = {"Defl", "Stored", "Stored", "Stored", "Stored", "Stored", "Defl", "Defl"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(listing[i].first, std::string("PC1_20240101/") + names[i]);
        EXPECT_EQ(listing[i].second, methods[i]) << names[i];
        EXPECT_EQ(Extract(zip, listing[i].first), Content(3000, static_cast<int>(i))) << names[i];
    }
}

TEST_F(ZipTest, FailedEntriesAreLeftOutAndReported) {
    vt::test::WriteFile(env.path("ok.txt"), "fine");
    std::map<std::string, std::string> files = {
        {env.path("missing.txt").string(), "missing.txt"},
        {env.path("ok.txt").string(), "ok.txt"},
        {env.path("ok.txt").string() + "2", std::string(519, 'n')},
    };
    vt::test::WriteFile(env.path("ok.txt2"), "too long a name");
    fs::path zip = env.path("partial.zip");
    EXPECT_EQ(Zip(zip.string(), files), 0);
    EXPECT_EQ(Unzip({"-tq", Q(zip)}).code, 0);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Listing(zip), (Entries{{"ok.txt", "Defl"}}));
}

TEST_F(ZipTest, ListKeepsOrderDuplicatesAndUtf8Names) {
    vt::test::WriteFile(env.path("x/日志.txt"), "first");
    vt::test::WriteFile(env.path("y/日志.txt"), "second");
    vt::test::WriteFile(env.path("z/a.bin"), std::string(1000, '\0'));
    fs::path zip = env.path("list.zip");
    ASSERT_EQ(Zip(zip.string(),
                  std::vector<std::string>{env.path("z/a.bin").string(), env.path("x/日志.txt").string(),
                                           env.path("y/日志.txt").string()}),
              1);
    EXPECT_EQ(Unzip({"-tq", Q(zip)}).code, 0);
    auto listing = Listing(zip);
    ASSERT_EQ(listing.size(), 3u);
    EXPECT_EQ(listing[0].first, "a.bin");
    EXPECT_EQ(listing[1].first, "日志.txt");
    EXPECT_EQ(listing[2].first, "日志.txt");
}

TEST_F(ZipTest, EmptyArchives) {
    for (int form = 0; form < 2; ++form) {
        fs::path zip = env.path("empty" + std::to_string(form) + ".zip");
        int r = form == 0 ? Zip(zip.string(), std::map<std::string, std::string>{})
                          : Zip(zip.string(), std::vector<std::string>{});
        EXPECT_EQ(r, 1);
        std::string bytes = vt::test::ReadFile(zip);
        ASSERT_EQ(bytes.size(), 22u);  // the end-of-central-directory record alone
        EXPECT_EQ(bytes.substr(0, 4), std::string("PK\5\6"));
    }
    EXPECT_EQ(Zip(env.path("no/such/dir.zip").string(), std::vector<std::string>{}), 0);
}
