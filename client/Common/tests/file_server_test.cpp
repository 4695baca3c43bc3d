#include <map>
#include <mutex>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "Common/FileServer.h"
#include "testing/FakeClientCore.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"
#include "testing/TextUtil.h"

using vt::test::WriteFile;

namespace {

using vt::test::Md5Hex;

std::string Body(size_t n) {
    std::string s(n, 'x');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('0' + i % 10);
    return s;
}

// A file server that answers the pre-upload query as told and records uploads.
class FileServerTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/preupload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m);
            preQuery = req.params;
            res.set_content(preAnswer, "application/json");
        });
        s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m);
            uploads++;
            uploadTarget = req.target;
            uploadQuery = req.params;
            fileBytes = req.has_file("file") ? req.get_file_value("file").content.size() : 0;
            fileName = req.has_file("file") ? req.get_file_value("file").filename : "";
            emptyForm = req.has_file("name");
            res.status = uploadStatus;
            res.set_content("{\"url\":\"http://127.0.0.1/FileTransfer/down?&fileId=77\"}",
                            "application/json");
        });
        server.Start();
        core.jid = "13800138000@z/pc_win";
        core.session = "SESSION-1";
        core.host = "127.0.0.1";
        core.port = static_cast<uint16_t>(server.port());
    }

    std::string File(const std::string& name, size_t size) {
        std::string p = env.path(name).string();
        WriteFile(p, Body(size));
        return p;
    }

    vt::test::HttpServer server;
    FakeClientCore core;
    std::mutex m;
    std::string preAnswer = "{\"status\":200}";
    httplib::Params preQuery, uploadQuery;
    std::string uploadTarget, fileName;
    size_t fileBytes = 0;
    int uploads = 0, uploadStatus = 200;
    bool emptyForm = false;
};

TEST_F(FileServerTest, AFailedPreUploadSendsTheWholeFileWithTheQueryValues) {
    preAnswer = "{\"status\":500,\"cursor\":300}";
    std::string path = File("my 100% 'best' & pic.png", 10000);
    std::string url;
    ASSERT_EQ(FileUpload(&core, "", path, "peer@z/pc_win", false, url, UPLOAD_KIND_IM, true), 0);
    EXPECT_EQ(url, "http://127.0.0.1/FileTransfer/down?&fileId=77");
    EXPECT_EQ(fileBytes, 10000u);
    EXPECT_EQ(fileName, "my 100% 'best' & pic.png") << "the form part keeps the name";
    std::string token = Md5Hex("13800138000##SESSION-1");
    const std::map<std::string, std::string> expected = {{"category", "pub"},
                                                         {"type", "im"},
                                                         {"profileId", "13800138000"},
                                                         {"fileName", "my100bestpic.png"},
                                                         {"hashCode", Md5Hex(Body(10000))},
                                                         {"token", token}};
    for (const auto& [k, v] : expected) {
        EXPECT_EQ(preQuery.find(k)->second, v) << k;
        EXPECT_EQ(uploadQuery.find(k)->second, v) << k;
    }
    EXPECT_EQ(preQuery.count("orgId"), 0u);
    EXPECT_TRUE(std::regex_search(uploadTarget, std::regex("&token=[0-9a-f]{32}&needIcon=true&cursor=0$")))
        << uploadTarget;
}

TEST_F(FileServerTest, FastUploadSendsNoBytesAndNoCursor) {
    preAnswer = "{\"status\":200,\"fastUpload\":true,\"cursor\":1000}";
    core.orgIds = {42, 43};
    std::string url;
    ASSERT_EQ(FileUpload(&core, "", File("a.png", 5000), "peer@z", false, url, UPLOAD_KIND_WORKLINE, false),
              0);
    EXPECT_TRUE(emptyForm);
    EXPECT_EQ(fileBytes, 0u);
    EXPECT_EQ(uploadTarget.find("cursor"), std::string::npos);
    EXPECT_EQ(uploadQuery.find("orgId")->second, "42");
    EXPECT_EQ(uploadQuery.find("category")->second, "pub");
    EXPECT_EQ(uploadQuery.find("type")->second, "workline");
}

TEST_F(FileServerTest, ACursorResumesTheUpload) {
    preAnswer = "{\"status\":200,\"fastUpload\":false,\"cursor\":4096}";
    std::string url;
    ASSERT_EQ(FileUpload(&core, "", File("b.bin", 10000), "peer@z", false, url, UPLOAD_KIND_AVATAR, false),
              0);
    EXPECT_EQ(fileBytes, 5904u);
    EXPECT_EQ(uploadQuery.find("cursor")->second, "4096");
    EXPECT_EQ(uploadQuery.find("category")->second, "pri");
    EXPECT_EQ(uploadQuery.find("type")->second, "avatar");
}

