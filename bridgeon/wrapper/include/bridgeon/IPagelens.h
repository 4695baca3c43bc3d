// Showing converted document pages and their slide animations (getPagelensInterface), and decoding
// page result files. Any thread; calls run on the SDK thread while the caller waits. The display
// manager lives on the SDK thread, so its animations advance there by themselves; each new frame
// and the end of an animation come to the registered IPagelensListener.
#pragma once

#include <cstdint>

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/IPagelensListener.h"

namespace Bridgeon {

// A position in a document: page from 0, animation step (0 before any effect) and milliseconds
// into that step.
struct AnimStatus {
    uint32_t page = 0;
    uint32_t step = 0;
    uint32_t time = 0;
};

}  // namespace Bridgeon

class IPagelens {
public:
    // Document kinds of init: 0 pictures, 1 slide animations, 3 none.
    enum { DOC_PLAIN = 0, DOC_PPT = 1, DOC_NONE = 3 };
    // Bits of getActionState.
    enum : uint32_t { AT_FIRST_PAGE = 1, AT_ANIM_BEGIN = 2, AT_ANIM_END = 4, AT_LAST_PAGE = 8 };
    // Formats getImageData gives the picture: the file's JPEG or PNG bytes.
    enum { IMAGE_JPEG = 3, IMAGE_PNG = 4 };

    virtual void setCallback(IPagelensListener* listener) = 0;
    virtual void init(int type, int pageCount) = 0;
    // Ends the document; the next operation starts a fresh one.
    virtual void destory() = 0;
    // file: the page result file (UTF-8 path).
    virtual bool addDocPage(uint32_t page, const ZString& file) = 0;
    virtual bool isPageCanDisplay(uint32_t page) = 0;
    virtual uint32_t getPageCount() = 0;
    virtual bool setCurPage(uint32_t page) = 0;
    virtual uint32_t getCurPage() = 0;
    virtual bool isDocHaveAnimation() = 0;
    virtual bool setAnimStatus(const Bridgeon::AnimStatus& status) = 0;
    virtual Bridgeon::AnimStatus getAnimStatus() = 0;
    virtual uint32_t getActionState() = 0;
    virtual bool nextAction() = 0;
    virtual bool prevAction() = 0;
    // The frame at status; an empty picture when there is none.
    virtual void getImage(const Bridgeon::AnimStatus& status, ZImage& picture) = 0;
    // The frame at the current status.
    virtual void getImage(ZImage& picture) = 0;
    // The data of a page result file (UTF-8 path) into picture: JPEG or PNG bytes with their
    // format, slide-animation data with none. False for a null path, an unreadable file or one
    // that is not a page result file.
    virtual bool getImageData(const char* file, ZImage& picture) = 0;

protected:
    ~IPagelens() = default;
};
