// The meeting core's root interface (getUniversalPlatform). Every operation but handleXml is carried
// to the platform thread and returns when it is done, so none may be called from that thread.
// handleXml copies the text and returns at once.
#pragma once

#include <string>

#include "kernova/CVTSetting.h"
#include "kernova/IClient.h"

class IUniversalPlatform {
public:
    virtual InitialError initialize(IClient* client, const CVTSetting& setting) = 0;
    virtual void uninitialize() = 0;
    virtual void handleXml(const std::string& xml) = 0;
    virtual void login(const std::string& account, const std::string& displayName,
                       const std::string& token) = 0;
    virtual void logout() = 0;
    virtual void updateConnectStatus(bool connected) = 0;

protected:
    ~IUniversalPlatform() = default;
};
