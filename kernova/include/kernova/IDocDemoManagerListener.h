// Hears of demonstrations that joined the live list (platform thread; also at registration).
#pragma once

#include <memory>

#include "kernova/IDocDemoManager.h"

class IDocDemoManagerListener {
public:
    virtual void onNewDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) = 0;

protected:
    ~IDocDemoManagerListener() = default;
};
