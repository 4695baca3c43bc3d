/*
 * Decodes a picture file into memory, frame by frame, and draws the selected one stretched to a
 * given rectangle. Load replaces everything held before, and after a failed load there are no
 * frames, the size is 0 and Draw returns false. Drawing with an explicit frame also selects it,
 * while -1 stands for the current one.
 */
#include "Face/FaceImage.h"

#include <QImageReader>
#include <QPainter>

namespace {

constexpr int kMinFrameDelay = 100;
constexpr int kMaxFrames = 1000;

}  // namespace

bool CFaceImage::Load(const std::string& path) {
    m_frames.clear();
    m_delays.clear();
    m_nCurrent = 0;
    if (path.empty())
        return false;
    QImageReader reader(QString::fromStdString(path));
    std::vector<int> delays;
    while (int(m_frames.size()) < kMaxFrames) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        m_frames.push_back(std::move(frame));
        // The reader gives the delay in milliseconds; shorter ones are raised, so 40 becomes 100
        // and no timer runs with 0.
        delays.push_back(std::max(kMinFrameDelay, reader.nextImageDelay()));
        if (!reader.supportsAnimation() || !reader.canRead())
            break;
    }
    if (m_frames.empty())
        return false;
    // A single frame keeps no delays, so GetFrameDelay answers 0 for a still picture.
    if (m_frames.size() > 1)
        m_delays = std::move(delays);
    return true;
}

int CFaceImage::GetFrameDelay(int frame) const {
    if (frame == -1)
        frame = m_nCurrent;
    if (m_delays.empty() || frame < 0 || frame >= int(m_delays.size()))
        return 0;
    return m_delays[size_t(frame)];
}

void CFaceImage::SelectFrame(int frame) {
    // An index out of range is ignored, which keeps m_nCurrent valid for the lookup in Draw.
    if (frame >= 0 && frame < int(m_frames.size()))
        m_nCurrent = frame;
}

bool CFaceImage::Draw(QPainter* painter, const RECT& rc, int frame) {
    if (!painter || m_frames.empty())
        return false;
    if (frame != -1)
        SelectFrame(frame);
    painter->drawImage(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top),
                       m_frames[size_t(m_nCurrent)]);
    return true;
}

int CFaceImage::GetWidth() const { return m_frames.empty() ? 0 : m_frames.front().width(); }

int CFaceImage::GetHeight() const { return m_frames.empty() ? 0 : m_frames.front().height(); }
