// Pieces of the file transfer that need no server: the proxy answer as read from the wire, and an
// offer's name and size as stored for the windows.
#include <gtest/gtest.h>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "Data/DataMgr.h"
#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "Logic/FileTrans.h"
#include "Logic/FileTransStanza.h"
#include "testing/TempEnv.h"

namespace {

struct ProxyAnswerCase {
    const char* xml;
    std::vector<std::tuple<std::string, std::string, int>> hosts;
};

gloox::Tag* Parse(const std::string& xml) {
    struct Keeper : gloox::TagHandler {
        gloox::Tag* tag = nullptr;
        void handleTag(gloox::Tag* t) override { tag = t->clone(); }
    } keeper;
    gloox::Parser parser(&keeper);
    std::string copy = xml;
    parser.feed(copy);
    return keeper.tag;
}

TEST(FileTransStanzaTest, ReadsEveryChildAsAStreamHost) {
    const ProxyAnswerCase cases[] = {
        {"<query xmlns='proxy.file.solvar'/>", {}},
        {"<query xmlns='proxy.file.solvar'><streamhost jid='proxy.z' host='10.0.0.1' port='7777'/>"
         "<anything jid='p2.z' host='h2' port='80x'/></query>",
         {{"proxy.z", "10.0.0.1", 7777}, {"p2.z", "h2", 80}}},
        {"<query xmlns='proxy.file.solvar'><h port='x1'/><h/></query>", {{"", "", 0}, {"", "", 0}}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<gloox::Tag> tag(Parse(c.xml));
        ASSERT_TRUE(tag) << c.xml;
        CFileTransStanza stanza(tag.get());
        ASSERT_TRUE(stanza.hosts());
        std::vector<std::tuple<std::string, std::string, int>> got;
        for (const stStreamHost& h : *stanza.hosts())
            got.emplace_back(h.jid, h.host, h.port);
        EXPECT_EQ(got, c.hosts) << c.xml;
    }
    // what goes out is the bare query, whatever a copy holds
    std::unique_ptr<gloox::Tag> out(CFileTransStanza().tag());
    EXPECT_EQ(out->xml(), "<query xmlns='proxy.file.solvar'/>");
    EXPECT_EQ(CFileTransStanza().filterString(), "/iq/query[@xmlns='proxy.file.solvar']");
}

class FileTransOfferTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override { ASSERT_TRUE(CDataMgr::GetInstance()->Init("alice")); }
    void TearDown() override { delete CDataMgr::GetInstance(); }
};

TEST_F(FileTransOfferTest, StoredOfferKeepsOnlyTheNameAndTheWholeSize) {
    struct Offer {
        const char* offered;
        const char* sid;
        const char* stored;
    } offers[] = {
        {"report.pdf", "sid-0", "report.pdf"},
        {"../../etc/passwd", "sid-1", "passwd"},
        {"C:\\Users\\x\\plan.doc", "sid-2", "plan.doc"},
        {"dir/", "sid-3", "sid-3"},
        {"..", "sid-4", "sid-4"},
        // Neither hidden nor device names, and the stream id only when it is a plain name too.
        {"x/.bashrc", "sid-5", "sid-5"},
        {"CON.txt", "sid-6", "sid-6"},
        {"..", "../up", "file"},
        {"", ".sid", "file"},
    };
    stFileTransDeps deps;
    deps.store = CDataMgr::GetInstance();
    CFileTrans ft(std::move(deps));
    for (const auto& [offered, sidText, stored] : offers) {
        const std::string sid = sidText;
        ft.handleFTRequest(gloox::JID("bob@z/pc_win"), gloox::JID("alice@z/pc_win"), sid, offered,
                           3000000000L, "", "", "", "", 1);
        std::unique_ptr<CMessageStruct> m(CDataMgr::GetInstance()->Messages().GetMessageByStanzaId(sid));
        ASSERT_TRUE(m) << offered;
        EXPECT_EQ(m->state, MessageState::Unhandled);
        EXPECT_EQ(m->contentType, ContentType::PeerFile);
        CFileBody body;
        ReadBody(body, m->content);
        EXPECT_EQ(body.fileName, stored) << offered;
        EXPECT_EQ(body.fileSize, 3000000000LL);
    }
}

}  // namespace
