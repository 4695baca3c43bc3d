/*
 * Turns an image file into an embeddable OLE object that draws itself and, if it has several
 * frames, plays them. Loading first looks in a process-wide store of recently decoded pictures and
 * decodes the file only when nothing matches, within limits on side length, frame count and total
 * memory. Once an advise sink is set, a timer steps through the frames and tells the sink to
 * repaint, which leads back to Draw with the new frame. An object must have loaded successfully
 * before it is used, since drawing and sizing rely on at least one frame.
 */
#include "dui/PictureObject.h"

#include <list>
#include <mutex>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "UIUtil.h"
#include "com/ComImpl.h"

namespace DuiLib {

const IID IID_IPictureObject = {0x3B0E6A52, 0x7C41, 0x4F1D, {0x9A, 0x63, 0x51, 0x0B, 0xE2, 0x8C, 0x44, 0x19}};
const CLSID CLSID_PictureObject = {
    0x3B0E6A53, 0x7C41, 0x4F1D, {0x9A, 0x63, 0x51, 0x0B, 0xE2, 0x8C, 0x44, 0x19}};

namespace {

constexpr qint64 kMaxFrameBytes = 256LL * 1024 * 1024;  // all frames together

// Asking for a screen needs a GUI application; with a plain core application, or none, the usual
// 96 is used.
int ScreenDpi() {
    QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                     ? QGuiApplication::primaryScreen()
                     : nullptr;
    return s ? qRound(s->logicalDotsPerInchX()) : 96;
}

// The reader's size of a GIF is its first frame's, but the decoder draws every frame on the
// canvas the header names: that is checked before anything is decoded.
bool GifCanvasFits(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return true;  // the reader reports it
    const QByteArray head = file.read(10);
    if (head.size() < 10 || !head.startsWith("GIF8"))
        return true;
    const auto byteAt = [&head](int i) { return int(static_cast<unsigned char>(head[i])); };
    // The header stores the canvas size at bytes 6 to 9, low byte first. The shift binds tighter
    // than the or, so bytes 0x40 and 0x01 give 64 | 256 = 320.
    const int width = byteAt(6) | byteAt(7) << 8;
    const int height = byteAt(8) | byteAt(9) << 8;
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           qint64(width) * height <= kMaxGifCanvasPixels;
}

// Pictures decoded lately, by path and file content: a face shown in many messages is decoded
// once. The frames are shared with the objects made from them.
class DecodedPictures {
public:
    // The file's content when it is small enough to be kept, else empty.
    static QByteArray Content(const std::string& path) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kMaxFileBytes)
            return QByteArray();
        return file.readAll();
    }

    // Comparing the content as well as the path means a file replaced under the same name is
    // decoded afresh. Copying the frames is cheap because QImage shares its pixels until one side
    // writes. A hit moves to the front of the list, which makes it the last to be evicted.
    bool Find(const std::string& path, const QByteArray& content, std::vector<QImage>& frames,
              std::vector<int>& delays) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->path != path || it->content != content)
                continue;
            frames = it->frames;
            delays = it->delays;
            m_entries.splice(m_entries.begin(), m_entries, it);
            return true;
        }
        return false;
    }

    void Keep(const std::string& path, const QByteArray& content, const std::vector<QImage>& frames,
              const std::vector<int>& delays) {
        qint64 bytes = content.size();
        for (const QImage& f : frames)
            bytes += f.sizeInBytes();
        // A picture above a quarter of the limit, 8 MB, is not kept, as it would push out too many
        // others. Two 1000 x 1000 frames at 4 bytes a pixel come to about 8,000,000 bytes and
        // still fit; a third does not.
        if (bytes > kMaxBytes / 4)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_front(Entry{path, content, frames, delays, bytes});
        m_bytes += bytes;
        // Evicts from the back, the least recently used end, until both limits hold. The new entry
        // at the front is at most a quarter of the byte limit, so the loop stops before reaching
        // it. m_bytes has to stay the sum over all entries.
        while (m_entries.size() > kMaxEntries || m_bytes > kMaxBytes) {
            m_bytes -= m_entries.back().bytes;
            m_entries.pop_back();
        }
    }

private:
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    static constexpr size_t kMaxEntries = 64;
    static constexpr qint64 kMaxBytes = 32LL * 1024 * 1024;
    struct Entry {
        std::string path;
        QByteArray content;
        std::vector<QImage> frames;
        std::vector<int> delays;
        qint64 bytes = 0;
    };
    std::mutex m_mutex;
    std::list<Entry> m_entries;  // the most recently used first
    qint64 m_bytes = 0;
};

DecodedPictures& Decoded() {
    static DecodedPictures pictures;
    return pictures;
}

class PictureObject final : public OleObjectImpl<IPictureObject> {
public:
    explicit PictureObject(std::string path) : OleObjectImpl(CLSID_PictureObject), path_(std::move(path)) {}

    // Empty content means the file is unreadable, empty or too large to keep; it then goes
    // straight to Decode and is not stored. The content is read before decoding, as it is the key
    // for both Find and Keep.
    bool Load() {
        const QByteArray content = DecodedPictures::Content(path_);
        if (!content.isEmpty() && Decoded().Find(path_, content, frames_, delays_)) {
            SetExtentFromFrames();
            return true;
        }
        if (!Decode())
            return false;
        if (!content.isEmpty())
            Decoded().Keep(path_, content, frames_, delays_);
        SetExtentFromFrames();
        return true;
    }

