/*
 * Runs the wrapper thread and gives out the two engines. The constructor starts the thread; Init
 * restarts it if it was ended, initialises the SDK and has slot_InitSDK build the engines inside
 * it. m_mutex guards the running flag and the engine pointers. Uninit leaves the engines in place,
 * so a later Init finds them again.
 */
#include "CCarvolinkMgr.h"

#include <QCoreApplication>

#include "CBoxSearchMgr.h"
#include "CTransCtrlMgr.h"
#include "NBCfggerImpl.h"
#include "qtutil/BlockingCall.h"

namespace carvolink {

namespace {

// The thread ends with the application object, before objects with static storage are destroyed.
void UninitAtAppEnd() { CCarvolinkMgr::Instance()->Uninit(); }

}  // namespace

CCarvolinkMgr* CCarvolinkMgr::Instance() {
    static CCarvolinkMgr mgr;
    return &mgr;
}

CCarvolinkMgr::CCarvolinkMgr() : m_sdk(CARVOSDK::GetCarvoSDK()) {
    setObjectName(QStringLiteral("Carvolink"));
    // The object now belongs to the thread it represents, so calls queued to it, such as
    // slot_InitSDK, run there.
    moveToThread(this);
    m_running = true;
    start(QThread::InheritPriority);
    if (QCoreApplication::instance())
        qAddPostRoutine(UninitAtAppEnd);
}

CCarvolinkMgr::~CCarvolinkMgr() {
    // The thread ends first, so no event loop is serving the engines when they are deleted.
    Uninit();
    delete m_trans;
    delete m_search;
}

void CCarvolinkMgr::run() {
    if (QCoreApplication::instance()) {
        exec();
        return;
    }
    // A host without a Qt application object: the SDK's objects still need one.
    static char name[] = "carvolink";
    static char* argv[] = {name, nullptr};
    // Qt keeps references to argc and argv, so both must outlive app.
    int argc = 1;
    QCoreApplication app(argc, argv);
    exec();
}

void CCarvolinkMgr::Init() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_running) {
            m_running = true;
            start(QThread::InheritPriority);
        }
    }
    m_sdk.Init(0, &NBCfggerImpl::Instance());
    qtutil::callBlocking(this, [this] { slot_InitSDK(); });
}

void CCarvolinkMgr::slot_InitSDK() {
    SearchEngine();
    TransEngine();
}

void CCarvolinkMgr::Uninit() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        m_running = false;
    }
    // The lock is released by now: slot_InitSDK takes it in the wrapper thread, and waiting with
    // it held could block both threads.
    quit();
    // A thread cannot wait for its own end.
    if (QThread::currentThread() != this)
        wait();
    m_sdk.Uninit();
}

CBoxSearchMgr* CCarvolinkMgr::SearchEngine() {
    std::lock_guard lock(m_mutex);
    if (!m_search)
        m_search = new CBoxSearchMgr;
    return m_search;
}

CTransCtrlMgr* CCarvolinkMgr::TransEngine() {
    std::lock_guard lock(m_mutex);
    if (!m_trans)
        m_trans = new CTransCtrlMgr;
    return m_trans;
}

}  // namespace carvolink

namespace CARVOLINK {

ICarvolink* GetCarvolinkInstance() { return carvolink::CCarvolinkMgr::Instance(); }

IBoxSearch* GetBoxSearchEngine() { return carvolink::CCarvolinkMgr::Instance()->SearchEngine(); }

ITransCtrl* GetTransCtrlEngine() { return carvolink::CCarvolinkMgr::Instance()->TransEngine(); }

}  // namespace CARVOLINK
