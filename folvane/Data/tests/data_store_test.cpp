// The table "file": identities, duplicates, loading, deleting, and values that would break SQL
// text, against a real database file.
#include <gtest/gtest.h>

#include "FakeNmClient.h"
#include "folvane/data/DataStore.h"
#include "testing/TempEnv.h"

namespace {

// The store is one object for the whole process, so each test binds it to its own host and unbinds
// it at the end; otherwise the next test would start with this one's table.
class DataStoreTest : public vt::test::TempEnvTest {
protected:
    DataStoreTest() : host(env.path("acct")) { store.Open(&host); }
    // The destructor body runs before the members are destroyed, so the store lets go of its table
    // while the host's database is still there.
    ~DataStoreTest() override { store.Close(); }

    // Fills what the identity of a received file compares: name, sender, relation id and remote
    // path. Two calls that differ just in the time therefore name the same row.
    static CFileDetail Received(const std::string& name, const std::string& from, int64_t when) {
        CFileDetail r(CategoryReceived);
        r.SetName(name);
        r.SetFrom(from);
        r.SetRelationId("77");
        r.SetRemotePath("http://files/" + name);
        r.SetDateTime(CDateTime(when));
        return r;
    }
    // The name is derived from the id, so "F9" is expected back as "nF9".
    static CFileDetail Cloud(FileCategoryID category, const std::string& id, const std::string& org = "") {
        CFileDetail r(category);
        r.SetFileId(id);
        r.SetName("n" + id);
        r.SetOrgId(org);
        return r;
    }