    // Succeeds if at least one frame was read, so an animation damaged further on still shows its
    // good part.
    bool Decode() {
        if (!GifCanvasFits(path_))
            return false;
        QImageReader reader(QString::fromStdString(path_));
        // Goes by the file's content, so a wrong extension doesn't matter.
        reader.setDecideFormatFromContent(true);
        // Some formats can't tell their size in advance and give an invalid one; these are caught
        // by the check on each decoded frame below.
        QSize size = reader.size();
        if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide))
            return false;
        qint64 bytes = 0;
        while (int(frames_.size()) < kMaxPictureFrames) {
            // a frame that could not be kept is not decoded
            if (!frames_.empty() && bytes + frames_.back().sizeInBytes() > kMaxFrameBytes)
                break;
            QImage image = reader.read();
            if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
                break;
            bytes += image.sizeInBytes();
            if (bytes > kMaxFrameBytes)
                break;
            int delay = reader.nextImageDelay();
            frames_.push_back(image);
            // Very short delays are replaced, as such files are not meant to run at that speed: 0
            // or 10 ms become 100, while 20 stays 20.
            delays_.push_back(delay < 20 ? 100 : delay);
            if (!reader.supportsAnimation() || !reader.canRead())
                break;
        }
        return !frames_.empty();
    }

    // The first frame sets the natural size, so there must be one.
    void SetExtentFromFrames() {
        int dpi = ScreenDpi();
        extent_ =
            SIZEL{PixelsToHimetric(frames_[0].width(), dpi), PixelsToHimetric(frames_[0].height(), dpi)};
    }

    // IUnknown has to give the same pointer on every query, as COM compares objects by it. With
    // several base interfaces the cast is ambiguous, so it always goes through IOleObject.
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        return QueryFromTable(riid, ppv,
                              {{IID_IUnknown, static_cast<IOleObject*>(this)},
                               {IID_IOleObject, static_cast<IOleObject*>(this)},
                               {IID_IViewObject, static_cast<IViewObject*>(this)},
                               {IID_IPictureObject, static_cast<IPictureObject*>(this)}});
    }

    // IOleObject
    HRESULT SetExtent(DWORD aspect, const SIZEL* size) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!size || size->cx < 0 || size->cy < 0)
            return E_INVALIDARG;
        extent_ = *size;
        return S_OK;
    }

    // IViewObject
    HRESULT Draw(DWORD aspect, QPainter* painter, const RECT* bounds) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!painter || !bounds)
            return E_POINTER;
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales the current frame to the bounds given, whatever extent is stored.
        painter->drawImage(detail::ToQRect(*bounds), frames_[size_t(frame_)]);
        return S_OK;
    }
    // Playback depends on having a sink: the timer is created when the first one arrives for a
    // picture with several frames, and stopped when the sink is taken away. The current frame is
    // kept, so a later sink resumes from there. A timer already running is not restarted, so its
    // frame isn't prolonged.
    HRESULT SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) override {
        OleObjectImpl::SetAdvise(aspects, advf, sink);
        if (sink_ && frames_.size() > 1) {
            if (!timer_) {
                timer_ = new QTimer;
                timer_->setSingleShot(true);
                QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Advance(); });
            }
            if (!timer_->isActive())
                timer_->start(delays_[size_t(frame_)]);
        } else if (timer_) {
            timer_->stop();
        }
        return S_OK;
    }

    // IPictureObject
    int GetFrameCount() override { return int(frames_.size()); }
    int GetFrameDelay(int frame) override {
        return frame >= 0 && size_t(frame) < delays_.size() ? delays_[size_t(frame)] : 0;
    }
    int GetCurrentFrame() override { return frame_; }
    bool IsAnimating() override { return timer_ && timer_->isActive(); }
    std::string GetPath() override { return path_; }

private:
    // Private, so the object can only go away through Release.
    ~PictureObject() override { delete timer_; }

    // The next frame is chosen and the timer restarted before the sink is told, because the
    // repaint may happen inside that call and must see the new frame. After three frames the index
    // goes 2, then 0. No member is touched after the callback, and the local sink pointer stays
    // usable even if sink_ changes.
    void Advance() {
        IAdviseSink* sink = sink_;
        if (!sink)
            return;
        frame_ = (frame_ + 1) % int(frames_.size());
        timer_->start(delays_[size_t(frame_)]);
        sink->AddRef();  // the sink may let go of us while it repaints
        sink->OnViewChange(DVASPECT_CONTENT, -1);
        sink->Release();
    }

    std::string path_;
    std::vector<QImage> frames_;
    std::vector<int> delays_;
    int frame_ = 0;
    QTimer* timer_ = nullptr;
};

}  // namespace

HRESULT CreatePictureObject(const std::string& path, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    auto* obj = new PictureObject(path);
    HRESULT hr = obj->Load() ? obj->QueryInterface(riid, ppv) : E_FAIL;
    // Gives up the reference held since creation. On success the caller's reference from
    // QueryInterface keeps the object alive; on failure this one was the last and the object is
    // destroyed.
    obj->Release();
    return hr;
}

}  // namespace DuiLib
