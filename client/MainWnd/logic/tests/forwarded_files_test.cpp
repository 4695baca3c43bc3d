// The sends of files the document module hands the main window: per target and file, local
// copies of chat files, links of cloud files, the unusable ones left out.
#include <gtest/gtest.h>

#include "MainWndLogic/ForwardedFiles.h"
#include "folvane/FileDetail.h"

namespace {

// Leaves one of the paths empty where a test needs it, since the choice between link, local copy
// and no send hangs on the category and on which paths are filled.
std::shared_ptr<CFileDetail> ForwardedFileOf(FileCategoryID category, const std::string& name,
                                             const std::string& local, const std::string& remote,
                                             uint64_t size) {
    auto file = std::make_shared<CFileDetail>(category);
    file->SetName(name);
    file->SetLocalPath(local);
    file->SetRemotePath(remote);
    file->SetSize(size);
    return file;
}

}  // namespace

TEST(ForwardedFilesTest, EachFileGoesToEachTargetAsLinkOrLocalCopy) {
    // got.txt has both paths and goes out as its local copy, while sent.txt has no local path and
    // falls back to its link. The local path of org.doc does not save it, because that category is
    // sent by link. The null entry must be skipped without being read.
    const std::vector<std::shared_ptr<CFileDetail>> files = {
        ForwardedFileOf(CategoryCloudDoc, "plan.pdf", "", "http://h/download?fileId=F1", 5000000000ULL),
        ForwardedFileOf(CategoryReceived, "got.txt", "/home/u/FileRecv/got.txt", "http://h/old", 3),
        ForwardedFileOf(CategorySent, "sent.txt", "", "http://h/sent", 4),
        ForwardedFileOf(CategoryOrgDoc, "org.doc", "/tmp/org.doc", "", 5),  // no link: left out
        nullptr,
    };
    // The key picks the conversation kind: 1 gives Chat, 4 gives GroupChat. The empty JID and the
    // key 0 produce no sends.
    const std::multimap<int, std::string> targets = {
        {1, "u2@z"}, {4, "room@conference.z"}, {1, ""}, {0, "x@z"}};
    // Targets form the outer loop and files the inner one, so two usable targets times three
    // usable files make six sends in this order. A link carries name and size, a local copy only
    // its path with an empty name and size 0. The 5000000000 bytes need more than 32 bits.
    const std::vector<stForwardedFileSend> expected = {
        {ConversationKind::Chat, "u2@z", true, "http://h/download?fileId=F1", "plan.pdf", 5000000000LL},
        {ConversationKind::Chat, "u2@z", false, "/home/u/FileRecv/got.txt", "", 0},
        {ConversationKind::Chat, "u2@z", true, "http://h/sent", "sent.txt", 4},
        {ConversationKind::GroupChat, "room@conference.z", true, "http://h/download?fileId=F1", "plan.pdf",
         5000000000LL},
        {ConversationKind::GroupChat, "room@conference.z", false, "/home/u/FileRecv/got.txt", "", 0},
        {ConversationKind::GroupChat, "room@conference.z", true, "http://h/sent", "sent.txt", 4},
    };
    EXPECT_EQ(ForwardedFileSends(targets, files), expected);
    EXPECT_TRUE(ForwardedFileSends({}, files).empty());
    EXPECT_TRUE(ForwardedFileSends(targets, {}).empty());
}
