// Animation notices of the document display, called on the SDK thread while registered
// (IPagelens::setCallback): a new frame of the running animation, and its end.
#pragma once

class IPagelensListener {
public:
    virtual void pptAnimUpdate() = 0;
    virtual void pptAnimFnished() = 0;

protected:
    ~IPagelensListener() = default;
};
