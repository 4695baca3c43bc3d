// Owns the SDK thread (an event loop, no application object of its own) and starts and stops the
// engine on it. One per process (getPlenovaInterface).
#pragma once

#include <atomic>

#include <QThread>

#include "bridgeon/IPlenova.h"

namespace Plenova {
struct SDKInitDat;
}

class CPlenova : public QThread, public IPlenova {
public:
    static CPlenova& instance();

    void setSDKThread() override;
    const char* getSDKVer() override;
    int initialize(const Bridgeon::SDKInitDat& data, NBlogger* logger) override;
    bool uninit() override;

    // The thread every wrapper object lives on.
    QThread* sdkThread() const { return m_sdkThread; }

protected:
    void run() override;

private:
    CPlenova();
    ~CPlenova() override;
    void slot_init(const Plenova::SDKInitDat& record, NBlogger* logger, int& result);

    std::atomic<QThread*> m_sdkThread;
};
