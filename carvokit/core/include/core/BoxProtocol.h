// The box protocol's 12-byte message header and an incremental reader of framed messages.
#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>

namespace carvo {

// "Vorn" with the 'V' as the most significant byte; little-endian on the wire.
constexpr uint32_t kBoxMagic = 0x566F726Eu;
constexpr int kHeadSize = 12;
// Largest body accepted; a header above it is a framing error.
constexpr uint32_t kMaxBodyLen = 1u << 20;

enum CARVOSVR_ACT_DEF : int {
    ACT_SEARCH = 1,
    ACT_CONNECT = 2,
    ACT_CANCEL_CONNECT = 3,
    ACT_CONNECT_CODE = 4,
    ACT_DISCONNECT = 5,
    ACT_START_SHARE = 6,
    ACT_STOP_SHARE = 7,
    ACT_HEARTBEAT = 8,
    ACT_SVR_DISCONNECT = 80,
    ACT_SVR_REQ_SCREEN = 81,
    ACT_SVR_REPEAT_SCREEN = 82,
    ACT_SVR_SHARE_STOPPED = 83,
    ACT_SVR_RESTRICT = 84,
};

struct BOX_CMD_HEAD {
    uint32_t magic = 0;
    uint32_t bodyLen = 0;
    uint16_t seq = 0;
    uint16_t cmd = 0;
};

QByteArray EncodeHead(const BOX_CMD_HEAD& head);
// Reads 12 bytes; no checks.
BOX_CMD_HEAD DecodeHead(const char* bytes);
QByteArray BuildMessage(int act, uint16_t seq, bool response, const QByteArray& body);

struct BoxMessage {
    uint16_t seq = 0;
    int act = 0;
    bool response = false;
    QByteArray body;
};

// Collects framed messages from a byte stream. A header with a wrong magic or a body above
// kMaxBodyLen is dropped (its 12 bytes) and reading starts again with the bytes after it.
class FrameReader {
public:
    // Called when a header is accepted, before its body arrives.
    std::function<void(const BOX_CMD_HEAD&)> onHeader;
    std::function<void(const BoxMessage&)> onMessage;
    // Called with the 12 dropped bytes.
    std::function<void(const QByteArray&)> onBadHeader;

    void Feed(const char* data, int size);
    void Reset();
    bool Idle() const { return buf_.isEmpty() && !haveHead_; }

private:
    QByteArray buf_;
    bool haveHead_ = false;
    BOX_CMD_HEAD head_;
};

}  // namespace carvo
