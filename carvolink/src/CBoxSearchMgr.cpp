#include "CBoxSearchMgr.h"

#include <mutex>

#include "RecordConversions.h"

namespace carvolink {

namespace {

// What the SDK calls back: it outlives every manager (the SDK keeps the pointer for the process's
// life) and hands an answer to the current manager, if any, under a lock its destructor takes.
class SearchGate final : public CARVOSDK::IBoxSearchCallBack {
public:
    void Attach(CBoxSearchMgr* mgr) {
        std::lock_guard lock(m_mutex);
        m_mgr = mgr;
    }
    void Detach(CBoxSearchMgr* mgr) {
        std::lock_guard lock(m_mutex);
        if (m_mgr == mgr)
            m_mgr = nullptr;
    }
    void OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO& box) override {
        std::lock_guard lock(m_mutex);
        if (m_mgr)
            m_mgr->OnBoxJoin(box);
    }

private:
    std::mutex m_mutex;
    CBoxSearchMgr* m_mgr = nullptr;
};

SearchGate& Gate() {
    static SearchGate* gate = new SearchGate;  // never freed: the SDK's engine may call it at exit
    return *gate;
}

}  // namespace

CBoxSearchMgr::CBoxSearchMgr() : m_sdkSearch(CARVOSDK::GetBoxSearchEngine()) {
    Gate().Attach(this);
    static std::once_flag registered;
    std::call_once(registered, [this] { m_sdkSearch.SetCallBack(&Gate()); });
    connect(this, &CBoxSearchMgr::s_search, this, &CBoxSearchMgr::slot_search);
}

CBoxSearchMgr::~CBoxSearchMgr() { Gate().Detach(this); }

void CBoxSearchMgr::AddCallBack(CARVOLINK::IBoxSearchCallBack* callBack) { m_callBacks.Add(callBack); }

void CBoxSearchMgr::Search() { emit s_search(); }

void CBoxSearchMgr::slot_search() { m_sdkSearch.Search(); }

void CBoxSearchMgr::OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO& box) {
    for (CARVOLINK::IBoxSearchCallBack* callBack : m_callBacks.Snapshot()) {
        const CARVOLINK::BOX_MEETING_INFO record = ToWrapperBox(box);
        callBack->OnBoxJoin(record);
    }
}

}  // namespace carvolink