    FakeNmClient host;
    Data::CDataStore& store = Data::CDataStore::Instance();
};

TEST_F(DataStoreTest, TheSameChatFileIsStoredOnceAndEachRecipientGetsARow) {
    CFileDetail r = Received("a.txt", "u@z", 1000);
    EXPECT_TRUE(store.AddFile(r));
    EXPECT_GT(r.GetDataId(), 0);
    // The temporary picks the const overload, which refuses duplicates through the same insert.
    EXPECT_FALSE(store.AddFile(Received("a.txt", "u@z", 1000)));

    CFileDetail toA(CategorySent), toB(CategorySent);
    // Both records agree in name and path, so the recipient alone keeps them apart.
    for (auto* s : {&toA, &toB}) {
        s->SetName("s.doc");
        s->SetLocalPath("/home/me/s.doc");
    }
    toA.SetTo("a@z");
    toB.SetTo("b@z");
    EXPECT_TRUE(store.AddFile(toA));
    EXPECT_TRUE(store.AddFile(toB));

    CFileDetail found;
    ASSERT_TRUE(store.GetFile(toB, found));
    EXPECT_EQ(found.GetTo(), "b@z");
    EXPECT_EQ(found.GetFrom(), "");
    EXPECT_EQ(found.GetLocalPath(), "/home/me/s.doc");
    // Looked up with time 5 but stored with 1000: the row is found and its own time comes back.
    ASSERT_TRUE(store.GetFile(Received("a.txt", "u@z", 5), found));
    EXPECT_EQ(found.GetFrom(), "u@z");
    EXPECT_EQ(found.GetDateTime().GetTime(), 1000);
}

TEST_F(DataStoreTest, AllColumnsComeBackAndLargeSizesSurvive) {
    CFileDetail r = Cloud(CategoryOrgOffice, "F9", "42");
    // 5 << 31 is 10737418240, too large for 32 bits, so a size cut short on the way would show.
    r.SetSize(5ull << 31);
    r.SetDateTime(CDateTime(1700000000));
    r.SetSourceType(SourceMoments);
    r.SetRelationId("rel");
    r.SetRemotePath("remote");
    r.SetLocalPath("/l/p");
    ASSERT_TRUE(store.AddFile(r));
    CFileDetail out;
    ASSERT_TRUE(store.GetFile(Cloud(CategoryOrgOffice, "F9", "42"), out));
    EXPECT_EQ(out.GetDataId(), r.GetDataId());
    EXPECT_EQ(out.GetSize(), 5ull << 31);
    EXPECT_EQ(out.GetDateTime().GetTime(), 1700000000);
    EXPECT_EQ(out.GetSourceType(), SourceMoments);
    EXPECT_EQ(out.GetName(), "nF9");
    EXPECT_EQ(out.GetRelationId(), "rel");
    EXPECT_EQ(out.GetRemotePath(), "remote");
    EXPECT_EQ(out.GetLocalPath(), "/l/p");
    EXPECT_EQ(out.GetOrgId(), "42");
    // The status has no column, so reading a row leaves the new record's default.
    EXPECT_EQ(out.GetStatus(), StatusNone);
    // The same file id under another organisation is another identity.
    EXPECT_FALSE(store.GetFile(Cloud(CategoryOrgOffice, "F9", "43"), out));

    out.SetLocalPath("/new/place");
    EXPECT_TRUE(store.UpdateFile(out));
    CFileDetail again;
    // The local path is not part of an organisation file's identity, so the changed record still
    // finds its row.
    ASSERT_TRUE(store.GetFile(out, again));
    EXPECT_EQ(again.GetLocalPath(), "/new/place");
}

TEST_F(DataStoreTest, LoadFilesGivesOneCategoryAndOrganisationOldestFirst) {
    // Organisation 42 has times 30, 10 and 20 for ids 1, 2 and 4, so oldest first gives 2, 4, 1.
    // Id 3 belongs to organisation 7 and must not appear.
    for (auto [id, org, when] :
         {std::tuple{"1", "42", 30}, {"2", "42", 10}, {"3", "7", 20}, {"4", "42", 20}}) {
        CFileDetail r = Cloud(CategoryOrgOffice, id, org);
        r.SetDateTime(CDateTime(when));
        ASSERT_TRUE(store.AddFile(r));
    }
    CFileDetail doc = Cloud(CategoryCloudDoc, "5", "ignored");
    ASSERT_TRUE(store.AddFile(doc));

    FileList out;
    out.push_back(std::make_shared<CFileDetail>());  // kept: the list is appended to
    ASSERT_TRUE(store.LoadFiles(CategoryOrgOffice, "42", out));
    std::vector<std::string> ids;
    for (auto& r : out)
        ids.push_back(r->GetFileId());
    EXPECT_EQ(ids, (std::vector<std::string>{"", "2", "4", "1"}));

    FileList docs;
    // Outside the organisation categories the organisation is not compared, so the row stored with
    // "ignored" is found with "anything".
    ASSERT_TRUE(store.LoadFiles(CategoryCloudDoc, "anything", docs));
    ASSERT_EQ(docs.size(), 1u);
}

TEST_F(DataStoreTest, DeleteByRowIdOrByIdentity) {
    CFileDetail a = Received("x", "u@z", 100), b = Received("x", "u@z", 100);
    b.SetRelationId("other");  // a second row of the same name, time and sender
    ASSERT_TRUE(store.AddFile(a));
    ASSERT_TRUE(store.AddFile(b));
    CFileDetail keep = Cloud(CategoryCloudDoc, "7");
    ASSERT_TRUE(store.AddFile(keep));

    // The category matches no stored row, which shows that the row id alone selects what is
    // deleted.
    CFileDetail byId(CategoryNone);
    byId.SetDataId(keep.GetDataId());
    EXPECT_TRUE(store.DeleteFile(byId));
    CFileDetail out;
    EXPECT_FALSE(store.GetFile(Cloud(CategoryCloudDoc, "7"), out));

    // Removes both a and b: the delete condition leaves out the relation id, the one field in
    // which they differ.
    EXPECT_TRUE(store.DeleteFile(Received("x", "u@z", 100)));
    FileList rest;
    ASSERT_TRUE(store.LoadFiles(CategoryReceived, "", rest));
    EXPECT_TRUE(rest.empty());
}

TEST_F(DataStoreTest, QuotesAndSqlInValuesAreJustText) {
    const std::string nasty = "it's'; drop table file; --";
    CFileDetail r = Cloud(CategoryCloudDoc, nasty);
    r.SetName(nasty);
    ASSERT_TRUE(store.AddFile(r));
    // Pasted into SQL text this would make the condition true for any row; as a bound value it is
    // just an id that no row has.
    CFileDetail other = Cloud(CategoryCloudDoc, "' or '1'='1");
    CFileDetail out;
    EXPECT_FALSE(store.GetFile(other, out));
    ASSERT_TRUE(store.GetFile(Cloud(CategoryCloudDoc, nasty), out));
    EXPECT_EQ(out.GetName(), nasty);
    // Must match nothing; the lookup after it proves that the stored row is still there.
    store.DeleteFile(other);
    EXPECT_TRUE(store.GetFile(Cloud(CategoryCloudDoc, nasty), out));
}

TEST_F(DataStoreTest, UnboundStoreRefusesEverythingAndBindingKeepsRows) {
    ASSERT_TRUE(store.AddFile(Cloud(CategoryCloudDoc, "1")));
    store.Close();
    CFileDetail out;
    // A different id from the stored one, so the refusal comes from the missing table and not from
    // the duplicate check.
    EXPECT_FALSE(store.AddFile(Cloud(CategoryCloudDoc, "2")));
    EXPECT_FALSE(store.GetFile(Cloud(CategoryCloudDoc, "1"), out));
    FileList list;
    EXPECT_FALSE(store.LoadFiles(CategoryCloudDoc, "", list));
    store.Open(nullptr);  // no host: still unbound
    EXPECT_FALSE(store.GetFile(Cloud(CategoryCloudDoc, "1"), out));
    // Close dropped the table object and not the rows, so binding to the same database finds them
    // again.
    store.Open(&host);
    EXPECT_TRUE(store.GetFile(Cloud(CategoryCloudDoc, "1"), out));
    EXPECT_EQ(store.GetDisplayName("u@z"), "name of u@z");
}

}  // namespace
