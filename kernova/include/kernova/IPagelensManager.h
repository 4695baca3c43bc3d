// The document page display (converted pages, the current page, slide animations, page pictures),
// passed through to the SDK's display. Any thread; each call runs on the SDK thread while the
// caller waits.
#pragma once

#include <cstdint>
#include <string>

#include "bridgeon/IPagelensListener.h"
#include "zutils/ZImage.h"

class IPagelensManager {
public:
    // A position in a document: page from 0, animation step (0 before any effect) and milliseconds
    // into that step.
    struct AnimStatus {
        uint32_t page = 0;
        uint32_t step = 0;
        uint32_t time = 0;
    };

    // Not owned; its notices come on the SDK thread.
    virtual void setCallback(IPagelensListener* listener) = 0;
    // type: 0 pictures, 1 slide animations, 3 none.
    virtual void init(int type, int pageCount) = 0;
    virtual void destory() = 0;
    // file: the page result file (UTF-8 path).
    virtual bool addDocPage(int page, const std::string& file) = 0;
    virtual bool isPageCanDisplay(uint32_t page) = 0;
    virtual uint32_t getPageCount() = 0;
    virtual bool setCurPage(uint32_t page) = 0;
    virtual uint32_t getCurPage() = 0;
    virtual bool isDocHaveAnimation() = 0;
    virtual bool setAnimStatus(const AnimStatus& status) = 0;
    virtual void getAnimStatus(AnimStatus& status) = 0;
    virtual uint32_t getActionState() = 0;
    virtual bool nextAction() = 0;
    virtual bool prevAction() = 0;
    virtual void getImage(const AnimStatus& status, ZImage& picture) = 0;
    virtual void getImage(ZImage& picture) = 0;
    virtual bool getImageData(const char* file, ZImage& picture) = 0;

protected:
    ~IPagelensManager() = default;
};
