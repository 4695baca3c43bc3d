/*
 * Holds the decisions and geometry for sharing the screen and presenting documents or media: what
 * may start, which files are accepted, how pages and thumbnails fit, and which page a key or wheel
 * step leads to. The functions are stateless and report through their return values, with an empty
 * string for no refusal and nullopt for no move or no usable name. FitPage is the common base of
 * the page view and the thumbnail layout.
 */
#include "MeetingLogic/PresentingLogic.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "MeetingLogic/MeetingWndLogic.h"

namespace meeting_wnd {

stBox ShareBarBox(int screenWidth) {
    const int left = (screenWidth - kShareBarWidth) / 2;
    return {left, 0, left + kShareBarWidth, kShareBarHeight};
}

std::string ShareElapsedText(uint64_t startMs, uint64_t nowMs) {
    // The values are unsigned, so a clock reading before the start must give 0 instead of wrapping
    // to a huge time.
    const uint64_t elapsed = nowMs > startMs ? nowMs - startMs : 0;
    return CMeetingClock::Format(static_cast<int64_t>(elapsed / 1000));
}

std::string ShareRefusal(bool shareStarted, int mainPage) {
    if (shareStarted)
        return kShareRunning;
    if (mainPage == kDocPage || mainPage == kMediaPage)
        return kDocRunning;
    return {};
}

// Checks the page before the share flag, the reverse of ShareRefusal. With a share started while
// the document page is open, this answers kDocRunning and ShareRefusal answers kShareRunning.
std::string DocumentRefusal(bool shareStarted, int mainPage) {
    if (mainPage == kDocPage || mainPage == kMediaPage)
        return kDocRunning;
    if (mainPage == kSharePage || shareStarted)
        return kSharing;
    return {};
}

std::string LowerExtension(const std::string& path) {
    // The folder part goes first so that a dot in a folder name is not taken for an extension:
    // "a.b/readme" gives an empty result, "Report.PDF" gives ".pdf".
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Expects the output of LowerExtension, dot included; IsMediaFile takes a whole path and does that
// step itself.
bool IsSupportedType(const std::string& lowerExtension) {
    static constexpr std::array<const char*, 24> kinds = {
        ".doc",  ".docx", ".ppt", ".pptx", ".xls", ".xlsx", ".wps", ".pdf", ".txt", ".log", ".png", ".jpg",
        ".jpeg", ".bmp",  ".mp4", ".mkv",  ".flv", ".avi",  ".wmv", ".mov", ".3gp", ".mp3", ".mav", ".mpg"};
    return std::find(kinds.begin(), kinds.end(), lowerExtension) != kinds.end();
}

bool IsMediaFile(const std::string& path) {
    static constexpr std::array<const char*, 10> kinds = {".mp4", ".mkv", ".avi", ".flv", ".wmv",
                                                          ".mov", ".3gp", ".mp3", ".mav", ".mpg"};
    const std::string ext = LowerExtension(path);
    return std::find(kinds.begin(), kinds.end(), ext) != kinds.end();
}

std::optional<std::string> DownloadName(const std::string& cloudName) {
    const size_t slash = cloudName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? cloudName : cloudName.substr(slash + 1);
    // A name ending in a slash leaves nothing, and the dot names stand for folders, so none of
    // them can name a download.
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return name;
}

// Steps back by 5 and must stay above 0: 6 gives 1, while 5 gives nullopt.
std::optional<int> MediaPrevStep(int value) {
    const int p = value - 5;
    return p > 0 ? std::optional<int>(p) : std::nullopt;
}

std::optional<int> MediaNextStep(int value, int length) {
    // Steps forward by 1 and must stay below length: with length 10, 8 gives 9 and 9 gives
    // nullopt.
    const int p = value + 1;
    return p > 0 && p < length ? std::optional<int>(p) : std::nullopt;
}

stFrameDecision DecideMediaFrame(int64_t timestamp, uintptr_t tag) {
    // Only the low 32 bits of the tag count, read as signed, so a low half of 0xFFFFFFFF means -1.
    const auto shown = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(tag)));
    if (timestamp == shown)
        return {};
    return {true, timestamp > 0};
}