TEST_F(FileServerTest, FailuresAreReportedAndLeaveTheAddressAlone) {
    uploadStatus = 500;
    std::string url = "unchanged";
    EXPECT_EQ(FileUpload(&core, "", File("c.bin", 10), "peer@z", false, url, UPLOAD_KIND_IM, false), 500);
    EXPECT_EQ(url, "unchanged");
    core.host.clear();  // no file server known yet: nothing is sent
    int before = uploads;
    EXPECT_EQ(FileUpload(&core, "", File("d.bin", 10), "peer@z", false, url, UPLOAD_KIND_IM, false),
              FILE_SERVER_UNKNOWN);
    EXPECT_EQ(FileUpload(nullptr, "", File("e.bin", 10), "peer@z", false, url, UPLOAD_KIND_IM, false),
              FILE_SERVER_UNKNOWN);
    EXPECT_EQ(uploads, before);
}

TEST(FileServerText, AddressesAreEncodedAndTokensRedacted) {
    EXPECT_EQ(RedactToken("http://h:1/list?token=abc&category=sys&x=token=1"),
              "http://h:1/list?token=***&category=sys&x=token=1");
    EXPECT_EQ(RedactToken("sign=s1&code=c2&from=a@z&tokenType=0"), "sign=***&code=***&from=a@z&tokenType=0");
    EXPECT_EQ(BuildDefaultAvatarListUrl("h", 80, "t", "avatar", "2026-01-01 10:00"),
              "http://h:80/list?token=t&category=sys&type=avatar&updateTime=2026-01-01%2010%3A00");
    EXPECT_EQ(BuildDefaultAvatarDownloadUrl("h", 80, "t", "mucAvatar", "头像.png", "9&x"),
              "http://h:80/"
              "download?token=t&category=sys&type=mucAvatar&fileName=%E5%A4%B4%E5%83%8F.png&fileId=9%26x");
}

TEST(FileServerText, PreUploadAndAvatarAnswersAreRead) {
    const struct {
        const char* answer;
        bool fast;
        int64_t cursor;
    } pre[] = {
        {"{\"status\":200,\"fastUpload\":true,\"cursor\":5}", true, 5},
        {"{\"status\":200,\"cursor\":1000}", false, 1000},
        {"{\"status\":\"200\",\"cursor\":1000}", false, 0},
        {"{\"status\":500,\"fastUpload\":true}", false, 0},
        {"not json", false, 0},
        {"{\"status\":200,\"cursor\":-4}", false, 0},
    };
    for (const auto& c : pre) {
        auto info = ParsePreUploadAnswer(c.answer);
        EXPECT_EQ(info.fastUpload, c.fast) << c.answer;
        EXPECT_EQ(info.cursor, c.cursor) << c.answer;
    }
    auto list = ParseDefaultAvatarList(
        "{\"result\":\"200\",\"updateTime\":\"t2\",\"addList\":[{\"fileId\":\"1\",\"fileName\":\"a.png\"}],"
        "\"delList\":[{\"fileId\":\"2\",\"fileName\":\"b.png\"}]}");
    EXPECT_TRUE(list.ok);
    EXPECT_EQ(list.updateTime, "t2");
    ASSERT_EQ(list.addList.size(), 1u);
    EXPECT_EQ(list.addList[0].fileName, "a.png");
    ASSERT_EQ(list.delList.size(), 1u);
    EXPECT_EQ(list.delList[0].fileId, "2");
    EXPECT_FALSE(ParseDefaultAvatarList("{\"result\":\"500\"}").ok);
    EXPECT_FALSE(ParseDefaultAvatarList("{\"result\":\"\"}").ok);
    EXPECT_FALSE(ParseDefaultAvatarList("[").ok);
}

}  // namespace

TEST(FileServerText, TheUploadAnswersAddressIsRead) {
    const struct {
        const char* answer;
        bool read;
        const char* url;
    } cases[] = {
        {"{\"url\":\"http://f.z/download?fileId=7\"}", true, "http://f.z/download?fileId=7"},
        {"{\"url\":\"\"}", true, ""},
        {"{\"url\":7}", false, "unchanged"},
        {"[\"url\"]", false, "unchanged"},
        {"not json", false, "unchanged"},
        {"", false, "unchanged"},
    };
    for (const auto& c : cases) {
        std::string url = "unchanged";
        EXPECT_EQ(ReadUploadAnswerUrl(c.answer, url), c.read) << c.answer;
        EXPECT_EQ(url, c.url) << c.answer;
    }
}
