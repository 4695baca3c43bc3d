// The page display behind getPagelensManager: every operation is the SDK display's own; only the
// animation status and the page file path change their type on the way.
#pragma once

#include "kernova/IPagelensManager.h"

class PagelensManager : public IPagelensManager {
public:
    static PagelensManager& instance();

    void setCallback(IPagelensListener* listener) override;
    void init(int type, int pageCount) override;
    void destory() override;
    bool addDocPage(int page, const std::string& file) override;
    bool isPageCanDisplay(uint32_t page) override;
    uint32_t getPageCount() override;
    bool setCurPage(uint32_t page) override;
    uint32_t getCurPage() override;
    bool isDocHaveAnimation() override;
    bool setAnimStatus(const AnimStatus& status) override;
    void getAnimStatus(AnimStatus& status) override;
    uint32_t getActionState() override;
    bool nextAction() override;
    bool prevAction() override;
    void getImage(const AnimStatus& status, ZImage& picture) override;
    void getImage(ZImage& picture) override;
    bool getImageData(const char* file, ZImage& picture) override;

private:
    PagelensManager() = default;
};
