// One running demonstration: its board's pages and lines as the SDK reported them, page navigation,
// drawing and page pictures. Any thread; requests go to the SDK and change nothing here until the
// board reports them back.
#pragma once

#include <memory>
#include <string>

#include "kernova/IDocDemoManager.h"
#include "zutils/ZImage.h"

class IDocDemoListener;

class IDocDemoHandler {
public:
    using M = IDocDemoManager;

    // The caller's one-shot result of getPageImage: progress, then exactly one of onSuccess and
    // onFailure, on the task thread or the SDK thread.
    class OnGetPageImageResult {
    public:
        virtual void onSuccess(const ZImage& image) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;
        virtual void onProgress(int progress) = 0;

    protected:
        ~OnGetPageImageResult() = default;
    };

    virtual ~IDocDemoHandler() = default;

    // Not owned; the pages held so far are replayed to it at once.
    virtual void setListener(IDocDemoListener* listener) = 0;
    virtual DocDemoID getDocDemoID() = 0;
    // A copy of the description as it is now.
    virtual DocDemoInfo getDocDemoInfo() = 0;
    // result not owned, may be null; it must live until it was answered.
    virtual void getPageImage(int page, OnGetPageImageResult* result) = 0;
    virtual void getCurrentPageImage(OnGetPageImageResult* result) = 0;
    virtual void close() = 0;
    virtual void setHotspot(int page, int x, int y) = 0;
    virtual void scrollPage(int x, int y) = 0;
    virtual M::ElementID addElement(int page, const M::LineElement& line) = 0;
    virtual void deleteElement(int page, const M::ElementID& id) = 0;
    virtual void clearPage(int page) = 0;
    virtual void gotoPage(int page) = 0;
    virtual int getCurrentPage() = 0;
    virtual void nextPage() = 0;
    virtual void prevPage() = 0;
    virtual void showThumbnail(bool shown) = 0;
    virtual void changeScale(M::ScaleType scale) = 0;
    virtual void changeRotate(M::RotationType rotation) = 0;
    virtual void changeName(const std::string& name) = 0;
    // A copy of the page as it is now; null when the board has not reported it.
    virtual std::shared_ptr<const M::Page> getPage(int page) = 0;
    // Null when the page holds no such line.
    virtual std::shared_ptr<const M::LineElement> getElement(int page, const M::ElementID& id) = 0;
};
