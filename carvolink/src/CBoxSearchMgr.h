// The search engine: hands searches to the SDK in the wrapper thread and fans every answering box
// out to the registered callbacks, in the SDK's thread.
#pragma once

#include <QObject>

#include "CallBackList.h"
#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"

namespace carvolink {

class CBoxSearchMgr final : public QObject, public CARVOLINK::IBoxSearch {
    Q_OBJECT
public:
    // In the wrapper thread: the SDK's search engine lives in the thread that first asks for it.
    CBoxSearchMgr();
    // Any thread: waits for an answer being handed out, and no answer reaches it afterwards.
    ~CBoxSearchMgr() override;

    void AddCallBack(CARVOLINK::IBoxSearchCallBack* callBack) override;
    void Search() override;

    void OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO& box);

signals:
    void s_search();

private slots:
    void slot_search();

private:
    CARVOSDK::IBoxSearch& m_sdkSearch;
    CallBackList<CARVOLINK::IBoxSearchCallBack> m_callBacks;
};

}  // namespace carvolink
