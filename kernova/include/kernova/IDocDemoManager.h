// Document demonstrations: a document converted into page pictures and shown to the meeting as a
// white board. The presenter creates one from a file or a web address (one creation at a time);
// every member's core keeps one running demonstration per announced board. Demonstrations are
// handed out as shared references: one stays valid for as long as its holder keeps it, even after
// its board closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zutils/ZImage.h"

class IDocDemoHandler;
class IDocDemoManagerListener;

// A demonstration: the member who created its board and the board's number.
struct DocDemoID {
    std::string memberId;
    int number = 0;
    bool operator==(const DocDemoID& other) const {
        return memberId == other.memberId && number == other.number;
    }
};

class IDocDemoManager {
public:
    // The SDK's board scale and rotation values, passed through.
    enum ScaleType : int {};
    enum RotationType : int {};

    // The member who drew the element and its number.
    using ElementID = DocDemoID;

    // One drawn line in page coordinates.
    struct LineElement {
        ElementID id;
        int32_t attributes[3] = {0, 0, 0};
        float width = 1.0f;
        uint32_t color = 0;
        int kind = 0;  // 0: a line (the only kind kept)
        std::vector<std::pair<int32_t, int32_t>> points;
    };

    struct Page {
        int number = 0;
        int second = 0;
        std::vector<std::shared_ptr<LineElement>> elements;  // in arrival order
        std::string file;  // the page picture's name in the meeting's file store
        ZImage image;      // left empty; pictures come from IDocDemoHandler::getPageImage
    };

    // 1 converting, 2 converted (or a download started).
    struct StageInfo {
        int stage = 0;
    };

    // The caller's one-shot result of createDocDemo: progress any number of times, then exactly one
    // of onSuccess and onFailure; forgotten afterwards. Called on the core's threads.
    class OnCreateDocDemoResult {
    public:
        virtual void onProgress(const StageInfo& stage) = 0;
        virtual void onSuccess(const std::shared_ptr<IDocDemoHandler>& handler) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnCreateDocDemoResult() = default;
    };

    // source: a local file (UTF-8 path) or an http(s) address; result not owned, may be null;
    // displayName may be empty. 21 while another creation is under way.
    virtual void createDocDemo(const std::string& source, OnCreateDocDemoResult* result,
                               const std::string& displayName) = 0;
    // Asks the board to close; the demonstration leaves the list when the board reports it.
    virtual void closeDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) = 0;
    // The creation under way fails with 22 (at once while converting, else at its next step).
    virtual void cancelDocDemo() = 0;
    virtual std::vector<std::shared_ptr<IDocDemoHandler>> getDocDemoHandlers() = 0;
    // Null when there is none.
    virtual std::shared_ptr<IDocDemoHandler> getDocDemoHandler(const DocDemoID& id) = 0;
    // Not owned; hears every new demonstration on the platform thread and, while in a meeting, the
    // live ones at once.
    virtual void setListener(IDocDemoManagerListener* listener) = 0;

protected:
    ~IDocDemoManager() = default;
};

struct DocDemoInfo {
    DocDemoID id;
    std::string name;
    std::string fileName;
    int pageCount = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int currentPage = 0;
    bool thumbnailShown = false;
    IDocDemoManager::ScaleType scale{};
    IDocDemoManager::RotationType rotation{};
};
