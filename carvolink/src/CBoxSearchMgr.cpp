#include "CBoxSearchMgr.h"

#include "RecordConversions.h"

namespace carvolink {

CBoxSearchMgr::CBoxSearchMgr() : m_sdkSearch(CARVOSDK::GetBoxSearchEngine()) {
    m_sdkSearch.SetCallBack(this);
    connect(this, &CBoxSearchMgr::s_search, this, &CBoxSearchMgr::slot_search);
}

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
