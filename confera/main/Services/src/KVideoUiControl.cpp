/*
 * Holds the one video registry, made by the installed maker when it is first asked for and
 * forgotten when it is destroyed.
 */
#include "confera_services/KVideoUiControl.h"

namespace {

std::function<KVideoUiControl*()>& VideoRegistryMaker() {
    static std::function<KVideoUiControl*()> maker;
    return maker;
}

KVideoUiControl*& VideoRegistryInstance() {
    static KVideoUiControl* registry = nullptr;
    return registry;
}

}  // namespace

KVideoUiControl* KVideoUiControl::instance() {
    KVideoUiControl*& registry = VideoRegistryInstance();
    // While there is no maker, or it returned null, the next call tries again.
    if (!registry && VideoRegistryMaker())
        registry = VideoRegistryMaker()();
    return registry;
}

void KVideoUiControl::setMaker(std::function<KVideoUiControl*()> maker) {
    VideoRegistryMaker() = std::move(maker);
}

KVideoUiControl::~KVideoUiControl() {
    // Without this reset instance() would hand out a dangling pointer after the registry is gone.
    if (VideoRegistryInstance() == this)
        VideoRegistryInstance() = nullptr;
}
