// The request format of the cross-process test driver (RemoteDriver.h), shared by the program's
// listening half and the test's client half; standard library only.
//
// A frame is a 32-bit length (host order: both ends are on one machine) and that many bytes of
// fields, each a 32-bit length and its bytes. A request's first field is the operation, a reply's
// is "ok" or "error" followed by the answer (or the reason). The listening socket is an abstract
// unix socket named after the user id and the name in the environment variable; each end talks
// only to a peer of its own user.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vtdriver {

inline constexpr const char* kDriverSocketVariable = "VT_DRIVER_SOCKET";
// Large enough for a grab of a full screen as PNG.
inline constexpr uint32_t kMaxDriverFrame = 64u << 20;
inline constexpr size_t kMaxDriverNameLength = 64;

// Letters, digits, '-' and '_' only, so the name never reaches past its place in the address.
inline bool IsDriverName(const std::string& name) {
    if (name.empty() || name.size() > kMaxDriverNameLength)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The abstract name (without its leading zero byte).
inline std::string DriverAddress(unsigned uid, const std::string& name) {
    return "vt-drive-" + std::to_string(uid) + "-" + name;
}

inline void AppendDriverU32(std::string* out, uint32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out->append(b, 4);
}

inline std::string EncodeDriverFrame(const std::vector<std::string>& fields) {
    std::string body;
    for (const std::string& f : fields) {
        AppendDriverU32(&body, static_cast<uint32_t>(f.size()));
        body += f;
    }
    std::string frame;
    AppendDriverU32(&frame, static_cast<uint32_t>(body.size()));
    return frame + body;
}

// The body's length from the first four bytes of a frame.
inline uint32_t DriverFrameLength(const char* head) {
    uint32_t v = 0;
    std::memcpy(&v, head, 4);
    return v;
}

// False when a field's length reaches past the body.
inline bool DecodeDriverBody(const std::string& body, std::vector<std::string>* fields) {
    fields->clear();
    size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 4)
            return false;
        const uint32_t n = DriverFrameLength(body.data() + at);
        at += 4;
        if (n > body.size() - at)
            return false;
        fields->emplace_back(body, at, n);
        at += n;
    }
    return true;
}

}  // namespace vtdriver
