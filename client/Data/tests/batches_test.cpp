#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "DataMgrTestUtil.h"
#include "Records/MessageStruct.h"
#include "testing/ChildProcess.h"

namespace {

constexpr int kRowsPerBatch = 12;
constexpr int kOtherWrites = 150;

// One progress record on the pipe: a kind and a number, small enough to be written whole.
struct Progress {
    char kind;  // 'r' a row of a batch, 'o' another thread's etag, 'b' a batch ended
    int number;
};

void Report(int fd, char kind, int number) {
    Progress p{kind, number};
    if (write(fd, &p, sizeof p) != static_cast<ssize_t>(sizeof p))
        _exit(3);
}

// Batch b is refused one row when b % 3 == 1.
bool Refused(int batch) { return batch % 3 == 1; }

// The child: sync-like batches of messages with an anchor etag written only when every row was,
// while another thread keeps setting etags of its own. It runs until it is killed.
int RunBatches(int fd, int firstBatch) {
    CDataMgr* mgr = CDataMgr::GetInstance();
    if (!mgr->Init("killed") ||
        !mgr->GetDatabase()->execute("create trigger if not exists refuse before insert on message "
                                     "when NEW.stanzaid='refused' begin select raise(abort, 'refused'); end"))
        return 1;
    std::thread other([mgr, fd, firstBatch] {
        for (int i = 0; i < kOtherWrites; ++i) {
            std::string key = "other_" + std::to_string(firstBatch + i);
            mgr->KeyValues().SetETag(key, "x");
            if (mgr->KeyValues().GetETag(key) == "x")
                Report(fd, 'o', firstBatch + i);
        }
    });
    other.detach();
    for (int b = firstBatch;; ++b) {
        CDataMgr::CTransaction tx(*mgr);
        for (int r = 1; r <= kRowsPerBatch; ++r) {
            CMessageStruct m;
            m.conversation = CJid("batch" + std::to_string(b) + "@z");
            m.sender = m.conversation;
            m.sequence = r;
            m.stanzaId = Refused(b) && r == kRowsPerBatch / 2 ? "refused" : "m" + std::to_string(r);
            m.state = MessageState::Read;
            m.contentType = ContentType::Text;
            m.content = "<sections><s type=\"0\">row</s></sections>";
            mgr->Messages().AddMessage(&m);
            Report(fd, 'r', b);
        }
        if (tx.AllWritten())
            mgr->KeyValues().SetETag("anchor_" + std::to_string(b), std::to_string(kRowsPerBatch));
        tx.Commit();
        Report(fd, 'b', b);
    }
}

// Arguments: the pipe's two ends and the first batch.
VT_CHILD_BODY(RunsBatches) {
    close(std::stoi(args.at(0)));
    return RunBatches(std::stoi(args.at(1)), std::stoi(args.at(2)));
}

// Reads progress records until `rows` rows were reported; false when the child ended first.
bool ReadUntilRows(int fd, int rows, std::vector<Progress>& seen) {
    int count = 0;
    while (count < rows) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0)
            return false;
        Progress rec;
        if (read(fd, &rec, sizeof rec) != static_cast<ssize_t>(sizeof rec))
            return false;
        seen.push_back(rec);
        count += rec.kind == 'r';
    }
    return true;
}

class BatchesTest : public datatest::DataMgrTest {};

// A process killed with SIGKILL at varying points of its batches leaves an intact file, no anchor
// without all the rows of its batch, every etag another thread had stored, and every anchor of a
// batch that had ended with all its rows.
TEST_F(BatchesTest, KillingTheProcessNeverLeavesAnAnchorWithoutItsRows) {
    constexpr int kRounds = 6;
    int anchorsSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int firstBatch = 1000 * (round + 1);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = vt::test::StartChild(
            "RunsBatches", {std::to_string(fds[0]), std::to_string(fds[1]), std::to_string(firstBatch)},
            {fds[0], fds[1]});
        ASSERT_GT(pid, 0);
        close(fds[1]);
        std::vector<Progress> seen;
        // Kill points move through the batches: some at a batch's start, some in its middle or end.
        const bool reached = ReadUntilRows(fds[0], 5 + round * 7, seen);
        kill(pid, SIGKILL);
        EXPECT_EQ(vt::test::WaitChild(pid), 128 + SIGKILL);
        Progress rec;
        while (read(fds[0], &rec, sizeof rec) == static_cast<ssize_t>(sizeof rec))
            seen.push_back(rec);
        close(fds[0]);
        ASSERT_TRUE(reached) << "the child ended before it was killed";

        // The file as the next start finds it: opened for writing, so that a journal the killed
        // process left is rolled back first.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(AccountDb("killed").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(datatest::Rows(db, "pragma integrity_check"),
                  (std::vector<std::vector<std::string>>{{"ok"}}));
        std::set<std::string> keys;
        for (auto& r : datatest::Rows(db, "select key from etag"))
            keys.insert(r[0]);
        for (const std::string& key : keys) {
            if (key.rfind("anchor_", 0) != 0)
                continue;
            const int batch = std::stoi(key.substr(7));
            EXPECT_FALSE(Refused(batch)) << key;
            const std::string conversation = "batch" + std::to_string(batch) + "@z";
            EXPECT_EQ(datatest::Rows(
                          db, "select count(*) from message where conversationid='" + conversation + "'"),
                      (std::vector<std::vector<std::string>>{{std::to_string(kRowsPerBatch)}}))
                << key;
            ++anchorsSeen;
        }
        for (const Progress& p : seen) {
            if (p.kind == 'o') {
                EXPECT_EQ(keys.count("other_" + std::to_string(p.number)), 1u) << p.number;
            } else if (p.kind == 'b' && !Refused(p.number)) {
                EXPECT_EQ(keys.count("anchor_" + std::to_string(p.number)), 1u) << p.number;
            }
        }
        sqlite3_close(db);
    }
    EXPECT_GT(anchorsSeen, 0);
}

}  // namespace
