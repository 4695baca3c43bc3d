// Sizes, texts and rules of the moment details window: the picture grid and file list, the heights
// of the content and interaction areas, the likes row, the like count, the comment to send and the
// texts of the service's results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The picture grid of a moment with count pictures.
struct stDetailGrid {
    int picture = 0;  // a picture's width and height
    int columns = 0;  // 0 keeps the skin's columns and item size
    int height = 0;   // 0 hides the grid
};
stDetailGrid DetailPictureGrid(int count);
// rows × 60 plus the lines between them.
int DetailFileListHeight(int rows);
// The likes row: 11 avatars a row, 36 pixels a row; 0 (hidden) with the skin's first item alone.
int LikesRowHeight(int items);
// The content area: 99 and each part shown (0 for a part that is hidden).
int DetailContentHeight(int forwarded, int text, int pictures, int files, int link);
// The comment page's tab: the likes row, the listed comments and the input's frame.
inline int CommentTabHeight(int likes, int comments) { return likes + comments + 55; }
constexpr int kForwardTabHeight = 123;
constexpr int kCommentAreaHeight = 109;

// The like option after a click: the count and its text ("赞" below 1).
struct stLikeState {
    int count = 0;
    std::string text;
};
stLikeState LikeAfterClick(int count, bool like);

constexpr char kReplyPlaceholder[] = "说点什么";
constexpr char kForwardPlaceholder[] = "转发...";

// The check of a typed comment: the message refusing it, none when it may go.
std::optional<std::string> CommentRefusal(const std::string& typed, const std::string& replyPrefix);
// The comment's text from the input's first section: without the reply prefix (and the space the
// prefix's rich text ends with) at its start, cleaned of the bytes the service's XML may not carry.
std::string CommentToSend(const std::string& firstSection, const std::string& replyPrefix);

// What the user asked of a moment's details.
enum class MomentAction { Comment, DeleteComment, Like };

// The result of an action that failed: the box's text, or none when the comment's failure goes
// into its tip ("评论失败").
std::optional<std::string> FailedResultBox(MomentAction action, const std::string& code);
