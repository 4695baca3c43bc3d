// The capture thread's view of the X11 screen: monitors (XRandR), the shared area of the chosen
// monitor (rectangles, windows, processes) and the copy of it into a 32-bit B,G,R,X image.
// Capture thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <QRect>
#include <QRegion>

#include "core/ImageBuf.h"

typedef struct _XDisplay Display;

namespace carvo {

struct CMonitor {
    bool valid = false;
    bool primary = false;
    QRect rect;  // root-window coordinates
    bool IsValid() const { return valid; }
};

class CMonitors {
public:
    void EnumMonitors(Display* dpy);
    CMonitor GetPrimaryMonitor() const;
    CMonitor GetMonitor(int index) const;
    int GetMonitorIndex(const CMonitor& m) const;
    int Count() const { return static_cast<int>(list_.size()); }

private:
    std::vector<CMonitor> list_;
};

class CatchAreaCfg {
public:
    void SetAreaRects(const std::vector<VRect>& rects) { areaRects_ = rects; }
    void SetProcessIds(const std::set<unsigned long>& pids) { pids_ = pids; }
    void SetWindows(const std::set<unsigned long>& windows) { windows_ = windows; }
    void SetBackgroundColor(uint32_t colorref) {
        background_ = colorref;
        hasBackground_ = true;
    }
    bool IsEmpty() const { return areaRects_.empty() && pids_.empty() && windows_.empty(); }
    // origin: the monitor's top-left corner in root coordinates.
    void BuildRegion(Display* dpy, int width, int height, const QPoint& origin);
    const VRect& GetCaptureRect() const { return captureRect_; }
    const QRegion* GetClipRegion() const { return hasClip_ ? &clip_ : nullptr; }
    uint32_t BackgroundPixel() const;

private:
    void AccumulateWindowRegions(Display* dpy, bool byProcess, QRegion& clip, QRegion& bound,
                                 const QPoint& origin);

    std::vector<VRect> areaRects_;
    std::set<unsigned long> pids_;
    std::set<unsigned long> windows_;
    uint32_t background_ = 0;
    bool hasBackground_ = false;
    VRect captureRect_;
    QRegion clip_;
    bool hasClip_ = false;
};

class CScreenInfo {
public:
    CScreenInfo();
    ~CScreenInfo();
    bool SetCurMonitor(int index);
    int GetCurMonitorIndex();
    int CatchScreenDIB();
    const uint8_t* GetScreenDIB() const { return dib_.empty() ? nullptr : dib_.data(); }
    bool CopyDIBImage(const VRect& rect, uint8_t* buffer, size_t room) const;
    CatchAreaCfg& GetAreaCfg() { return area_; }
    const CMonitor& CurMonitor() const { return cur_; }
    Display* display() const { return dpy_; }
    // The cursor in root coordinates; false without a display.
    bool CursorPos(int& x, int& y) const;
    // The monitor at index (GetMonitor semantics) after enumerating afresh.
    CMonitor MonitorAt(int index);

private:
    void FreeDIB();
    void FreeShm();
    void CreateShm(int w, int h);
    struct Shm;
    std::unique_ptr<Shm> shm_;
    bool GrabRect(int x, int y, int w, int h, uint8_t* dst, int dstStride);

    Display* dpy_ = nullptr;
    CMonitor cur_;
    CMonitors monitors_;
    CatchAreaCfg area_;
    std::vector<uint8_t> dib_;
    int dibW_ = 0;
    int dibH_ = 0;
    bool haveMonitor_ = false;
};

// The process id of a window (_NET_WM_PID), 0 when unknown.
unsigned long WindowPid(Display* dpy, unsigned long window);

}  // namespace carvo
