#include <gtest/gtest.h>

#include "download/DownloadFile.h"
#include "download/HttpConnection.h"
#include "testing/TempEnv.h"

using namespace launchet;

namespace {

// Records aborts instead of talking to a server.
struct FakeConn : CHttpConnection {
    int aborts = 0;
    void SetProxy(const std::string&, uint16_t, const std::string&, const std::string&) override {}
    bool DoTransfer(CConnectionCallBack*, const std::string&, int64_t, int64_t, const std::string&) override {
        return true;
    }
    void Abort() override { ++aborts; }
    bool IsBusy() override { return false; }
    void Release() override {}
};

class DownloadFileTest : public vt::test::TempEnvTest {};

}  // namespace

TEST_F(DownloadFileTest, BlocksAreCutFromTheEndAndProbesStayInsideTheFile) {
    struct Case {
        int64_t size;
        bool range;
        std::vector<std::pair<int64_t, int64_t>> next;  // start, length of successive GetNextTask results
    } cases[] = {
        {100000, true, {{99900, 100}, {79520, 20480}}},
        {60, true, {{0, 60}}},
        {100000, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        FileMgr f(c.range);
        f.locFileName = env.path("a/b/file.tmp").string();
        ASSERT_TRUE(f.OpenLocalFile());
        FakeConn conn;
        ConnRef main{0, &conn, nullptr}, other{1, &conn, nullptr}, third{2, &conn, nullptr};
        f.AssignConn(f.GetFirstUnfinishedBlock(), &main);
        EXPECT_EQ(f.GetNextTask(), nullptr);  // size still open
        f.SetFileSize(c.size, false);
        FileBlock* b = f.GetNextTask();
        if (c.next.empty()) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::make_pair(b->start, b->length), c.next[0]);
        f.AssignConn(b, &other);
        if (c.next.size() > 1) {
            // Range mode: the whole block takes the real length, then pieces come off its end.
            f.SetFileSize(c.size, true);
            FileBlock* piece = f.GetNextTask();
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(std::make_pair(piece->start, piece->length), c.next[1]);
            f.AssignConn(piece, &third);
        }
    }
}

TEST_F(DownloadFileTest, WritesCompleteEveryBlockTheyReach) {
    FileMgr f(true);
    f.locFileName = env.path("x/f.tmp").string();
    ASSERT_TRUE(f.OpenLocalFile());
    FakeConn mainConn, probeConn;
    ConnRef main{0, &mainConn, nullptr}, probe{1, &probeConn, nullptr};
    f.AssignConn(f.GetFirstUnfinishedBlock(), &main);
    f.SetFileSize(20481, false);
    f.AssignConn(f.GetNextTask(), &probe);  // the probe [20381, 100]
    std::string data(20481, 'd');
    // The main connection writes the whole file in pieces; the last piece is one byte.
    for (int64_t pos : {0, 10240, 20480}) {
        int64_t len = std::min<int64_t>(10240, 20481 - pos);
        ASSERT_EQ(f.WriteFileData(&main, data.data() + pos, pos, len), 0);
        f.FinishCoveredBlocks(pos, len);
    }
    EXPECT_TRUE(f.IsFinished());
    EXPECT_EQ(f.GetTransforedSize(), 20481);
    EXPECT_EQ(probeConn.aborts, 1);                        // its block was completed by the other connection
    EXPECT_EQ(f.WriteFileData(&probe, "x", 20381, 1), 1);  // no longer its block
    f.CloseLocalFile(false);
    EXPECT_EQ(vt::test::ReadFile(env.path("x/f.tmp")), data);

    FileMgr bad(false);
    bad.locFileName = "nofolder.tmp";
    EXPECT_FALSE(bad.OpenLocalFile());
}
