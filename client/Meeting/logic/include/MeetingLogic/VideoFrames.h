// The frames a video control is handed: the latest usable one (its own copy), whether the render
// hook has one to draw (or a removal to show), and the counts the frame-rate label shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace meeting {

class CVideoFrames {
public:
    // Copies a usable frame (IsUsableFrame) and marks it for the render hook; any other keeps the
    // frame there was. Counted as received in every case; false when refused.
    bool Hand(const uint8_t* pixels, size_t bytes, int width, int height);
    // The frame goes; the render hook then removes the picture.
    void Clear();
    // What the render hook has to do: true once after each hand-over or clearing.
    bool TakePending();

    bool HasFrame() const { return !m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    void CountPaint() { ++m_painted; }
    int Received() const { return m_received; }
    int Painted() const { return m_painted; }
    // The label's text of the counts since the last one, which start again at 0.
    std::string TakeFpsText();

private:
    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_pending = false;
    int m_received = 0;
    int m_painted = 0;
};

}  // namespace meeting
