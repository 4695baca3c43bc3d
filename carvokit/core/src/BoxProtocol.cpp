/*
 * Writes and reads the little-endian message header and cuts a byte stream back into messages.
 * BuildMessage() puts a header before a body, and FrameReader reverses this for input that arrives
 * in pieces of any size, reporting through its callbacks.
 */
#include "core/BoxProtocol.h"

#include <QtEndian>

namespace carvo {

QByteArray EncodeHead(const BOX_CMD_HEAD& head) {
    QByteArray out(kHeadSize, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian<quint32>(head.magic, p);
    qToLittleEndian<quint32>(head.bodyLen, p + 4);
    qToLittleEndian<quint16>(head.seq, p + 8);
    qToLittleEndian<quint16>(head.cmd, p + 10);
    return out;
}

// The caller must supply at least 12 readable bytes, since the last field is read at offsets 10
// and 11.
BOX_CMD_HEAD DecodeHead(const char* bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes);
    BOX_CMD_HEAD h;
    h.magic = qFromLittleEndian<quint32>(p);
    h.bodyLen = qFromLittleEndian<quint32>(p + 4);
    h.seq = qFromLittleEndian<quint16>(p + 8);
    h.cmd = qFromLittleEndian<quint16>(p + 10);
    return h;
}

QByteArray BuildMessage(int act, uint16_t seq, bool response, const QByteArray& body) {
    BOX_CMD_HEAD h;
    h.magic = kBoxMagic;
    h.bodyLen = static_cast<uint32_t>(body.size());
    h.seq = seq;
    // The top bit marks a response and the low 15 bits carry the command: act 5 as a response
    // gives 0x8005.
    h.cmd = static_cast<uint16_t>((response ? 0x8000 : 0) | (act & 0x7FFF));
    return EncodeHead(h) + body;
}

void FrameReader::Reset() {
    buf_.clear();
    haveHead_ = false;
    head_ = BOX_CMD_HEAD();
}

void FrameReader::Feed(const char* data, int size) {
    buf_.append(data, size);
    for (;;) {
        if (!haveHead_) {
            if (buf_.size() < kHeadSize)
                return;
            BOX_CMD_HEAD h = DecodeHead(buf_.constData());
            if (h.magic != kBoxMagic || h.bodyLen > kMaxBodyLen) {
                // A refused header is dropped whole and the next kHeadSize bytes are tried as a
                // header. The length limit also bounds how much is buffered for one body.
                QByteArray bad = buf_.left(kHeadSize);
                buf_.remove(0, kHeadSize);
                if (onBadHeader)
                    onBadHeader(bad);
                continue;
            }
            head_ = h;
            haveHead_ = true;
            if (onHeader)
                onHeader(head_);
        }
        // With bodyLen 20 the message is complete at kHeadSize + 20 bytes. Until then haveHead_
        // stays set, so later calls neither decode the header again nor repeat onHeader.
        const qsizetype need = kHeadSize + static_cast<qsizetype>(head_.bodyLen);
        if (buf_.size() < need)
            return;
        BoxMessage m;
        m.seq = head_.seq;
        m.act = head_.cmd & 0x7FFF;
        m.response = (head_.cmd & 0x8000) != 0;
        m.body = buf_.mid(kHeadSize, head_.bodyLen);
        buf_.remove(0, need);
        haveHead_ = false;
        head_ = BOX_CMD_HEAD();
        // Called after the message has left the buffer, so a Reset() from the callback simply ends
        // the loop on an empty buffer.
        if (onMessage)
            onMessage(m);
    }
}

}  // namespace carvo
