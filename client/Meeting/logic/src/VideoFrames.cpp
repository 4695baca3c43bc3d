/*
 * Keeps a copy of the latest usable frame with its size and counts frames for the rate text; Hand
 * and Clear raise a pending mark that TakePending reads and lowers at once.
 */
#include "MeetingLogic/VideoFrames.h"

#include "MeetingLogic/VideoFit.h"

namespace meeting {

bool CVideoFrames::Hand(const uint8_t* pixels, size_t bytes, int width, int height) {
    // Refused frames count as received too.
    ++m_received;
    if (!pixels || !IsUsableFrame(bytes, width, height))
        return false;
    const size_t used = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    // A longer buffer's tail is dropped: 640 x 480 copies 1228800 bytes.
    m_pixels.assign(pixels, pixels + used);
    m_width = width;
    m_height = height;
    m_pending = true;
    return true;
}

void CVideoFrames::Clear() {
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = m_height = 0;
    // Losing the picture is a change as well.
    m_pending = true;
}

bool CVideoFrames::TakePending() {
    const bool pending = m_pending;
    m_pending = false;
    return pending;
}

std::string CVideoFrames::TakeFpsText() {
    std::string text = FpsText(m_painted, m_received);
    m_painted = m_received = 0;
    return text;
}

}  // namespace meeting
