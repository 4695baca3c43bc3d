/*
 * Checks the data manager as a whole: which files, tables and triggers Init makes, how it moves
 * between accounts, and how writes behave in batches and from several threads. An account has its
 * own database file while the avatar file is shared, so switching users changes the first and
 * keeps the second. The batch tests rest on three rules: a write error ends the open batch, rows
 * written before it stay, and the batch then reports false. The helpers turn SQLite's catalog into
 * text lines that can be compared with an expected listing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "Data/TableDefinitions.h"
#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;

// table -> "column|type|not null" lines, from the expected listing beside the tests.
std::map<std::string, std::vector<std::string>> ExpectedColumns() {
    // Lines are split at '|': part 0 is the table, parts 2 to 4 the column name, type and not-null
    // flag, and part 1 is not used. A line needs five parts, and getline gives none after a final
    // '|'. If the file cannot be opened the map is empty and the comparisons that use it fail.
    std::map<std::string, std::vector<std::string>> all;
    std::ifstream in(std::filesystem::path(VT_TEST_SOURCE_DIR) / "tests" / "expected_columns.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> p;
        std::stringstream ss(line);
        for (std::string x; std::getline(ss, x, '|');)
            p.push_back(x);
        all[p[0]].push_back(p[2] + "|" + p[3] + "|" + p[4]);
    }
    return all;
}

// Gives the same text form as ExpectedColumns, in the table's column order. notnull is quoted
// because it is an SQLite keyword. A table that does not exist has no rows here, so the result is
// empty rather than an error.
std::vector<std::string> ColumnsOf(const std::string& file, const std::string& table) {
    std::vector<std::string> cols;
    for (auto& r : Rows(file, "select name, type, \"notnull\" from pragma_table_info('" + table + "')"))
        cols.push_back(r[0] + "|" + r[1] + "|" + r[2]);
    return cols;
}

// SQLite sorts text by bytes by default, capitals before small letters, so a list compared with
// this must have org_member_Org before org_member_department.
std::vector<std::string> Names(const std::string& file, const std::string& type) {
    std::vector<std::string> names;
    for (auto& r : Rows(file, "select name from sqlite_master where type='" + type + "' order by name"))
        names.push_back(r[0]);
    return names;
}

class DataMgrCoreTest : public datatest::DataMgrTest {};

TEST_F(DataMgrCoreTest, FreshAccountGetsTheFilesTablesAndTrigger) {
    ASSERT_TRUE(Mgr()->Init("alice"));
    // The comparison is exact: a table added to the account's file must be entered here at its
    // sorted place, and in the expected listing with its columns.
    const std::vector<std::string> accountTables = {
        "etag",           "friends",      "member_profile",  "message",        "momentComment",
        "momentLike",     "moments",      "moments_message", "mucroom",        "mucroommember",
        "noticereciever", "org_dept",     "org_isVeltiser",  "org_member_Org", "org_member_department",
        "organization",   "phoneContact", "presence",        "reliablenotice", "service_ad",
        "service_ad_pic", "service_icon", "service_info",    "session",        "urllocalpath",
    };
    EXPECT_EQ(Names(AccountDb("alice"), "table"), accountTables);
    EXPECT_EQ(Names(AvatarDb(), "table"), (std::vector<std::string>{"defaultavatar", "updateTime"}));
    EXPECT_EQ(Names(AccountDb("alice"), "trigger"), (std::vector<std::string>{"Trg_AftDeptDel"}));
    EXPECT_EQ(
        Rows(AccountDb("alice"), "select tbl_name from sqlite_master where name='Trg_AftDeptDel'")[0][0],
        "org_dept");

    auto expected = ExpectedColumns();
    for (const auto& t : accountTables) {
        auto cols = ColumnsOf(AccountDb("alice"), t);
        ASSERT_FALSE(cols.empty()) << t;
        EXPECT_EQ(cols.front(), "_ID|INTEGER|0") << t;
        // The key column _ID is checked by the line above and is not in the listing, hence the
        // comparison from the second column.
        EXPECT_EQ(std::vector<std::string>(cols.begin() + 1, cols.end()), expected[t]) << t;
    }
    for (const char* t : {"defaultavatar", "updateTime"}) {
        auto cols = ColumnsOf(AvatarDb(), t);
        EXPECT_EQ(std::vector<std::string>(cols.begin() + 1, cols.end()), expected[t]) << t;
    }
    // select * reads by position: key first, then the columns by index.
    sql::Table probe(Mgr()->GetDatabase()->getHandle(), "message", static_cast<const sql::Field*>(nullptr));
    ASSERT_TRUE(probe.query("select * from member_profile where 0"));
    ASSERT_TRUE(probe.query("select * from pragma_table_info('message')"));
    // One row per column of message, _ID included, so 17 means the key and 16 others.
    EXPECT_EQ(probe.recordCount(), 17);
    EXPECT_EQ(probe.getRecord(11)->getValue("name")->asString(), "datetime");
}

TEST_F(DataMgrCoreTest, SameUserKeepsEverythingOtherUserSwitchesFiles) {
    ASSERT_TRUE(Mgr()->Init("alice"));
    Mgr()->KeyValues().SetETag("k", "for alice");
    sqlite3* first = Mgr()->GetDatabase()->getHandle();
    // Init for the account already open must not reopen the file: handles taken earlier, like
    // first, stay valid.
    EXPECT_TRUE(Mgr()->Init("alice"));
    EXPECT_EQ(Mgr()->GetDatabase()->getHandle(), first);
    EXPECT_EQ(Mgr()->KeyValues().GetETag("k"), "for alice");

    Mgr()->KeyValues().SetUpdateTime("jabber:iq:getAvatar:0", "t1");
    ASSERT_TRUE(Mgr()->Init("bob"));
    EXPECT_EQ(Mgr()->GetAccountUserName(), "bob");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("k"), "");
    Mgr()->KeyValues().SetETag("k", "for bob");
    EXPECT_EQ(Mgr()->KeyValues().GetUpdateTime("jabber:iq:getAvatar:0"), "t1");  // the shared file
    EXPECT_EQ(Rows(AccountDb("alice"), "select value from etag")[0][0], "for alice");
    EXPECT_EQ(Rows(AccountDb("bob"), "select value from etag")[0][0], "for bob");
}

TEST_F(DataMgrCoreTest, ExistingTablesAndTriggerAreKept) {
    std::filesystem::create_directories(env.path("appdata/Veltis/carol"));
    {
        sql::Database db;
        ASSERT_TRUE(db.open(AccountDb("carol")));
        // An etag table with columns of its own shows whether Init touches it: a, b and c must
        // still be there afterwards.
        ASSERT_TRUE(db.execute("create table etag (a TEXT, b TEXT, c TEXT)"));
    }
    ASSERT_TRUE(Mgr()->Init("carol"));
    EXPECT_EQ(ColumnsOf(AccountDb("carol"), "etag"),
              (std::vector<std::string>{"a|TEXT|0", "b|TEXT|0", "c|TEXT|0"}));
    // Init with the same user would keep the open connection, so the manager is deleted to make
    // the second Init meet a file that already has the trigger.
    delete Mgr();
    ASSERT_TRUE(Mgr()->Init("carol"));  // trigger already there: ignored
    EXPECT_EQ(Names(AccountDb("carol"), "trigger").size(), 1u);
}

TEST_F(DataMgrCoreTest, FailuresBeforeInitAndAfterAFailedOpen) {
    // Before Init every operation returns its failure value.
    Mgr()->KeyValues().SetETag("a", "b");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("a"), "");
    EXPECT_EQ(Mgr()->KeyValues().GetLocalPathOfUrl("u"), "");
    EXPECT_EQ(Mgr()->DefaultAvatars().GetDefaultAvatars(0), nullptr);
    EXPECT_FALSE(Mgr()->DefaultAvatars().UpdateDefaultAvatarPath("u", "p"));
    Mgr()->TransactionBegin();
    Mgr()->TransactionCommit();

    // The user name becomes a folder name, so an empty name, the parent folder and names with
    // either separator are refused.
    for (const char* bad : {"", "..", "a/b", "x\\y"})
        EXPECT_FALSE(Mgr()->Init(bad)) << bad;
    EXPECT_FALSE(std::filesystem::exists(env.path("appdata/a")));

    ASSERT_TRUE(Mgr()->Init("dave"));
    Mgr()->KeyValues().SetETag("a", "b");
    // The account folder cannot hold the file: Init fails, and the old tables are gone rather
    // than left on a closed connection.
    std::filesystem::create_directories(env.path("appdata/Veltis/erin/Veltis.db"));
    EXPECT_FALSE(Mgr()->Init("erin"));
    // dave's etag is b, but after the failed switch no account is open, so the read gives the
    // failure value.
    EXPECT_EQ(Mgr()->KeyValues().GetETag("a"), "");
    std::filesystem::remove(env.path("appdata/Veltis/erin/Veltis.db"));
    // The failed Init must not count as having opened erin, or this call would return early with
    // nothing open.
    EXPECT_TRUE(Mgr()->Init("erin"));  // tried again for the same user
    EXPECT_TRUE(Mgr()->Init("dave"));
    EXPECT_EQ(Mgr()->KeyValues().GetETag("a"), "b");
}

TEST_F(DataMgrCoreTest, DeletingARootDepartmentRemovesItsSubtree) {
    ASSERT_TRUE(Mgr()->Init("frank"));
    sqlite3* h = Mgr()->GetDatabase()->getHandle();
    // Plain tables on the manager's own connection: the rows go in directly, and the clean-up
    // after the delete is left to the trigger.
    sql::Table dept(h, "org_dept", definition_org_dept);
    sql::Table links(h, "org_member_department", definition_org_member_department);
    // 1 -> 2 -> 3 (two levels below the root), 4 apart.
    for (auto [id, parent] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 0}}) {
        sql::Record d(dept.fields());
        d.setInteger(1, id);
        d.setInteger(2, 9);
        d.setInteger(3, parent);
        d.setString(4, "d" + std::to_string(id));
        d.setString(5, "t");
        ASSERT_TRUE(dept.addRecord(&d)) << dept.errMsg();
        sql::Record l(links.fields());
        // Fields 1 to 5 are integers. Field 5 is the department id that ties the link to its
        // department; the others get 100 + id as filler, so department 3 gives 103, 103, 103, 103,
        // 3.
        for (int c = 1; c <= 5; ++c)
            l.setInteger(c, c == 5 ? id : 100 + id);
        l.setString(6, "duty");
        l.setString(7, "type");
        l.setInteger(8, 0);
        ASSERT_TRUE(links.addRecord(&l)) << links.errMsg();
        // Two etags per department, to tell which one goes with it: the key with 30 does, the key
        // with 31 stays.
        Mgr()->KeyValues().SetETagByParts(50, 30, 0, std::to_string(id), "x");
        Mgr()->KeyValues().SetETagByParts(50, 31, 0, std::to_string(id), "y");
    }
    // Field 1 is the department id, so the call itself names department 1 alone and the trigger
    // has to reach 2 and 3. Department 3 is a grandchild: removing direct children only would
    // leave it, its link and its etag behind. Department 4 has no tie to 1 and must keep
    // everything.
    ASSERT_TRUE(dept.deleteRecords(1, sql::Value(1)));
    EXPECT_EQ(Rows(AccountDb("frank"), "select deptid from org_dept"),
              (std::vector<std::vector<std::string>>{{"4"}}));
    EXPECT_EQ(Rows(AccountDb("frank"), "select deptid from org_member_department"),
              (std::vector<std::vector<std::string>>{{"4"}}));
    EXPECT_EQ(Rows(AccountDb("frank"), "select key from etag order by key"),
              (std::vector<std::vector<std::string>>{
                  {"50_30_0_4"}, {"50_31_0_1"}, {"50_31_0_2"}, {"50_31_0_3"}, {"50_31_0_4"}}));
}

TEST_F(DataMgrCoreTest, AFailedWriteEndsTheBatchAndAnotherThreadsWriteIsStored) {
    ASSERT_TRUE(Mgr()->Init("gina"));
    sql::Table etag(Mgr()->GetDatabase()->getHandle(), "etag", definition_etag);
    // Reads the file by its path and joins the keys in sorted order, so "ab" stands for the two
    // keys a and b.
    auto keys = [&] {
        std::string all;
        for (auto& r : Rows(AccountDb("gina"), "select key from etag order by key"))
            all += r[0];
        return all;
    };

    Mgr()->TransactionBegin();
    Mgr()->KeyValues().SetETag("a", "1");
    Mgr()->KeyValues().SetETag("b", "2");
    EXPECT_TRUE(Mgr()->TransactionAllWritten());
    Mgr()->TransactionCommit();
    EXPECT_EQ(keys(), "ab");
    EXPECT_FALSE(Mgr()->TransactionAllWritten());  // no batch open

    // A batch with a write that fails (a module's row without its key), and another thread's
    // etag set while the batch is open: nothing is lost, the other thread's write is in the file
    // before the batch ends, and the batch reports the failure.
    Mgr()->TransactionBegin();
    Mgr()->KeyValues().SetETag("c", "3");
    // The join is inside the batch, so a write that waited for the batch to end would hang the
    // test here.
    std::thread([this] { Mgr()->KeyValues().SetETag("other", "x"); }).join();
    EXPECT_EQ(keys(), "abcother");
    sql::Record bad(etag.fields());
    EXPECT_FALSE(etag.addRecord(&bad));
    // The batch has noted the failure by itself, so a caller may pass over the results of single
    // writes and ask once at the end.
    EXPECT_FALSE(Mgr()->TransactionAllWritten());
    // Written after the failure has ended the transaction, yet kept: d is among the keys below.
    Mgr()->KeyValues().SetETag("d", "4");
    Mgr()->TransactionCommit();
    EXPECT_EQ(keys(), "abcdother");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("other"), "x");

    {
        CDataMgr::CTransaction tx(*Mgr());
        Mgr()->KeyValues().SetETag("e", "5");
        EXPECT_TRUE(tx.AllWritten());
    }  // left without Commit: kept
    {
        CDataMgr::CTransaction tx(*Mgr());
        Mgr()->KeyValues().SetETag("f", "6");
        EXPECT_TRUE(tx.Commit());
        // Commit closes the batch, and with none open the answer is false, so AllWritten has to be
        // asked before Commit.
        EXPECT_FALSE(tx.AllWritten());
    }
    // An inner begin joins the open batch; its commit reports the batch so far.
    {
        CDataMgr::CTransaction outer(*Mgr());
        // Both objects share one transaction, so the failure below counts for both and each Commit
        // gives false.
        CDataMgr::CTransaction inner(*Mgr());
        EXPECT_FALSE(etag.addRecord(&bad));
        EXPECT_FALSE(inner.Commit());
        EXPECT_FALSE(Mgr()->GetDatabase()->inTransaction());  // the failure ended it
        EXPECT_FALSE(outer.AllWritten());
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(keys(), "abcdefother");
    EXPECT_FALSE(Mgr()->GetDatabase()->inTransaction());
}

// A sync batch writes its anchor only when every row of it was written.
TEST_F(DataMgrCoreTest, AnAnchorIsWrittenOnlyWithAllItsRows) {
    ASSERT_TRUE(Mgr()->Init("ivan"));
    // SQLite itself refuses the room bad@muc, which gives a write error at a chosen row. The
    // trigger stays in this account's file, so it holds for all the cases below.
    ASSERT_TRUE(
        Mgr()->GetDatabase()->execute("create trigger refuse before insert on mucroom when NEW.jid='bad@muc' "
                                      "begin select raise(abort, 'refused'); end"));
    struct Case {
        std::vector<std::string> rooms;
        bool anchored;
    } const cases[] = {
        {{"a@muc", "b@muc"}, true},
        {{"c@muc", "bad@muc", "d@muc"}, false},
        {{"bad@muc"}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string anchor = "rooms" + std::to_string(i);
        {
            CDataMgr::CTransaction tx(*Mgr());
            for (const std::string& jid : cases[i].rooms) {
                stMUCRoomInfo room;
                room.jid = jid;
                Mgr()->Rooms().AddOrUpdateMucRoom(room);
            }
            // The order matters: rows first, then the question, then the anchor, then Commit. An
            // anchor written without asking would mark the rooms as complete though bad@muc is
            // missing, and asking after Commit would give false even for a full batch.
            if (tx.AllWritten())
                Mgr()->KeyValues().SetETag(anchor, "tag");
            EXPECT_EQ(tx.Commit(), cases[i].anchored);
        }
        EXPECT_EQ(Mgr()->KeyValues().GetETag(anchor) == "tag", cases[i].anchored) << i;
    }
    // These are a, b, c and d: a refused room costs neither the one before it nor the one after
    // it.
    EXPECT_EQ(Rows(AccountDb("ivan"), "select count(*) from mucroom")[0][0], "4");
}

// Threads using the store at once: their own keys, batches under the transaction lock, and
// readers; every key ends with its last value.
TEST_F(DataMgrCoreTest, ThreadsStayConsistent) {
    ASSERT_TRUE(Mgr()->Init("henry"));
    ASSERT_TRUE(Mgr()->GetDatabase()->execute("pragma synchronous = off"));  // speed only
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 4; ++n) {
        // n is copied, since the loop goes on changing it while the thread runs. The n in the key
        // keeps the threads' keys apart, as in t0_5 and t1_5.
        threads.emplace_back([&, n] {
            for (int k = 0; k < 20; ++k) {
                std::string key = "t" + std::to_string(n) + "_" + std::to_string(k);
                Mgr()->KeyValues().SetETag(key, "v1");
                Mgr()->KeyValues().SetLocalPathOfUrl("http://h/" + key + "?a='1'", "/p/" + key);
                Mgr()->KeyValues().SetETag(key, "v2");
                if (Mgr()->KeyValues().GetETag(key) != "v2" ||
                    Mgr()->KeyValues().GetLocalPathOfUrl("http://h/" + key + "?a='1'") != "/p/" + key)
                    ++wrong;
            }
        });
    }
    for (int n = 0; n < 2; ++n) {
        threads.emplace_back([&, n] {
            for (int b = 0; b < 5; ++b) {
                CDataMgr::CTransaction tx(*Mgr());
                // The keys have the form 57_n_i_b, such as 57_1_4_2, so 2 threads with 5 batches
                // of 5 give 50 different rows.
                for (int i = 0; i < 5; ++i)
                    Mgr()->KeyValues().SetETagByParts(57, n, i, std::to_string(b), "batch");
                if (!tx.Commit())
                    ++wrong;
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 30; ++i) {
            stMemberInfo m;
            m.profileid = i;
            m.jid = "m" + std::to_string(i);
            m.name = "张三" + std::to_string(i);
            // AddMemberInfo fills the empty phoneticize in m itself. Digits in the name pass
            // through: 张三7 becomes zhangsan7.
            if (!Mgr()->Members().AddMemberInfo(m) || m.phoneticize != "zhangsan" + std::to_string(i))
                ++wrong;
        }
    });
    threads.emplace_back([&] {
        for (int round = 0; round < 3; ++round) {
            stMUCRoomMembers list;
            list.roomJid = "room@muc";
            for (int i = 0; i < 12; ++i) {
                auto m = std::make_shared<stMUCRoomMember>();
                m->jid = "r" + std::to_string(i) + "@x";
                m->affiliation = round;
                list.members.push_back(m);
            }
            // The same 12 jids come in each round with the round number as affiliation. The check
            // at the end finds 12 rows with a minimum of 2, so nothing of rounds 0 and 1 is left.
            if (!Mgr()->SetMucRoomMembers(list))
                ++wrong;
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < 10; ++i) {
            stFriendInfo f;
            f.profileid = 1000 + i;
            f.jid = "f" + std::to_string(i);
            f.name = "李四";
            if (!Mgr()->Friends().AddOrUpdateFriend(&f))
                ++wrong;
            // No other thread here writes friends, so the list must have exactly i + 1 entries.
            std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>> list(Mgr()->Friends().GetFriends());
            if (!list || list->size() != static_cast<size_t>(i + 1))
                ++wrong;
        }
    });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(Rows(AccountDb("henry"), "select count(*) from etag")[0][0],
              std::to_string(4 * 20 + 2 * 5 * 5));
    // 30 come from the member thread, with ids 0 to 29, and 10 from the friend thread, with ids
    // from 1000, as a friend also gets a profile row.
    EXPECT_EQ(Rows(AccountDb("henry"), "select count(*) from member_profile")[0][0], "40");
    EXPECT_EQ(Rows(AccountDb("henry"), "select count(*), min(affiliation) from mucroommember")[0],
              (std::vector<std::string>{"12", "2"}));
    EXPECT_EQ(Rows(AccountDb("henry"), "select count(*) from urllocalpath")[0][0], "80");
}

}  // namespace
