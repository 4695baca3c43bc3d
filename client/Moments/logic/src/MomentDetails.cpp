/*
 * Computes the details window's sizes and like count, judges a typed comment and picks how a
 * failed action is shown. A part of height 0 is hidden and adds no gap. CommentRefusal only judges
 * the text; CommentToSend builds what goes out and repeats none of those checks.
 */
#include "MomentsLogic/MomentDetails.h"

#include "MomentsLogic/MomentComposer.h"
#include "MomentsLogic/MomentsText.h"

namespace {

constexpr char kDeleted[] = "该内容已被删除，无法操作。";

std::string TrimRight(std::string text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : TrimRight(text.substr(first));
}

}  // namespace

stDetailGrid DetailPictureGrid(int count) {
    if (count <= 0)
        return {};
    if (count == 1)
        return {250, 1, 250};
    if (count <= 3)
        return {80, 0, 80};
    if (count == 4)
        return {123, 2, 250};
    if (count <= 6)
        return {80, 0, 164};
    return {80, 0, 250};
}

// Three rows give 180 plus 2 lines, 182.
int DetailFileListHeight(int rows) { return rows <= 0 ? 0 : rows * 60 + rows - 1; }

// Rounds up to whole rows: 11 items give 36, 12 give 72.
int LikesRowHeight(int items) { return items <= 1 ? 0 : (items + 10) / 11 * 36; }

int DetailContentHeight(int forwarded, int text, int pictures, int files, int link) {
    int height = 99 + forwarded;
    if (text)
        height += text + 20;
    if (pictures)
        height += pictures + 4;
    if (files)
        height += files + 5;
    if (link)
        height += link + 5;
    return height;
}

stLikeState LikeAfterClick(int count, bool like) {
    stLikeState state;
    state.count = count + (like ? 1 : -1);
    // Taking back a like at 0 stays at 0.
    if (state.count < 0)
        state.count = 0;
    state.text = state.count < 1 ? "赞" : std::to_string(state.count);
    return state;
}

std::optional<std::string> CommentRefusal(const std::string& typed, const std::string& replyPrefix) {
    const std::string text = TrimRight(typed);
    // Both sides lose their trailing blanks, so a reply prefix with nothing typed after it counts
    // as empty.
    if (text == kReplyPlaceholder || (!replyPrefix.empty() && text == TrimRight(replyPrefix)))
        return std::string("输入不能为空");
    // Measures the untrimmed text, so the prefix and blanks count towards the limit.
    if (auto error = TextLengthError(typed))
        return error;
    if (Trim(typed).empty())
        return std::string("输入不能为空");
    return std::nullopt;
}

std::string CommentToSend(const std::string& firstSection, const std::string& replyPrefix) {
    std::string text = replyPrefix.empty() ? firstSection : ReplyContent(firstSection, replyPrefix);
    // Cleaned after the prefix is removed; filtering first could change the prefix's bytes and
    // stop it matching.
    CleanXmlText(text);
    return text;
}

std::optional<std::string> FailedResultBox(MomentAction action, const std::string& code) {
    // Tested before the action, so a comment on deleted content also gets a box instead of the
    // tip.
    if (code == "0000409")
        return std::string(kDeleted);
    if (action == MomentAction::Comment)
        return std::nullopt;
    return std::string(action == MomentAction::DeleteComment ? "删除失败" : "操作失败");
}
