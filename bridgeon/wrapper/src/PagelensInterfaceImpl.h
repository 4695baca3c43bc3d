// IPagelens over a display manager of Pagelens, made on the SDK thread (so its animation timer
// runs there) when first needed and again after destory.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IPagelens.h"

class PagelensMgr;

class PagelensInterfaceImpl : public bridgeon::InterfaceObject<IPagelensListener>, public IPagelens {
public:
    PagelensInterfaceImpl();
    ~PagelensInterfaceImpl() override;

    void setCallback(IPagelensListener* listener) override;
    void init(int type, int pageCount) override;
    void destory() override;
    bool addDocPage(uint32_t page, const ZString& file) override;
    bool isPageCanDisplay(uint32_t page) override;
    uint32_t getPageCount() override;
    bool setCurPage(uint32_t page) override;
    uint32_t getCurPage() override;
    bool isDocHaveAnimation() override;
    bool setAnimStatus(const Bridgeon::AnimStatus& status) override;
    Bridgeon::AnimStatus getAnimStatus() override;
    uint32_t getActionState() override;
    bool nextAction() override;
    bool prevAction() override;
    void getImage(const Bridgeon::AnimStatus& status, ZImage& picture) override;
    void getImage(ZImage& picture) override;
    bool getImageData(const char* file, ZImage& picture) override;

private:
    // fn(manager) on the SDK thread, the manager made first when there is none.
    template <class Fn>
    bool WithManager(const char* where, Fn fn);
    PagelensMgr* Manager();

    PagelensMgr* m_mgr = nullptr;  // used on the SDK thread only
};
