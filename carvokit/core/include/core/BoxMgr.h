// The box search engine: one UDP broadcast per search, one OnBoxJoin per accepted answer. Lives
// in the thread that first asks for it, which must run a Qt event loop.
#pragma once

#include <QObject>
#include <QUdpSocket>

#include "carvokit/CarvoSDK.h"

namespace carvo {

class BoxMgr : public QObject, public CARVOSDK::IBoxSearch {
    Q_OBJECT
public:
    BoxMgr();
    ~BoxMgr() override;

    void SetCallBack(CARVOSDK::IBoxSearchCallBack* callBack) override;
    void Search() override;

signals:
    void s_search();

private slots:
    void slot_search();
    void slot_readyRead();

private:
    QUdpSocket* udpSocket_;
    quint16 searchSeq_ = 1;
    CARVOSDK::IBoxSearchCallBack* callBack_;
};

// The IPv4 address of the first interface that is up, running, broadcast- and multicast-capable,
// not a loopback and not a virtual-machine host adapter; empty when none.
QString ChooseLocalAddress();

}  // namespace carvo
