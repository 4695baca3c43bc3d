// The search engine: hands searches to the SDK in the wrapper thread and fans every answering box
// out to the registered callbacks, in the SDK's thread.
#pragma once

#include <QObject>

#include "CallBackList.h"
#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"

namespace carvolink {

class CBoxSearchMgr final : public QObject,
                            public CARVOLINK::IBoxSearch,
                            public CARVOSDK::IBoxSearchCallBack {
    Q_OBJECT
public:
    // In the wrapper thread: the SDK's search engine lives in the thread that first asks for it.
    CBoxSearchMgr();

    void AddCallBack(CARVOLINK::IBoxSearchCallBack* callBack) override;
    void Search() override;

    void OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO& box) override;

signals:
    void s_search();

private slots:
    void slot_search();

private:
    CARVOSDK::IBoxSearch& m_sdkSearch;
    CallBackList<CARVOLINK::IBoxSearchCallBack> m_callBacks;
};

}  // namespace carvolink
