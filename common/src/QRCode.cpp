#include "utilix/QRCode.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <qrencode.h>
#include <unistd.h>

#include "win/Folders.h"

namespace {

constexpr int kScale = 8;  // pixels per module side

void Put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

struct QrFree {
    void operator()(QRcode* q) const { QRcode_free(q); }
};

// The whole BMP: 14-byte file header, 40-byte info header, rows of 24-bit pixels top-down.
std::string BuildBmp(const QRcode& qr) {
    const size_t w = static_cast<size_t>(qr.width);
    const size_t side = w * kScale;
    const size_t rowBytes = side * 3;  // 24w: always a multiple of 4
    const size_t pixels = rowBytes * side;
    std::string bmp(54 + pixels, '\xFF');
    auto* p = reinterpret_cast<unsigned char*>(bmp.data());
    std::memset(p, 0, 54);
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<uint32_t>(54 + pixels));
    Put32(p + 10, 54);
    Put32(p + 14, 40);
    Put32(p + 18, static_cast<uint32_t>(side));
    Put32(p + 22, static_cast<uint32_t>(-static_cast<int32_t>(side)));
    Put16(p + 26, 1);
    Put16(p + 28, 24);
    unsigned char* rows = p + 54;
    for (size_t y = 0; y < w; ++y) {
        for (size_t x = 0; x < w; ++x) {
            if (!(qr.data[y * w + x] & 1))
                continue;
            for (size_t dy = 0; dy < kScale; ++dy)
                std::memset(rows + (y * kScale + dy) * rowBytes + x * kScale * 3, 0, kScale * 3);
        }
    }
    return bmp;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string GenerateQRcode(const std::string& text) {
    try {
        std::unique_ptr<QRcode, QrFree> qr(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1));
        if (!qr || qr->width <= 0 || !qr->data)
            return std::string();
        const std::string bmp = BuildBmp(*qr);
        std::string path;
        int fd = CreateUniqueTempFile("qr-", "", &path);
        if (fd < 0)
            return std::string();
        bool ok = WriteAll(fd, bmp);
        if (close(fd) != 0)
            ok = false;
        if (!ok) {
            unlink(path.c_str());
            return std::string();
        }
        return path;
    } catch (...) {
        return std::string();
    }
}
