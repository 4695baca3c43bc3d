// Moments: a moment with its comments and likes, its content (text, attachments, a shared link) and
// what a publish request carries. The logic layer reads and writes their XML forms. Texts are
// UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct stMomentFile {
    std::string fileName;
    int64_t fileSize = 0;
    std::string url;
};

// The type of a section of a moment's content.
namespace MomentSection {
constexpr int Text = 0;
constexpr int Pictures = 1;
constexpr int Files = 2;
constexpr int RichText = 3;  // a shared link
}  // namespace MomentSection

struct stMomentRichText {
    std::string title, abstract, iconUrl, url, fromUrl, from, roomJid;
};

// A moment's content, carried as the text of one "sections" element.
struct stMomentContent {
    // The attachments of a section type (pictures or files), created empty on first use.
    std::vector<stMomentFile>& Files(int type) { return files[type]; }

    std::map<int, std::vector<stMomentFile>> files;
    std::string text;
    std::shared_ptr<stMomentRichText> richText;
};

struct stMomentReceiver {
    std::string type, id, orgId;
};

struct stMomentPublish : stMomentContent {
    std::string transferId, transferJid, transferDetail;
    std::vector<stMomentReceiver> receivers;
};

struct stMomentComment {
    std::string commentId;
    std::string momentId;
    std::string parentCommentId;
    std::string commentJid;
    std::string toJid;
    std::string content;
    int64_t createTime = 0;
    int32_t op = 1;  // -1 deleted
};

struct stMomentLikeEntry {
    int32_t op = 1;  // -1 removes the like
    std::string jid;
    int64_t etag = 0;  // the time, as the store keeps it
};

struct stMomentLike {
    std::string momentId;
    std::vector<stMomentLikeEntry> likes;
};

using MomentCommentList = std::vector<stMomentComment>;

// What a page of moments handed to a feed is.
namespace MomentPageKind {
constexpr int Older = 1;  // the page below the shown ones (0 is taken as one too)
constexpr int Newer = 2;  // moments refreshed at the top
constexpr int Fresh = 3;  // a new list that replaces the shown one
}  // namespace MomentPageKind

struct stMoment {
    explicit stMoment(std::shared_ptr<MomentCommentList> commentList = nullptr,
                      std::shared_ptr<stMomentLike> likeRecord = nullptr)
        : comments(std::move(commentList)), likes(std::move(likeRecord)) {}

    std::string momentId;
    std::string publisherJid;
    std::string content;
    std::string transferId;
    std::string transferJid;
    std::string transferDetail;
    std::string searchKey;
    int32_t commentCount = -1;
    int32_t likeCount = -1;
    int64_t createTime = 0;
    int32_t source = 0;  // 0 feed or detail, 1 one publisher's list
    std::string etag;
    int32_t opt = 0;  // 1 modified, 2 deleted
    int32_t myLike = -1;
    std::shared_ptr<MomentCommentList> comments;
    std::shared_ptr<stMomentLike> likes;
};
