#include <sys/stat.h>

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "testing/Zf7z.h"
#include "testing/TempEnv.h"
#include "updater/DecodeNetFile.h"
#include "updater/FingerFile.h"

namespace fs = std::filesystem;
using namespace launchet;

namespace {

std::string Payload(size_t n) {
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i % 97 < 60 ? 'a' + i % 26 : rng() & 0xFF);
    return s;
}

class Zf7zTest : public vt::test::TempEnvTest {
protected:
    std::string P(const std::string& rel) { return env.path(rel).string(); }
};

}  // namespace

TEST_F(Zf7zTest, ContainersDecodeOrFailByTheirContent) {
    const std::string plain = Payload(300000);
    std::string good = vt::test::MakeZF7Z(plain);
    ASSERT_FALSE(good.empty());
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string reserved = vt::test::MakeZF7Z(plain, plain.size(), 0xDEADBEEF);
    std::string shortStream = good.substr(0, good.size() / 2);
    std::string garbage = good.substr(0, 17) + std::string(4000, '\x7f');

    struct Case {
        const char* name;
        std::string container;
        uint64_t limit;
        int64_t fileResult;  // -100: a positive size shorter than the plain text
        bool targetExists;
    } cases[] = {
        {"good", good, plain.size(), static_cast<int64_t>(plain.size()), true},
        {"reserved bytes are ignored", reserved, plain.size(), static_cast<int64_t>(plain.size()), true},
        {"corrupt magic", badMagic, plain.size(), -4, false},
        {"header only", good.substr(0, 10), plain.size(), -4, false},
        {"declared size above the limit", good, plain.size() - 1, -4, false},
        {"stream cut short", shortStream, plain.size(), -100, true},
        {"garbage stream", garbage, plain.size(), -4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vt::test::WriteFile(P("in.tmp"), c.container);
        fs::remove(P("out.bin"));
        int64_t r = DecodeZF7ZFile(P("in.tmp"), P("out.bin"), c.limit);
        if (c.fileResult == -100) {
            EXPECT_GT(r, 0);
            EXPECT_LT(r, static_cast<int64_t>(plain.size()));
            EXPECT_EQ(vt::test::ReadFile(P("out.bin")), plain.substr(0, r));
        } else {
            EXPECT_EQ(r, c.fileResult);
            if (r >= 0)
                EXPECT_EQ(vt::test::ReadFile(P("out.bin")), plain);
        }
        EXPECT_EQ(fs::exists(P("out.bin")), c.targetExists);
    }
    EXPECT_EQ(DecodeZF7ZFile(P("missing.tmp"), P("out.bin"), 100), -1);
}

TEST_F(Zf7zTest, BufferFormGivesItsOwnCodes) {
    const std::string plain = Payload(5000);
    std::string out;
    EXPECT_EQ(DecodeZF7ZBuffer(vt::test::MakeZF7Z(plain), out, 1 << 20), 5000);
    EXPECT_EQ(out, plain);
    EXPECT_EQ(DecodeZF7ZBuffer("ZF7", out, 1 << 20), -1);
    EXPECT_EQ(DecodeZF7ZBuffer("PK\x03\x04xxxxxxxxxxxxxxxxx", out, 1 << 20), -1);
    std::string garbage = vt::test::MakeZF7Z(plain).substr(0, 17) + std::string(100, '\xff');
    EXPECT_EQ(DecodeZF7ZBuffer(garbage, out, 1 << 20), -2);
    EXPECT_TRUE(out.empty());
}

TEST_F(Zf7zTest, DecodeJobsInstallOnlyMatchingFiles) {
    const std::string plain = Payload(40000);
    std::string md5;
    vt::test::WriteFile(P("ref"), plain);
    ASSERT_TRUE(FileMD5Hex(P("ref"), md5));

    struct Case {
        const char* name;
        int zipType;
        std::string tmpContent;
        int64_t itemSize;
        int checkType;
        std::string checkValue;
        bool result;
    } cases[] = {
        {"plain copy", ZIP_NONE, plain, 40000, CHECK_MD5, md5, true},
        {"container", ZIP_ZF7Z, vt::test::MakeZF7Z(plain), 40000, CHECK_MD5, md5, true},
        {"zlib is never decoded", ZIP_ZLIB, plain, 40000, CHECK_NONE, "", false},
        {"size mismatch", ZIP_NONE, plain, 39999, CHECK_NONE, "", false},
        {"check value mismatch", ZIP_ZF7Z, vt::test::MakeZF7Z(plain), 40000, CHECK_MD5, std::string(32, '0'),
         false},
        {"decodes to nothing", ZIP_ZF7Z, vt::test::MakeZF7Z(""), 0, CHECK_NONE, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(P("a.dll"));
        vt::test::WriteFile(P("a.dll.tmp"), c.tmpContent);
        SFileTransItem item("a.dll", true);
        item.zipType = c.zipType;
        item.itemSize = c.itemSize;
        item.checkType = c.checkType;
        item.checkValue = c.checkValue;
        item.fileTime = 1500000000;
        CDecodeNetFileThead::DecodeInfo info{3, P("a.dll.tmp"), P("a.dll"), &item};
        EXPECT_EQ(CDecodeNetFileThead::DecodeOne(info), c.result);
        EXPECT_EQ(fs::exists(P("a.dll")), c.result);
        if (c.result) {
            EXPECT_FALSE(fs::exists(P("a.dll.tmp")));
            struct stat st;
            ASSERT_EQ(stat(P("a.dll").c_str(), &st), 0);
            EXPECT_EQ(st.st_mtime, 1500000000);
        }
    }
}

TEST_F(Zf7zTest, DecoderThreadReportsEachJobInOrder) {
    struct Recorder : DecodeCallBack {
        std::mutex m;
        std::vector<std::pair<int, bool>> got;
        void OnDecodeResult(int id, bool r) override {
            std::lock_guard<std::mutex> g(m);
            got.emplace_back(id, r);
        }
    } recorder;
    SFileTransItem good("g", true), bad("b", true);
    good.itemSize = 3;
    bad.itemSize = 3;
    bad.zipType = ZIP_ZLIB;
    vt::test::WriteFile(P("g.tmp"), "abc");
    vt::test::WriteFile(P("b.tmp"), "abc");
    CDecodeNetFileThead decoder;
    decoder.Start();
    decoder.Decode({1, P("g.tmp"), P("g"), &good}, &recorder);
    decoder.Decode({2, P("b.tmp"), P("b"), &bad}, &recorder);
    decoder.Stop(0);
    decoder.Join();
    ASSERT_EQ(recorder.got.size(), 2u);
    EXPECT_EQ(recorder.got[0], std::make_pair(1, true));
    EXPECT_EQ(recorder.got[1], std::make_pair(2, false));
}
