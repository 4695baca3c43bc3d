// A face picture with its frames and their delays (animated GIFs), drawn by the face grid.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include <QImage>

#include "win/WinDef.h"

class QPainter;

class CFaceImage {
public:
    // True when the picture could be read (every frame of an animation).
    bool Load(const std::string& path);
    bool IsAnimated() const { return m_frames.size() > 1; }
    int GetFrameCount() const { return int(m_frames.size()); }
    // Milliseconds frame is shown (frame -1: the current one); 0 for a still picture or no such frame.
    int GetFrameDelay(int frame = -1) const;
    void SelectFrame(int frame);
    int GetCurrentFrame() const { return m_nCurrent; }
    // Stretches the frame (-1: the current one) into rc; false without a picture.
    bool Draw(QPainter* painter, const RECT& rc, int frame = -1);
    int GetWidth() const;
    int GetHeight() const;

private:
    std::vector<QImage> m_frames;
    std::vector<int> m_delays;  // only for an animation
    int m_nCurrent = 0;
};
