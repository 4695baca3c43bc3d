// Meeting managers for the presenting windows' tests: each records what the window asked and
// keeps the result objects, which the test answers (from another thread, as the core does).
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernova/IDocDemoHandler.h"
#include "kernova/IDocDemoManager.h"
#include "kernova/IMediaManager.h"
#include "kernova/IScreenShareManager.h"
#include "kernova/OnResult.h"
#include "testing/FakeServices.h"

// The result at i, taken out: the test answers it (a result still held when the fake goes fails
// with 22, as the core's do at logout).
template <class R>
R* TakeAt(std::vector<R*>& results, size_t i) {
    // An index past the end throws std::out_of_range from at, so a test asking for a result that
    // never arrived fails here and not on a wild pointer.
    R* r = results.at(i);
    // The slot is nulled and not erased, so later results keep their index: after taking 0, the
    // second request is still at 1. Taking the same index twice gives null the second time.
    results[i] = nullptr;
    return r;
}
// Meant for a fake's destructor: the vector keeps its pointers afterwards, so a second run over it
// would answer the same results again.
template <class R>
void FailLeft(std::vector<R*>& results) {
    // Slots emptied by TakeAt are null and are skipped, so a result the test took is not answered
    // here as well.
    for (R* r : results)
        if (r)
            r->onFailure(22, "");
}

