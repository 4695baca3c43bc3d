// Runs manager work on the platform thread: at once when called there or while that thread does
// not run yet (nothing else touches the state then), otherwise there, the caller waiting for it
// when wait is set.
#pragma once

#include <functional>

#include "UniversalPlatform.h"

namespace kernova {

inline void runOnPlatformThread(const std::function<void()>& fn, bool wait = true) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (platform.onPlatformThread() || !platform.isRunning())
        fn();
    else if (wait)
        platform.executeTask(fn);
    else
        platform.postTask(fn);
}

}  // namespace kernova
