// The client's receiver of the live service's notices; every call comes on the platform thread.
#pragma once

#include <string>

class ILiveListener {
public:
    virtual void onLive001(const std::string& idLive, int liveType) = 0;
    virtual void onLive006(const std::string& idLive, int value) = 0;
    virtual void onLive005(const std::string& idLive) = 0;
    virtual void onLive002(const std::string& idLive) = 0;
    virtual void onLive003(const std::string& idLive) = 0;

protected:
    ~ILiveListener() = default;
};
