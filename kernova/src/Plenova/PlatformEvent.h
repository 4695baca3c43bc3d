// How an SDK callback reaches the platform thread: off that thread the event is bound with copies
// of its arguments and posted, and the callback returns at once; there it is handled in place.
#pragma once

#include <functional>

#include "UniversalPlatform.h"

namespace kernova::media {

// True when the caller is to handle the event now; otherwise fn (the same event with copied
// arguments) has been posted to the platform thread.
inline bool handleHereOrPost(std::function<void()> fn) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (platform.onPlatformThread())
        return true;
    platform.postTask(fn);
    return false;
}

}  // namespace kernova::media
