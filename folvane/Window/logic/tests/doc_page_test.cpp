#include <gtest/gtest.h>

#include <algorithm>

#include "folvane/windowlogic/DocPage.h"

using namespace FolvaneWndLogic;

namespace {

std::shared_ptr<CFileDetail> DocPageCloudFile(const std::string& id, uint64_t size, int64_t time,
                                              const std::string& name = "") {
    auto file = std::make_shared<CFileDetail>(CategoryCloudDoc);
    file->SetFileId(id);
    file->SetName(name.empty() ? id + ".txt" : name);
    file->SetSize(size);
    file->SetDateTime(CDateTime(time));
    return file;
}

std::vector<std::string> DocPageIds(const CDocPage& page) {
    std::vector<std::string> ids;
    for (const auto& row : page.Rows())
        ids.push_back(row.file->GetFileId());
    return ids;
}

}  // namespace

TEST(DocPageTest, ReceivedFilesAreToldApartByTime) {
    CDocPage page;
    auto first = std::make_shared<CFileDetail>(CategoryReceived);
    first->SetName("a.txt");
    first->SetFrom("u1@x");
    first->SetDateTime(CDateTime(1000));
    auto second = std::make_shared<CFileDetail>(*first);
    second->SetDateTime(CDateTime(2000));
    bool added = false;
    page.Upsert(first, false, &added);
    EXPECT_TRUE(added);
    page.Upsert(second, false, &added);
    EXPECT_TRUE(added);
    EXPECT_EQ(page.Count(), 2u);
    EXPECT_EQ(page.Find(*second), 0);
}

TEST(DocPageTest, ARecordListedAlreadyIsUpdatedNotAdded) {
    CDocPage page;
    page.Upsert(DocPageCloudFile("f1", 10, 1), false);
    bool added = true;
    size_t at = page.Upsert(DocPageCloudFile("f1", 99, 1, "renamed.txt"), false, &added);
    EXPECT_FALSE(added);
    EXPECT_EQ(at, 0u);
    ASSERT_EQ(page.Count(), 1u);
    EXPECT_EQ(page.Row(0).file->GetName(), "renamed.txt");
    EXPECT_TRUE(page.Remove(*DocPageCloudFile("f1", 0, 0)));
    EXPECT_FALSE(page.Remove(*DocPageCloudFile("f1", 0, 0)));
}

TEST(DocPageTest, NewRowsGoBelowPinnedUploadRows) {
    struct Case {
        int pinned;
        size_t index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        CDocPage page;
        page.Upsert(DocPageCloudFile("old", 1, 1), false);
        for (int i = 0; i < c.pinned; ++i)
            page.Upsert(DocPageCloudFile("up" + std::to_string(i), 1, 1), true);
        EXPECT_EQ(page.InsertIndex(), c.index) << c.pinned;
        EXPECT_EQ(page.Upsert(DocPageCloudFile("new", 1, 1), false), c.index) << c.pinned;
    }
}

