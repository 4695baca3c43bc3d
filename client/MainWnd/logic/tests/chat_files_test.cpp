// The files of the chats: where a received one is saved, and which file messages the document
// manager lists as received or sent.
#include <gtest/gtest.h>

#include "MainWndLogic/ChatFiles.h"
#include "testing/TempEnv.h"

TEST(ChatFilesTest, AReceivedFileIsSavedUnderOneComponentOfItsNameBesideAnEqualOne) {
    vt::test::TempEnv env;
    const std::string folder = env.path("FileRecv").string();
    vt::test::WriteFile(env.path("FileRecv/taken.txt"), "here");
    const struct {
        const char* offered;
        const char* saved;
    } cases[] = {{"notes.txt", "notes.txt"},
                 {"taken.txt", "taken(1).txt"},
                 {"../../.bashrc", "M1"},
                 {"CON", "M1"},
                 {"C:\\Users\\a\\report.doc", "report.doc"},
                 {"dir/", "M1"},
                 {"..", "M1"},
                 {"", "M1"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReceivedFileTarget(folder, c.offered, "M1"), folder + "/" + c.saved) << c.offered;
}

TEST(ChatFilesTest, TheDocumentManagerListsFilesThatWentThroughWithTheirLocalCopy) {
    CMessageStruct msg;
    msg.conversation = CJid("1002@z");
    msg.sender = CJid("1001@z/pc_win");
    msg.datetime = 1700000000;
    msg.sequence = 12;
    const stMessageFile file{"a.txt", 5, "http://h/download?fileId=3", "/home/u/a.txt"};
    const struct {
        const char* what;
        bool fromSelf;
        int contentType;
        int state;
        bool local;
        bool listed;
    } cases[] = {
        {"own file the service numbered", true, 3, 3, true, true},
        {"own file still sending", true, 3, 2, true, false},
        {"own file without a local copy", true, 3, 3, false, false},
        {"received and saved", false, 3, 1, true, true},
        {"received, not saved yet", false, 3, 0, false, false},
        {"received, cancelled", false, 3, 4, true, false},
        {"peer-to-peer, received and saved", false, 64, 1, true, true},
        {"peer-to-peer offer not answered", false, 64, 0, true, false},
        {"own peer-to-peer file taken", true, 64, 3, true, true},
        {"own peer-to-peer file refused", true, 64, 5, true, false},
        {"text", false, 1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        msg.contentType = static_cast<ContentType>(c.contentType);
        msg.state = static_cast<MessageState>(c.state);
        stMessageFile f = file;
        if (!c.local)
            f.localPath.clear();
        const std::optional<stChatFile> doc = DocumentOfFileMessage(msg, c.fromSelf, f);
        ASSERT_EQ(doc.has_value(), c.listed);
        if (!doc)
            continue;
        EXPECT_EQ(doc->received, !c.fromSelf);
        // a received file names its sender, a sent one its conversation
        EXPECT_EQ(doc->peer, c.fromSelf ? "1002@z" : "1001@z");
        EXPECT_EQ(doc->name, "a.txt");
        EXPECT_EQ(doc->size, 5);
        EXPECT_EQ(doc->time, 1700000000);
        EXPECT_EQ(doc->sequence, 12);
        EXPECT_EQ(doc->localPath, "/home/u/a.txt");
        EXPECT_EQ(doc->remotePath, "http://h/download?fileId=3");
    }
}
