#include "utilix/ImageUtil.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

bool CanWriteJpeg() { return QImageWriter::supportedImageFormats().contains("jpeg"); }

bool Load(const std::string& path, QImage* image) {
    QImageReader reader(FromUtf8(path));
    if (!reader.read(image))
        return false;
    return image->width() >= 1 && image->height() >= 1;
}

QImage Resize(const QImage& source, int width, int height) {
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    if (target.isNull())
        return target;
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QRect(0, 0, width, height), source);
    painter.end();
    return target;
}

bool SaveJpeg(const QImage& image, const std::string& path, int quality) {
    if (image.isNull())
        return false;
    QImageWriter writer(FromUtf8(path), "jpeg");
    if (quality >= 0)
        writer.setQuality(quality);
    return writer.write(image);
}

int Quality(uint32_t q) { return static_cast<int>(q > 100 ? 100 : q); }

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void Put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool CompressImagePixel(const std::string& source, const std::string& target, UINT newHeight, UINT newWidth) {
    try {
        QImage image;
        if (!Load(source, &image) || !CanWriteJpeg() || newWidth == 0 || newHeight == 0 || newWidth > 65535 ||
            newHeight > 65535)
            return false;
        return SaveJpeg(Resize(image, static_cast<int>(newWidth), static_cast<int>(newHeight)), target, -1);
    } catch (...) {
        return false;
    }
}

bool CompressImageQuality(const std::string& source, const std::string& target, uint32_t quality) {
    try {
        QImage image;
        if (!Load(source, &image) || !CanWriteJpeg())
            return false;
        return SaveJpeg(image, target, Quality(quality));
    } catch (...) {
        return false;
    }
}

bool OptimizeImage(const std::string& source, const std::string& target, uint32_t quality) {
    try {
        QImage image;
        if (!Load(source, &image) || !CanWriteJpeg())
            return false;
        const int w = image.width(), h = image.height();
        const bool wide = w >= h;
        const int longer = wide ? w : h, shorter = wide ? h : w;
        int t = longer;
        if (longer > 1280)
            t = 1280;
        else if (longer >= 801 && longer <= 1279)
            t = 800;
        int s = static_cast<int>(t / (static_cast<double>(longer) / shorter));
        if (s < 1)
            s = 1;  // a very thin picture still needs one row
        return SaveJpeg(Resize(image, wide ? t : s, wide ? s : t), target, Quality(quality));
    } catch (...) {
        return false;
    }
}

int SaveDIB2BmpFile(const void* dib, size_t size, const std::string& path) {
    try {
        constexpr size_t kInfoSize = 40;
        if (!dib || path.empty() || size < kInfoSize)
            return 0;
        unsigned char info[kInfoSize];
        std::memcpy(info, dib, kInfoSize);
        if (Le32(info) != kInfoSize)
            return 0;
        const int32_t width = static_cast<int32_t>(Le32(info + 4));
        const int32_t height = static_cast<int32_t>(Le32(info + 8));
        unsigned bits = info[14] | (unsigned(info[15]) << 8);
        const uint32_t compression = Le32(info + 16);
        uint64_t imageSize = Le32(info + 20);

        uint64_t table = 0;
        if (bits == 16 || bits == 32) {
            table = compression == 3 ? 12 : 0;  // BI_BITFIELDS masks
        } else {
            if (bits <= 1)
                bits = 1;
            else if (bits <= 4)
                bits = 4;
            else if (bits <= 8)
                bits = 8;
            else
                bits = 24;
            table = bits == 24 ? 0 : (uint64_t(1) << bits) * 4;
            Put16(info + 14, bits);
        }
        // An uncompressed DIB may leave its image size 0.
        if (imageSize == 0 && (compression == 0 || compression == 3) && width > 0) {
            uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
            uint64_t rows = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
            imageSize = stride * rows;
        }
        // Everything written must lie inside the caller's buffer.
        if (kInfoSize + table + imageSize > size || 14 + kInfoSize + table + imageSize > 0xFFFFFFFFu)
            return 0;

        unsigned char fileHeader[14] = {'B', 'M'};
        Put32(fileHeader + 2, static_cast<uint32_t>(14 + kInfoSize + table + imageSize));
        Put32(fileHeader + 10, static_cast<uint32_t>(14 + kInfoSize + table));

        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return 0;
        const auto* rest = static_cast<const unsigned char*>(dib) + kInfoSize;
        bool ok = WriteAll(fd, fileHeader, sizeof fileHeader) && WriteAll(fd, info, kInfoSize) &&
                  WriteAll(fd, rest, static_cast<size_t>(table + imageSize));
        if (close(fd) != 0)
            ok = false;
        return ok ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
