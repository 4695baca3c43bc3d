// Presenting in a meeting without a window: the screen-share bar and the sharer's name, which of
// sharing and documents refuses the other, the media player's steps and frames, the chooser's and
// the player's file kinds, the start window's download name, and the document panel's fitting,
// page moves, kept pictures and undo/redo. Texts are UTF-8. UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "kernova/IDocDemoManager.h"

namespace meeting_wnd {

// Pages of the meeting window's main tab.
enum MainPage { kStartPage = 0, kMeetingPage = 1, kDocPage = 2, kMediaPage = 3, kSharePage = 4 };

struct stBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const stBox&) const = default;
};

// ---- screen sharing ----

inline constexpr int kShareBarWidth = 250;
inline constexpr int kShareBarHeight = 30;
// The control bar, centred along the top of the primary screen.
stBox ShareBarBox(int screenWidth);
// The bar's time label: the seconds since the start, hours within the day.
std::string ShareElapsedText(uint64_t startMs, uint64_t nowMs);

// Another member's sharing: its sharer is named once per sharing.
class CSharerName {
public:
    bool TakeWrite() {  // true for the first frame of a sharing
        const bool first = !m_written;
        m_written = true;
        return first;
    }
    void Reset() { m_written = false; }

private:
    bool m_written = false;
};

// ---- what refuses what ----

inline constexpr char kShareRunning[] = "当前正在屏幕共享，请等待当前屏幕共享结束再尝试";
inline constexpr char kDocRunning[] = "正在进行文档演示";
inline constexpr char kSharing[] = "正在进行屏幕共享";
inline constexpr char kShareQuestion[] = "您的屏幕将被共享给其他成员，是否确认共享？";

// The sharing list's entry 0 (share my screen): the refusal shown, "" when the question is asked.
std::string ShareRefusal(bool shareStarted, int mainPage);
// Its entry 1 (a document): the refusal, "" when the chooser opens.
std::string DocumentRefusal(bool shareStarted, int mainPage);
// A document chosen (0xA142) is dropped while a share runs or its page shows.
inline bool DocumentChoiceRefused(bool shareStarted, int mainPage) {
    return shareStarted || mainPage == kSharePage;
}

// ---- file kinds ----

// The extension of a file name or path (from the last "." of its last component), lower case; ""
// when it has none.
std::string LowerExtension(const std::string& path);
// The document chooser's 24 kinds.
bool IsSupportedType(const std::string& lowerExtension);
// The media player's ten kinds (".mav" as written).
bool IsMediaFile(const std::string& path);

// The local name of a cloud file downloaded for a demonstration: its last path component (either
// separator); none for "", "." and "..", so no name of the service leaves the download folder.
std::optional<std::string> DownloadName(const std::string& cloudName);

// ---- media player ----

// The step buttons (5 and 1 on the progress scale): the position to set, none when out of range.
std::optional<int> MediaPrevStep(int value);
std::optional<int> MediaNextStep(int value, int length);
// A frame's timestamp against the position last shown (the progress tag as 32 bits): drawn and
// timed unless equal; a timestamp of 0 is drawn without touching the time.
struct stFrameDecision {
    bool draw = false;
    bool setTime = false;
};
stFrameDecision DecideMediaFrame(int64_t timestamp, uintptr_t tag);
// The time labels: whole seconds of the milliseconds.
std::string MediaTimeText(int64_t ms);

// ---- document panel ----

struct stSize {
    int width = 0;
    int height = 0;
    bool operator==(const stSize&) const = default;
};

// A page of c x d into a box of a x b, never enlarged; the page itself for a box side below 1. A page
// side of 0 is taken as 1 in the divisions.
stSize FitPage(int a, int b, int c, int d);

// The page view in the main tab's space (less the control row when it shows).
struct stPageView {
    stSize size;
    int padLeft = 0;
    int padTop = 0;
};
stPageView FitPageView(int width, int height, int pageWidth, int pageHeight);

// One thumbnail item: its size, the fitted picture inside and the centring paddings.
struct stThumbnail {
    stSize item;
    stSize picture;
    int padLeft = 0;
    int padTop = 0;
};
stThumbnail ThumbnailLayout(int tabWidth, int insetLeft, int insetRight, int childPadding, int pageWidth,
                            int pageHeight);

// The presenter's moves: page up (0x21) and down (0x22) on key release, the wheel over the page.
std::optional<int> KeyMove(int key, int page, int count);
std::optional<int> WheelMove(int delta, int page, int count);

// "DocDemo_%s_%d_%d": the board owner's member id, the board and the page.
std::string PageImageName(const std::string& ownerId, int board, int page);

// The page pictures kept in the paint manager, newest first, at most 20.
class CKeptPictures {
public:
    static constexpr size_t kMax = 20;
    struct stTouch {
        bool added = false;   // a name not kept before (the caller fetches it when missing)
        std::string dropped;  // the oldest name given up, "" none
    };
    stTouch Touch(const std::string& name);
    const std::deque<std::string>& Names() const { return m_names; }
    void Clear() { m_names.clear(); }

private:
    std::deque<std::string> m_names;
};

// The lines drawn on the page shown, to undo and redo.
class CDrawHistory {
public:
    struct stEntry {
        int page = 0;
        IDocDemoManager::LineElement line;
    };
    void Drawn(int page, const IDocDemoManager::LineElement& line);
    // The entry to delete on the board (moved to redo), none when nothing is drawn.
    std::optional<stEntry> Undo();
    // The entry to add again (moved to undo with newId), none when nothing was undone.
    std::optional<stEntry> Redo();
    // The id the board gave the line added again.
    void Readded(const IDocDemoManager::ElementID& newId);
    void Clear();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }

private:
    std::vector<stEntry> m_undo;
    std::vector<stEntry> m_redo;
};

}  // namespace meeting_wnd
