// The wrapper thread: a Qt thread with its own event loop in which the SDK's objects and the two
// engines live. Init builds the engines there; Uninit ends the thread and waits for it.
#pragma once

#include <atomic>
#include <mutex>

#include <QThread>

#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"

namespace carvolink {

class CBoxSearchMgr;
class CTransCtrlMgr;

class CCarvolinkMgr final : public QThread, public CARVOLINK::ICarvolink {
    Q_OBJECT
public:
    // Built by the first call, which starts the thread.
    static CCarvolinkMgr* Instance();

    // Any thread but the wrapper thread. Init after Uninit starts the thread again.
    void Init() override;
    void Uninit() override;

    // The engines, built in the calling thread when asked for before Init.
    CBoxSearchMgr* SearchEngine();
    CTransCtrlMgr* TransEngine();

protected:
    void run() override;

private:
    CCarvolinkMgr();
    ~CCarvolinkMgr() override;
    void slot_InitSDK();

    CARVOSDK::ICarvoSDK& m_sdk;
    std::mutex m_mutex;  // Init, Uninit and the building of the engines
    bool m_running = false;
    CBoxSearchMgr* m_search = nullptr;
    CTransCtrlMgr* m_trans = nullptr;
};

}  // namespace carvolink
