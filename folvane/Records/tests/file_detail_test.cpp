// The file record: its key, its copies, its predicates and the service's names of categories.
#include <gtest/gtest.h>

#include <ctime>

#include "folvane/FileDetail.h"
#include "testing/TempEnv.h"

namespace {

// Turns a local wall-clock time into seconds, so the expected key texts hold in the zone the test
// runs in. Years count from 1900 and months from 0: 2024 and 5 become 124 and 4.
int64_t LocalTime(int y, int mo, int d, int h, int mi) {
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    // A negative value lets mktime work out whether daylight saving applies. With 0, 09:07 would
    // be read as standard time and come back as 10:07 in a zone on summer time.
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

class FileDetailTest : public vt::test::TempEnvTest {};

TEST_F(FileDetailTest, TheKeyOfChatFilesIsNamePeerAndMinuteAndOfCloudFilesTheFileId) {
    CFileDetail received(CategoryReceived);
    received.SetName("a.txt");
    received.SetFrom("u@z");
    received.SetTo("me@z");
    // The extra 42 seconds must vanish from the key, which stops at the minute.
    received.SetDateTime(CDateTime(LocalTime(2024, 5, 1, 9, 7) + 42));
    EXPECT_EQ(received.GetUid(), "a.txtu@z2024-05-01 09:07");

    CFileDetail sent(CategorySent);
    sent.SetName("a.txt");
    sent.SetFrom("me@z");
    sent.SetTo("peer@z");
    sent.SetDateTime(CDateTime(LocalTime(2024, 5, 1, 9, 7)));
    EXPECT_EQ(sent.GetUid(), "a.txtpeer@z2024-05-01 09:07");

    CFileDetail cloud(CategoryCloudDoc);
    cloud.SetName("b");
    // Asking before the file id exists stores nothing, so the id set next still decides the key.
    EXPECT_EQ(cloud.GetUid(), "");
    cloud.SetFileId("F1");
    CFileDetail cloudCopy(cloud);
    EXPECT_EQ(cloudCopy.GetUid(), "F1");  // an empty key is not kept
}

TEST_F(FileDetailTest, TheKeyIsComputedOnceAndTravelsWithCopies) {
    CFileDetail record(CategoryCloudImage);
    record.SetFileId("old");
    // Copied before the first GetUid, this record carries no key and later follows its own file
    // id, while the copy named after inherits the stored "old".
    CFileDetail before(record);
    EXPECT_EQ(record.GetUid(), "old");
    record.SetFileId("new");
    EXPECT_EQ(record.GetUid(), "old");
    CFileDetail after(record);
    EXPECT_EQ(after.GetUid(), "old");
    before.SetFileId("other");
    EXPECT_EQ(before.GetUid(), "other");
    record.SetUid("explicit");
    EXPECT_EQ(record.GetUid(), "explicit");
}

TEST_F(FileDetailTest, PredicatesFollowTheCategory) {
    // The private and organisation ranges are tested at both ends, 3 and 6, 7 and 9, so a bound
    // shifted by one shows up. CategoryNone and CategoryWorkline must match no predicate.
    const struct {
        FileCategoryID category;
        bool local, received, sent, priv, org, pub;
    } cases[] = {
        {CategoryNone, false, false, false, false, false, false},
        {CategoryReceived, true, true, false, false, false, false},
        {CategorySent, true, false, true, false, false, false},
        {CategoryCloudDoc, false, false, false, true, false, false},
        {CategoryCloudOther, false, false, false, true, false, false},
        {CategoryOrgDoc, false, false, false, false, true, false},
        {CategoryOrgOther, false, false, false, false, true, false},
        {CategoryPublic, false, false, false, false, false, true},
        {CategoryWorkline, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        CFileDetail r(c.category);
        EXPECT_EQ(r.IsLocalFile(), c.local) << c.category;
        EXPECT_EQ(r.IsReceivedFile(), c.received) << c.category;
        EXPECT_EQ(r.IsSentFile(), c.sent) << c.category;
        EXPECT_EQ(r.IsPrivateFile(), c.priv) << c.category;
        EXPECT_EQ(r.IsOrgFile(), c.org) << c.category;
        EXPECT_EQ(r.IsPublicFile(), c.pub) << c.category;
    }
    CFileDetail fresh;
    EXPECT_EQ(fresh.GetCategory(), CategoryNone);
    EXPECT_EQ(fresh.GetSize(), 0u);
    // The constructor reads the clock slightly before this line does, hence a tolerance of 5
    // seconds instead of equality.
    EXPECT_NEAR(static_cast<double>(fresh.GetDateTime().GetTime()), static_cast<double>(time(nullptr)), 5);
}

TEST_F(FileDetailTest, CategoriesNameTheirScopeAndFolder) {
    const struct {
        // A plain int lets the table hold values outside the enum: -1 lies below the first row and
        // 12 just past the last.
        int category;
        const char* scope;
        const char* folder;
    } cases[] = {{0, nullptr, nullptr},  {1, "pub", "im"},       {2, "pub", "im"},
                 {3, "pri", "doc"},      {4, "pri", "pic"},      {5, "pri", "imp"},
                 {6, "pri", "other"},    {7, "pub", "orgFile"},  {8, "pub", "orgOfficeFile"},
                 {9, "pub", "orgOther"}, {10, nullptr, nullptr}, {11, "pub", "workline"},
                 {12, nullptr, nullptr}, {-1, nullptr, nullptr}};
    for (const auto& c : cases) {
        // The presets reveal any write on failure: for category 10 the lookup returns false and
        // both strings must still read "s" and "f".
        std::string scope = "s", folder = "f";
        bool found = GetCategoryTexts(static_cast<FileCategoryID>(c.category), scope, folder);
        EXPECT_EQ(found, c.scope != nullptr) << c.category;
        EXPECT_EQ(scope, c.scope ? c.scope : "s") << c.category;
        EXPECT_EQ(folder, c.folder ? c.folder : "f") << c.category;
    }
}

}  // namespace
