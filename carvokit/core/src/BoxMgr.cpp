/*
 * Finds boxes on the local network: a search broadcasts one header without a body, and the answers
 * that come back on the same UDP socket are turned into box records for the search callback.
 * Search() only emits a signal, so the socket work runs in the thread this object lives in.
 * Settings are read afresh for each search and each batch of answers, so a change applies from the
 * next one.
 */
#include "core/BoxMgr.h"

#include <QNetworkInterface>

#include "CarvoLog.h"
#include "core/BoxInfo.h"
#include "core/BoxProtocol.h"
#include "qtutil/MapJson.h"

namespace carvo {

namespace {
class NullSearchCallBack : public CARVOSDK::IBoxSearchCallBack {
public:
    void OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO&) override {}
};
// Stands in when no callback is set, so callBack_ is never null and slot_readyRead() can call it
// unchecked.
NullSearchCallBack g_nullSearchCallBack;
}  // namespace

// Returns the first IPv4 address of the first interface that has all the wanted flags, is not
// loopback and does not carry one of the two skipped hardware addresses. An empty string means
// none was found, and slot_search() then binds to any IPv4 address.
QString ChooseLocalAddress() {
    const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning |
                        QNetworkInterface::CanBroadcast | QNetworkInterface::CanMulticast;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if ((nic.flags() & wanted) != wanted || (nic.flags() & QNetworkInterface::IsLoopBack))
            continue;
        const QString mac = nic.hardwareAddress().toUpper();
        if (mac == QLatin1String("00:50:56:C0:00:01") || mac == QLatin1String("00:50:56:C0:00:08"))
            continue;
        for (const QNetworkAddressEntry& e : nic.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                CarvoLog(kDebug, "get NIC info! name:%s ip:%s", nic.name().toUtf8().constData(),
                         e.ip().toString().toUtf8().constData());
                return e.ip().toString();
            }
        }
    }
    return QString();
}

BoxMgr::BoxMgr() : udpSocket_(new QUdpSocket(this)), callBack_(&g_nullSearchCallBack) {
    connect(this, &BoxMgr::s_search, this, &BoxMgr::slot_search);
    connect(udpSocket_, &QUdpSocket::readyRead, this, &BoxMgr::slot_readyRead);
}

BoxMgr::~BoxMgr() = default;

void BoxMgr::SetCallBack(CARVOSDK::IBoxSearchCallBack* callBack) {
    callBack_ = callBack ? callBack : &g_nullSearchCallBack;
}

void BoxMgr::Search() { emit s_search(); }

void BoxMgr::slot_search() {
    const CARVOSDK::NetSettings net = CurrentNetSettings();
    // Puts the socket back into the unconnected state, which bind() needs; without it a second
    // search would meet a socket that is still bound.
    udpSocket_->abort();
    QString local = net.bindAddress.empty() ? ChooseLocalAddress() : QString::fromStdString(net.bindAddress);
    QHostAddress bindAddr = local.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(local);
    if (!udpSocket_->bind(bindAddr, net.localDiscoveryPort, QUdpSocket::ShareAddress))
        CarvoLog(kWarn, "Broadcast bind port:%d fail!", net.localDiscoveryPort);

    BOX_CMD_HEAD h;
    h.magic = kBoxMagic;
    h.bodyLen = 0;
    h.seq = searchSeq_++;
    h.cmd = ACT_SEARCH;
    const QByteArray datagram = EncodeHead(h);
    qint64 n = udpSocket_->writeDatagram(datagram, QHostAddress(QString::fromStdString(net.broadcastAddress)),
                                         net.discoveryPort);
    if (n == datagram.size())
        CarvoLog(kDebug, "send broadcast succ!");
    else
        CarvoLog(kDebug, "send broadcast fail %d/%d!", static_cast<int>(n),
                 static_cast<int>(datagram.size()));
}

void BoxMgr::slot_readyRead() {
    const CARVOSDK::NetSettings net = CurrentNetSettings();
    while (udpSocket_->hasPendingDatagrams()) {
        QByteArray datagram(static_cast<int>(qMax<qint64>(udpSocket_->pendingDatagramSize(), 0)), '\0');
        QHostAddress sender;
        // The buffer was sized from the pending datagram, and the result is cut to the bytes
        // really read before its length is compared with the header size.
        qint64 n = udpSocket_->readDatagram(datagram.data(), datagram.size(), &sender);
        if (n < 0)
            return;
        datagram.resize(static_cast<int>(n));
        if (datagram.size() < kHeadSize)
            return;
        const BOX_CMD_HEAD h = DecodeHead(datagram.constData());
        if (!(h.cmd & 0x8000))
            return;  // our own broadcast coming back
        // An answer is known by its response bit alone; its magic, command and sequence are not read.
        BOX_MEETING_INFO box;
        box.params = qtutil::parseJsonMap(datagram.mid(kHeadSize));
        // Reading with [] adds a missing key with an empty value, so the params given to the
        // callback hold DispName and BoxID even when the answer lacks them.
        box.dispName = box.params[QStringLiteral("DispName")];
        box.boxId = box.params[QStringLiteral("BoxID")];
        // The port comes from the settings, not from the answer. One above 32767 turns negative
        // here, 40000 into -25536, and the cast to quint16 in CTransCtrl::slot_connect() turns it
        // back into 40000.
        box.port = static_cast<short>(net.transferPort);
        bool v4 = false;
        quint32 ip4 = sender.toIPv4Address(&v4);
        // A sender reported as an IPv4-mapped IPv6 address is written in plain IPv4 form.
        box.address = v4 ? QHostAddress(ip4).toString() : sender.toString();
        CarvoLog(kDebug, "box join %s:%s %s:%d ", box.dispName.toUtf8().constData(),
                 box.boxId.toUtf8().constData(), box.address.toUtf8().constData(), box.port);
        CARVOSDK::BOX_MEETING_INFO pub;
        ToPublic(box, pub);
        callBack_->OnBoxJoin(pub);
    }
}

}  // namespace carvo
