// Starts and stops the meeting engine and its SDK thread (getPlenovaInterface).
#pragma once

#include "bridgeon/BridgeonRecords.h"

class NBlogger;

class IPlenova {
public:
    // The calling thread becomes the SDK thread; before initialize and the first other getter.
    virtual void setSDKThread() = 0;
    // The engine's version text; no thread change.
    virtual const char* getSDKVer() = 0;
    // Starts the SDK thread when needed and initialises the engine there while the caller waits;
    // 0 or the engine's error. The logger is kept for the life of the process.
    virtual int initialize(const Bridgeon::SDKInitDat& data, NBlogger* logger) = 0;
    // From another thread: shuts the engine down and joins the SDK thread, true once it ended.
    // On the SDK thread: the engine's shut-down only.
    virtual bool uninit() = 0;

protected:
    ~IPlenova() = default;
};
