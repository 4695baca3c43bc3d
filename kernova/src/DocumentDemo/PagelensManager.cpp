/*
 * Passes page display calls straight to the SDK's display object and keeps no state, takes no lock
 * and checks no argument; results go back as the SDK gives them.
 */
#include "DocumentDemo/PagelensManager.h"

#include "Plenova/MediaValues.h"
#include "bridgeon/Bridgeon.h"

namespace {

// Asked for at each call, so no reference to the SDK's object is held between calls.
IPagelens& display() { return getPagelensInterface(); }

// Filled by position, so page, step and time must stay in the order the SDK's type expects.
Bridgeon::AnimStatus toSdk(const IPagelensManager::AnimStatus& status) {
    return {status.page, status.step, status.time};
}

}  // namespace

PagelensManager& PagelensManager::instance() {
    static PagelensManager manager;
    return manager;
}

// The listener is handed over unwrapped; nothing here moves its calls to another thread.
void PagelensManager::setCallback(IPagelensListener* listener) { display().setCallback(listener); }
void PagelensManager::init(int type, int pageCount) { display().init(type, pageCount); }
void PagelensManager::destory() { display().destory(); }

bool PagelensManager::addDocPage(int page, const std::string& file) {
    // The cast wraps a negative page: -1 would reach the SDK as 4294967295.
    return display().addDocPage(static_cast<uint32_t>(page), kernova::media::toZString(file));
}

bool PagelensManager::isPageCanDisplay(uint32_t page) { return display().isPageCanDisplay(page); }
uint32_t PagelensManager::getPageCount() { return display().getPageCount(); }
bool PagelensManager::setCurPage(uint32_t page) { return display().setCurPage(page); }
uint32_t PagelensManager::getCurPage() { return display().getCurPage(); }
bool PagelensManager::isDocHaveAnimation() { return display().isDocHaveAnimation(); }
bool PagelensManager::setAnimStatus(const AnimStatus& status) {
    return display().setAnimStatus(toSdk(status));
}

void PagelensManager::getAnimStatus(AnimStatus& status) {
    const Bridgeon::AnimStatus sdk = display().getAnimStatus();
    status = {sdk.page, sdk.step, sdk.time};
}

uint32_t PagelensManager::getActionState() { return display().getActionState(); }
bool PagelensManager::nextAction() { return display().nextAction(); }
bool PagelensManager::prevAction() { return display().prevAction(); }

void PagelensManager::getImage(const AnimStatus& status, ZImage& picture) {
    // Neither overload sets a page or status beforehand; this one sends the wanted position along
    // with the call.
    display().getImage(toSdk(status), picture);
}

void PagelensManager::getImage(ZImage& picture) { display().getImage(picture); }

bool PagelensManager::getImageData(const char* file, ZImage& picture) {
    return display().getImageData(file, picture);
}
