// The emulator itself, through a plain HTTP client: tokens, listings by watermark, uploads checked
// against their hash, downloads and scripted replies.
#include <gtest/gtest.h>

#include <httplib.h>

#include <ctime>
#include <optional>

#include "docservice/DocService.h"

namespace {

using vt::test::DocService;

// GoogleTest builds a new fixture object for each test, so the emulator, its files and its
// recorded requests start afresh and no test sees what another one stored.
class DocServiceTest : public ::testing::Test {
protected:
    DocService svc{"u1", "auth", "##"};
    // The port is the text after the last colon of base(), so a base ending in ":8080" gives 8080.
    // Members are initialised in the order of their declaration, hence svc has to stand before
    // client.
    httplib::Client client{"127.0.0.1", std::stoi(svc.base().substr(svc.base().rfind(':') + 1))};
    std::string token = DocService::Md5Hex("u1##auth");
};

TEST_F(DocServiceTest, ListsChangesSinceTheWatermarkForTheRightToken) {
    svc.AddFile({"A", "pri", "doc", "a.txt", "", "aaa", 0, "2024-01-02 03:04"});
    auto first = client.Get("/list?token=" + token + "&category=pri&type=doc&updateTime=");
    ASSERT_TRUE(first);
    EXPECT_NE(first->body.find("\"fileId\":\"A\""), std::string::npos) << first->body;
    EXPECT_NE(first->body.find("\"fileSize\":3"), std::string::npos);
    // Taken while A is still listed, so that the removal counts as a change after this mark.
    const std::string mark = svc.Watermark();
    svc.RemoveFile("A");
    // The first four characters of the mark are swapped for "rev%20", because a raw space cannot
    // stand in a request's query.
    auto second =
        client.Get("/list?token=" + token + "&category=pri&type=doc&updateTime=" + "rev%20" + mark.substr(4));
    ASSERT_TRUE(second);
    EXPECT_NE(second->body.find("\"delList\":[{\"fileId\":\"A\""), std::string::npos) << second->body;
    auto wrong = client.Get("/list?token=bad&category=pri&type=doc&updateTime=");
    EXPECT_NE(wrong->body.find("\"result\":\"401\""), std::string::npos);
}

TEST_F(DocServiceTest, UploadsMustCarryTheHashOfTheirBytes) {
    httplib::MultipartFormDataItems items = {{"file", "hello", "h.txt", "application/octet-stream"}};
    // The bytes are fine but "0" is not their MD5.
    auto bad = client.Post(
        "/upload?token=" + token + "&profileId=u1&category=pri&type=doc&fileName=h.txt&hashCode=0", items);
    EXPECT_NE(bad->body.find("\"result\":\"400\""), std::string::npos);
    auto good = client.Post(
        "/upload?token=" + token +
            "&profileId=u1&category=pri&type=doc&fileName=h.txt&hashCode=" + DocService::Md5Hex("hello"),
        items);
    EXPECT_NE(good->body.find("\"result\":\"200\""), std::string::npos) << good->body;
    // One file and not two: the refused upload has left nothing behind.
    EXPECT_EQ(svc.FileCount(), 1u);
}

// An upload is listed with the local time it arrived at, to the minute.
TEST_F(DocServiceTest, AnUploadIsStampedWhenItArrives) {
    // Year first and fixed widths make these texts compare in time order, which the two
    // comparisons below rely on.
    auto minute = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
        return std::string(text);
    };
    // Taking the minute on both sides of the upload keeps the test right when the clock passes a
    // minute boundary in between.
    const std::string before = minute();
    httplib::MultipartFormDataItems items = {{"file", "stamp", "s.txt", "application/octet-stream"}};
    auto up = client.Post(
        "/upload?token=" + token +
            "&profileId=u1&category=pri&type=doc&fileName=s.txt&hashCode=" + DocService::Md5Hex("stamp"),
        items);
    ASSERT_TRUE(up);
    const std::string after = minute();
    const size_t at = up->body.find("\"fileId\":\"");
    ASSERT_NE(at, std::string::npos) << up->body;
    // The searched key is 10 characters long, so the id starts at at + 10 and runs to the next
    // quote.
    const std::string id = up->body.substr(at + 10, up->body.find('"', at + 10) - at - 10);
    std::optional<DocService::File> file = svc.FindFile(id);
    ASSERT_TRUE(file);
    EXPECT_GE(file->updateTime, before);
    EXPECT_LE(file->updateTime, after);
    auto listed = client.Get("/list?token=" + token + "&category=pri&type=doc&updateTime=");
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("\"updateTime\":\"" + file->updateTime + "\""), std::string::npos)
        << listed->body;
}

TEST_F(DocServiceTest, DownloadsServeBytesOr404AndScriptsOverrideReplies) {
    svc.AddFile({"B", "pub", "orgFile", "b.bin", "42", "", 1000, "2024-01-02 03:04"});
    // This token is the MD5 of the file's own "42", not the fixture's user token.
    auto org =
        client.Get("/download?token=" + DocService::Md5Hex("42") + "&category=pub&type=orgFile&fileId=B");
    ASSERT_TRUE(org);
    EXPECT_EQ(org->status, 200);
    EXPECT_EQ(org->body.size(), 1000u);
    EXPECT_EQ(client.Get("/download?token=" + token + "&fileId=nope")->status, 404);
    // The scripted reply stands in for the deletion: the request is still recorded, yet B stays.
    svc.SetReply("delete", "{\"result\":\"500\"}");
    EXPECT_EQ(client.Post("/delete?token=" + token + "&fileId=B")->body, "{\"result\":\"500\"}");
    EXPECT_EQ(svc.RequestsTo("delete").size(), 1u);
    EXPECT_TRUE(svc.FindFile("B"));
}

}  // namespace