// Calls, kept in order (any thread).
class Calls {
public:
    void Add(const std::string& call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding.
    std::vector<std::string> All() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // Counts the calls that begin with the prefix, so Count("image 1") also takes in "image 12",
    // and an empty prefix counts every call.
    int Count(const std::string& prefix) {
        int n = 0;
        // Works on the copy from All and takes no lock itself: m_mutex is not recursive, so
        // holding it around All would deadlock.
        for (const std::string& c : All())
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        // The rfind from position 0 can match only at the start of the string, which makes it a
        // prefix test without a search through the rest.
        return n;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Screen sharing under the test's control: the public fields are what the window reads back,
// starts holds the results it waits on, and the methods with empty bodies leave no trace in the
// calls.
class FakeShares : public IScreenShareManager {
public:
    explicit FakeShares(Calls& calls) : m_calls(calls) {}
    ~FakeShares() { FailLeft(starts); }
    bool isStarted() override { return started; }
    // Only queues the result and leaves started as it was; a test that wants isStarted to be true
    // sets the field itself.
    void start(CVT::OnResult* result) override {
        m_calls.Add("share start");
        starts.push_back(result);
    }
    void stop() override {
        m_calls.Add("share stop");
        // Unlike start, a stop takes effect at once, so isStarted is false as soon as this
        // returns.
        started = false;
    }
    std::string getSharer() override { return sharer; }
    // Succeeds even when the test has set no frame; the image is then a default ZImage.
    bool getDecodeImg(ZImage& image) override {
        image = frame;
        m_calls.Add("share frame");
        return true;
    }
    // The listener is dropped, so this fake never raises a sharing event by itself.
    void setScreenShareListener(IScreenShareListener*) override {}
    bool isAllowCtrlReq() override { return {}; }
    void setAllowCtrlReq(bool) override {}
    void cfg(const ScreenShareCfg&) override {}
    void getConfig(ScreenShareCfg&) override {}
    void pause() override {}
    void resume() override {}
    void getSharerSrcPic() override {}
    void requestCtrlRight() override {}
    void cancelCtrlReq() override {}
    void rejectCtrlReq(const std::string&, uint8_t) override {}
    void giveCtrlRight(const std::string&) override {}
    void releaseCtrlRight(const std::string&) override {}
    void ctrlMsg(const std::string&) override {}
    std::string getController() override { return {}; }
    bool isPauseControl() override { return {}; }
    void requestMarked() override {}
    void cancelMarkedReq() override {}
    void startMarked() override {}
    void stopMarked() override {}
    void enableOtherMark(bool) override {}
    bool isMarkedState() override { return {}; }
    bool isEnableOtherMark() override { return {}; }
    void syncGetAllMarkData() override {}
    void sendMarkData(const MarkData&) override {}
    void removeMarkDatas(const std::vector<MarkID>&) override {}
    void clearAllMarks() override {}
    void sendMouseMsg(int, int, const CVT::ScreenPoint*) override {}
    std::string getMouseMsgName(int, int) override { return {}; }
    void sendKeyMsg(int, unsigned short, bool) override {}
    bool isLineOffWhenScreenShare() override { return {}; }
    void getSupportMaxScreenSize(int*, int*) override {}
    void customizeCatchScreen(bool) override {}
    bool isCustomizeCatchScreen() override { return {}; }
    void setCustomizeScreenImage(const std::string&, const ZSize&) override {}

    bool started = false;
    std::string sharer;
    ZImage frame;
    std::vector<CVT::OnResult*> starts;

private:
    Calls& m_calls;
};

// One document demonstration. Page image requests wait in m_images until the test takes them or
// the demo is destroyed, while element and page changes are only recorded.
class FakeDemo : public IDocDemoHandler {
public:
    FakeDemo(Calls& calls, DocDemoID id, DocDemoInfo info)
        : m_calls(calls), m_id(std::move(id)), m_info(info) {
        // Overwrites whatever id the given info carried, so getDocDemoID and getDocDemoInfo agree.
        // It reads m_id because the parameter has been moved from.
        m_info.id = m_id;
    }
    ~FakeDemo() {
        // TakeRequests releases the lock before the loop runs, so a result that asks for another
        // page from its onFailure does not deadlock.
        for (auto& [page, result] : TakeRequests())
            result->onFailure(22, "");
    }
    // Setting and clearing a listener give the same entry, as the pointer is not looked at.
    void setListener(IDocDemoListener*) override { m_calls.Add("demo listener"); }
    DocDemoID getDocDemoID() override { return m_id; }
    DocDemoInfo getDocDemoInfo() override { return m_info; }
    void getPageImage(int page, OnGetPageImageResult* result) override {
        // Recorded before the request is queued: once Outstanding counts a request its call is in
        // the list, but a test that has only seen the call may still find the request missing.
        m_calls.Add("image " + std::to_string(page));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_images.push_back({page, result});
    }
    void close() override { m_calls.Add("demo close"); }
    M::ElementID addElement(int page, const M::LineElement&) override {
        // Numbers start at 101 because the counter is raised first: the first element on page 2
        // records "add 2 101".
        M::ElementID id{m_id.memberId, ++m_nextId};
        m_calls.Add("add " + std::to_string(page) + " " + std::to_string(id.number));
        return id;
    }
    void deleteElement(int page, const M::ElementID& id) override {
        m_calls.Add("delete " + std::to_string(page) + " " + std::to_string(id.number));
    }
    void gotoPage(int page) override { m_calls.Add("goto " + std::to_string(page)); }
    void showThumbnail(bool shown) override { m_calls.Add(std::string("thumbnails ") + (shown ? "1" : "0")); }
    // Builds a new page on each call with only its number set; elements given to addElement are
    // not kept, so they do not appear in it.
    std::shared_ptr<const M::Page> getPage(int page) override {
        auto p = std::make_shared<M::Page>();
        p->number = page;
        return p;
    }
    void getCurrentPageImage(OnGetPageImageResult*) override {}
    void setHotspot(int, int, int) override {}
    void scrollPage(int, int) override {}
    void clearPage(int) override {}
    int getCurrentPage() override { return {}; }
    void nextPage() override {}
    void prevPage() override {}
    void changeScale(M::ScaleType) override {}
    void changeRotate(M::RotationType) override {}
    void changeName(const std::string&) override {}
    std::shared_ptr<const M::LineElement> getElement(int, const M::ElementID&) override { return {}; }

    // The requests not yet answered, oldest first.
    std::vector<std::pair<int, OnGetPageImageResult*>> TakeRequests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swaps in an empty list, so each request is handed out once. The taker must answer them,
        // as the destructor no longer sees them.
        return std::exchange(m_images, {});
    }
    // Counts requests still queued; those handed out by TakeRequests are gone from it even before
    // they are answered.
    size_t Outstanding() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_images.size();
    }

private:
    Calls& m_calls;
    DocDemoID m_id;
    DocDemoInfo m_info;
    std::mutex m_mutex;
    std::vector<std::pair<int, OnGetPageImageResult*>> m_images;
    int m_nextId = 100;
};

// Document creation held open: each create waits in creates for the test's answer, and no handler
// is tracked, so the lookups return nothing.
class FakeDocs : public IDocDemoManager {
public:
    explicit FakeDocs(Calls& calls) : m_calls(calls) {}
    ~FakeDocs() { FailLeft(creates); }
    void createDocDemo(const std::string& source, OnCreateDocDemoResult* result,
                       const std::string& name) override {
        // The separator is written even for an empty name, so creating "a.pdf" without one records
        // "create a.pdf " with a trailing space.
        m_calls.Add("create " + source + " " + name);
        creates.push_back(result);
    }
    void closeDocDemo(const std::shared_ptr<IDocDemoHandler>&) override { m_calls.Add("close demo"); }
    void cancelDocDemo() override { m_calls.Add("cancel demo"); }
    std::vector<std::shared_ptr<IDocDemoHandler>> getDocDemoHandlers() override { return {}; }
    std::shared_ptr<IDocDemoHandler> getDocDemoHandler(const DocDemoID&) override { return {}; }
    void setListener(IDocDemoManagerListener*) override {}