TEST(DocPageTest, UploadRowsStayOnTopInTheOrderTheyWereChosen) {
    CDocPage page;
    page.Upsert(DocPageCloudFile("old", 1, 1), false);
    EXPECT_EQ(page.Upsert(DocPageCloudFile("up0", 1, 1), true), 0u);
    EXPECT_EQ(page.Upsert(DocPageCloudFile("up1", 1, 1), true), 1u);
    EXPECT_EQ(page.Upsert(DocPageCloudFile("up2", 1, 1), true), 2u);
    const char* order[] = {"up0", "up1", "up2", "old"};
    ASSERT_EQ(page.Count(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(page.Row(i).file->GetFileId(), order[i]) << i;
}

TEST(DocPageTest, SortFlipsDirection) {
    CDocPage page;
    page.Upsert(DocPageCloudFile("a", 30, 100), false);
    page.Upsert(DocPageCloudFile("b", 10, 300), false);
    page.Upsert(DocPageCloudFile("c", 20, 200), false);
    struct Step {
        bool bySize;
        DocSortOrder order;
        std::vector<std::string> ids;
    } steps[] = {
        {false, SortTimeAsc, {"a", "c", "b"}},  // the page starts newest first
        {false, SortTimeDesc, {"b", "c", "a"}}, {false, SortTimeAsc, {"a", "c", "b"}},
        {true, SortSizeDesc, {"a", "c", "b"}},  // after an ascending sort: largest first
        {true, SortSizeAsc, {"b", "c", "a"}},
    };
    for (const auto& s : steps) {
        page.SortBy(s.bySize);
        EXPECT_EQ(page.Order(), s.order);
        EXPECT_EQ(DocPageIds(page), s.ids);
    }
}

TEST(DocPageTest, SearchIsCaseSensitive) {
    CDocPage page;
    page.Upsert(DocPageCloudFile("1", 1, 1, "doc.txt"), false);
    page.Upsert(DocPageCloudFile("2", 1, 1, "DOC.txt"), false);
    auto hits = page.Search("doc");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->GetName(), "doc.txt");
    EXPECT_TRUE(page.Search("").empty());
    EXPECT_TRUE(page.Search("zzz").empty());
}

TEST(DocPageTest, CheckLimitsAndButtons) {
    struct ButtonsCase {
        size_t checked;
        bool share;
        bool remove;
    } buttons[] = {{0, false, false}, {1, true, true}, {5, true, true}, {6, false, true}};
    for (const auto& c : buttons) {
        EXPECT_EQ(ToolButtonsFor(c.checked).share, c.share) << c.checked;
        EXPECT_EQ(ToolButtonsFor(c.checked).transmit, c.share) << c.checked;
        EXPECT_EQ(ToolButtonsFor(c.checked).remove, c.remove) << c.checked;
    }

    CDocPage page;
    for (int i = 0; i < 4; ++i)
        page.Upsert(DocPageCloudFile("f" + std::to_string(i), 1024, i), false);
    EXPECT_TRUE(page.SetChecked(0, true, 2).accepted);
    auto second = page.SetChecked(1, true, 2);
    EXPECT_TRUE(second.accepted);
    EXPECT_EQ(second.checkedSize, 2048u);
    auto third = page.SetChecked(2, true, 2);
    EXPECT_FALSE(third.accepted);
    EXPECT_EQ(third.checkedCount, 2u);
    EXPECT_FALSE(page.Row(2).checked);
    EXPECT_EQ(page.CheckedFiles().size(), 2u);
}

TEST(DocPageTest, CheckAllStopsAtTheCap) {
    struct Case {
        int rows;
        size_t checked;
        bool capped;
    } cases[] = {{150, 100, true}, {100, 100, false}, {3, 3, false}};
    for (const auto& c : cases) {
        CDocPage page;
        for (int i = 0; i < c.rows; ++i)
            page.Upsert(DocPageCloudFile("f" + std::to_string(i), 1, i), false);
        auto result = page.CheckAll();
        EXPECT_EQ(result.checkedCount, c.checked) << c.rows;
        EXPECT_EQ(result.capped, c.capped) << c.rows;
        EXPECT_EQ(page.CheckedCount(), c.checked);
    }
}

TEST(DocPageTest, SizesAbove4GiBSurvive) {
    CDocPage page;
    page.Upsert(DocPageCloudFile("big", 6ULL << 30, 1), false);
    page.SetChecked(0, true, 100);
    EXPECT_EQ(page.CheckedSize(), 6ULL << 30);
    EXPECT_EQ(page.CheckedFiles().front()->GetSize(), 6ULL << 30);
}

// A batch into a large page lands once per record, and sorting the page orders every row (its speed
// is measured by bench/folvane_doc_page_bench).
TEST(DocPageTest, LargePageBatchAndSort) {
    CDocPage page;
    for (int i = 0; i < 10000; ++i)
        page.Upsert(DocPageCloudFile("f" + std::to_string(i), static_cast<uint64_t>(i * 7919 % 10007), i),
                    false);
    for (int i = 0; i < 100; ++i)
        page.Upsert(DocPageCloudFile("n" + std::to_string(i), 1, 20000 + i), false);
    EXPECT_EQ(page.Count(), 10100u);
    for (int round = 0; round < 2; ++round) {
        page.SortBy(true);
        std::vector<uint64_t> sizes;
        for (const auto& row : page.Rows())
            sizes.push_back(row.file->GetSize());
        EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()) ||
                    std::is_sorted(sizes.rbegin(), sizes.rend()));
        EXPECT_EQ(sizes.size(), 10100u);
    }
}

// The service lists an uploaded file without the copy it went up from: a listed record of the
// upload's name and size gets that copy (the page's rows cleared meanwhile); one of another size,
// and one that names a copy of its own, keep theirs.
TEST(DocPageTest, AnUploadedFileListedAgainKeepsItsLocalCopy) {
    CDocPage page;
    auto uploaded = DocPageCloudFile("/home/u/up.txt", 2, 1, "up.txt");
    uploaded->SetLocalPath("/home/u/up.txt");
    page.RememberUpload(*uploaded);
    page.Clear();
    auto listed = DocPageCloudFile("S9", 2, 2, "up.txt");
    EXPECT_TRUE(page.TakeLocalCopy(*listed));
    EXPECT_EQ(listed->GetLocalPath(), "/home/u/up.txt");
    auto other = DocPageCloudFile("S10", 3, 2, "up.txt");
    EXPECT_FALSE(page.TakeLocalCopy(*other));
    EXPECT_TRUE(other->GetLocalPath().empty());
    auto own = DocPageCloudFile("S11", 2, 2, "up.txt");
    own->SetLocalPath("/tmp/down.txt");
    EXPECT_FALSE(page.TakeLocalCopy(*own));
    EXPECT_EQ(own->GetLocalPath(), "/tmp/down.txt");
}