std::string MediaTimeText(int64_t ms) { return CMeetingClock::Format(ms / 1000); }

// Shrinks a page of c by d into a box of a by b, keeping its proportions and never enlarging it. A
// box without area returns the page size unchanged. The products are 64-bit so that large sizes do
// not overflow.
stSize FitPage(int a, int b, int c, int d) {
    if (a < 1 || b < 1)
        return {c, d};
    const int64_t w = std::max(c, 1);
    const int64_t h = std::max(d, 1);
    const bool wider = c > a;
    const bool taller = d > b;
    auto byWidth = [&] { return stSize{a, static_cast<int>(a * h / w)}; };
    auto byHeight = [&] { return stSize{static_cast<int>(b * w / h), b}; };
    // the ratios compared exactly: whole-number quotients (900/600 against 1600/1000) tie and
    // would fit by the height, wider than the box
    if (wider && taller)
        return h * a < w * b ? byWidth() : byHeight();
    if (wider)
        return byWidth();
    if (taller)
        return byHeight();
    return {c, d};
}

stPageView FitPageView(int width, int height, int pageWidth, int pageHeight) {
    stPageView view;
    // One pixel row of the height is kept out of both the fit and the top padding. A 1600 by 1200
    // page in an 800 by 601 area becomes 800 by 600 with no padding.
    view.size = FitPage(width, height - 1, pageWidth, pageHeight);
    view.padLeft = (width - view.size.width) / 2;
    view.padTop = (height - view.size.height - 1) / 2;
    return view;
}

stThumbnail ThumbnailLayout(int tabWidth, int insetLeft, int insetRight, int childPadding, int pageWidth,
                            int pageHeight) {
    stThumbnail t;
    // Five items share the row with four gaps between them. A tab of 1000 with insets of 10 and
    // padding 5 leaves 960, so 192 for an item.
    t.item.width = (tabWidth - insetLeft - insetRight - 4 * childPadding) / 5;
    const int64_t w = std::max(pageWidth, 1);
    // The item is never taller than the page itself. A 100 by 50 page in a 192 wide item would
    // scale to 96 but gets 50, and its picture stays 100 by 50 with 46 on the left.
    t.item.height =
        static_cast<int>(std::min<int64_t>(static_cast<int64_t>(pageHeight) * t.item.width / w, pageHeight));
    t.picture = FitPage(t.item.width, t.item.height, pageWidth, pageHeight);
    // In a very narrow tab the item has no width and FitPage returns the full page size; the lower
    // limit of 0 keeps the padding from going negative.
    t.padLeft = std::max(0, (t.item.width - t.picture.width) / 2);
    t.padTop = std::max(0, (t.item.height - t.picture.height) / 2);
    return t;
}

// Pages count from 0, so with three pages there is no move forward from page 2 and none back from
// page 0.
std::optional<int> KeyMove(int key, int page, int count) {
    if (key == 0x21 && page > 0)
        return page - 1;
    if (key == 0x22 && page < count - 1)
        return page + 1;
    return std::nullopt;
}

std::optional<int> WheelMove(int delta, int page, int count) {
    if (delta > 0)
        return page > 0 ? std::optional<int>(page - 1) : std::nullopt;
    return page < count - 1 ? std::optional<int>(page + 1) : std::nullopt;
}

std::string PageImageName(const std::string& ownerId, int board, int page) {
    // The separators keep numbers apart: board 1, page 12 and board 11, page 2 would otherwise
    // give the same name.
    return "DocDemo_" + ownerId + "_" + std::to_string(board) + "_" + std::to_string(page);
}

}  // namespace meeting_wnd