    std::vector<OnCreateDocDemoResult*> creates;

private:
    Calls& m_calls;
};

// Media playback whose info and frame the test fills in; controls are recorded with their
// argument, and only startPlay leaves a result to answer.
class FakeMedia : public IMediaManager {
public:
    explicit FakeMedia(Calls& calls) : m_calls(calls) {}
    ~FakeMedia() { FailLeft(plays); }
    void startPlay(const std::string& file, const ZImage& picture, OnStartPlayResult* result) override {
        // Of the picture only the width is recorded, enough to tell which one was passed: a 640
        // wide one gives "play talk.mp4 640".
        m_calls.Add("play " + file + " " + std::to_string(picture.getWidth()));
        plays.push_back(result);
    }
    void stopPlay() override { m_calls.Add("stop play"); }
    void pausePlay(bool pause) override { m_calls.Add(std::string("pause ") + (pause ? "1" : "0")); }
    void setPlayPosition(int position) override { m_calls.Add("position " + std::to_string(position)); }
    CVT::MediaInfo getMediaInfo() override { return info; }
    void setDefinition(Media_Video_Definition definition) override {
        m_calls.Add("definition " + std::to_string(definition));
    }
    // Succeeds for any member and, unlike the share's getDecodeImg, records nothing, so frame
    // polling does not fill the calls.
    bool getMediaFrame(const std::string&, CVT::MediaFrame& out) override {
        out = frame;
        return true;
    }
    void setListener(IMediaListener*) override {}
    Media_Video_Definition getDefinition() override { return {}; }
    Media_Video_Definition getDefinitionBySize(const ZSize&) override { return {}; }

    CVT::MediaInfo info;
    CVT::MediaFrame frame;
    std::vector<OnStartPlayResult*> plays;

private:
    // Held by reference, so the Calls object must outlive this fake.
    Calls& m_calls;
};

// The meeting service over the fakes above (the panels and the presenter mark as the fake keeps them).
class PresentingService : public FakeMeetingService {
public:
    PresentingService() : shares(calls), docs(calls), media(calls) {}
    // The managers are members handed out by address, so these pointers are good only while the
    // service lives.
    IScreenShareManager* ScreenShareManager() override { return &shares; }
    IDocDemoManager* DocDemoManager() override { return &docs; }
    IMediaManager* MediaManager() override { return &media; }
    // Must stay declared before the fakes: it is then built before they bind to it and destroyed
    // after them, so results failed in their destructors can still cause calls to be recorded.
    Calls calls;
    FakeShares shares;
    FakeDocs docs;
    FakeMedia media;
};
