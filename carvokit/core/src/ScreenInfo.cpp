/*
 * Captures one monitor of an X11 display into a 32-bit buffer, whole or limited to chosen
 * processes, windows and rectangles. SetCurMonitor selects the monitor and drops the old buffers;
 * CatchScreenDIB then works out the area for each frame and fills the buffer, and CopyDIBImage
 * hands out parts of it. Pixels come through a shared-memory image when there is one and through
 * XGetImage otherwise. Areas and buffer use coordinates relative to the monitor's corner, while X
 * requests use root coordinates, so the corner is added or subtracted between them.
 */
#include "core/ScreenInfo.h"

#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace carvo {

namespace {

// Returning is enough to carry on; Xlib's default handler would end the process on a protocol
// error.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Top-level windows from the bottom of the stacking order to the top.
std::vector<Window> StackedWindows(Display* dpy) {
    std::vector<Window> out;
    const Window root = DefaultRootWindow(dpy);
    // True means the atom is looked up but not created. None then says that nobody on this server
    // has used the property, and the window tree is asked instead.
    Atom prop = XInternAtom(dpy, "_NET_CLIENT_LIST_STACKING", True);
    if (prop != None) {
        Atom type;
        int format;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, root, prop, 0, 65536, False, XA_WINDOW, &type, &format, &n, &after,
                               &data) == Success &&
            data && format == 32) {
            // Xlib delivers format 32 data as an array of unsigned long, even where that type has
            // 64 bits, so reading it as 32-bit integers would go wrong.
            auto* w = reinterpret_cast<unsigned long*>(data);
            out.assign(w, w + n);
        }
        if (data)
            XFree(data);
    }
    // XQueryTree also lists children from bottom to top, so callers can rely on the order either
    // way. This list can hold unmapped windows, which Viewable filters out later.
    if (out.empty()) {
        Window r, parent;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(dpy, root, &r, &parent, &children, &n) && children)
            out.assign(children, children + n);
        if (children)
            XFree(children);
    }
    return out;
}

// IsViewable requires the window's ancestors to be mapped as well. A window that has vanished
// counts as not viewable.
bool Viewable(Display* dpy, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

// The window's shape in root coordinates: its rectangle, or its bounding shape when it has one.
QRegion WindowShape(Display* dpy, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        return QRegion();
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
    // The translated origin is the corner inside the border, so the border is added on each side:
    // with a border of 2 at x = 100 the rectangle starts at 98 and is 4 wider than the window.
    QRegion shape(rx - a.border_width, ry - a.border_width, a.width + 2 * a.border_width,
                  a.height + 2 * a.border_width);
    int evBase, errBase;
    if (XShapeQueryExtension(dpy, &evBase, &errBase)) {
        Bool bShaped = False, cShaped = False;
        int bx, by, cx, cy;
        unsigned int bw, bh, cw, ch;
        if (XShapeQueryExtents(dpy, w, &bShaped, &bx, &by, &bw, &bh, &cShaped, &cx, &cy, &cw, &ch) &&
            bShaped) {
            int count = 0, ordering = 0;
            XRectangle* rects = XShapeGetRectangles(dpy, w, ShapeBounding, &count, &ordering);
            if (rects && count > 0) {
                QRegion r;
                // The shape's rectangles are relative to the window's origin, hence the offset. If
                // the list is null or empty, the plain rectangle stays in place.
                for (int i = 0; i < count; ++i)
                    r += QRect(rx + rects[i].x, ry + rects[i].y, rects[i].width, rects[i].height);
                shape = r;
            }
            if (rects)
                XFree(rects);
        }
    }
    return shape;
}

// Prefers the owner named by the transient hint to the parent in the tree, so that a dialog leads
// to the window it belongs to. Returns None at a top-level window. Hints are set by clients and
// can form a loop, so a walk along them needs a limit.
Window ParentOf(Display* dpy, Window w) {
    Window owner = None;
    if (XGetTransientForHint(dpy, w, &owner) && owner != None)
        return owner;
    Window root, parent = None;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        if (children)
            XFree(children);
        if (parent != root)
            return parent;
    }
    return None;
}

// Errors of windows that vanish while we look at them are expected: keep them from ending the
// process, and give the previous handler back afterwards.
class XErrorGuard {
public:
    explicit XErrorGuard(Display* dpy) : dpy_(dpy), old_(XSetErrorHandler(IgnoreXErrors)) {}
    // X errors arrive asynchronously. XSync waits until the server has answered what was sent, so
    // that late errors still meet the ignoring handler. The handler is global to the process;
    // nested guards work because they restore in reverse order.
    ~XErrorGuard() {
        if (dpy_)
            XSync(dpy_, False);
        XSetErrorHandler(old_);
    }

private:
    Display* dpy_;
    int (*old_)(Display*, XErrorEvent*);
};

}  // namespace

// Returns 0 when the window has no such property, has gone, or holds something other than a single
// 32-bit value.
unsigned long WindowPid(Display* dpy, unsigned long window) {
    XErrorGuard guard(dpy);
    Atom prop = XInternAtom(dpy, "_NET_WM_PID", True);
    if (prop == None)
        return 0;
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    if (XGetWindowProperty(dpy, window, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data && n == 1 && format == 32)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// Rebuilds the list from nothing. With a display it ends up with at least one monitor and at least
// one marked primary; without a display it stays empty.
void CMonitors::EnumMonitors(Display* dpy) {
    list_.clear();
    if (!dpy)
        return;
    const Window root = DefaultRootWindow(dpy);
    int ev, err;
    if (XRRQueryExtension(dpy, &ev, &err)) {
        int n = 0;
        XRRMonitorInfo* mons = XRRGetMonitors(dpy, root, True, &n);
        for (int i = 0; mons && i < n; ++i) {
            CMonitor m;
            m.valid = true;
            m.primary = mons[i].primary != 0;
            m.rect = QRect(mons[i].x, mons[i].y, mons[i].width, mons[i].height);
            list_.push_back(m);
        }
        if (mons)
            XRRFreeMonitors(mons);
    }
    // X11 needs no primary output; then the first monitor stands in for it.
    bool anyPrimary = false;
    for (const CMonitor& m : list_)
        anyPrimary = anyPrimary || m.primary;
    if (!anyPrimary && !list_.empty())
        list_[0].primary = true;
    // Without RandR, or when it reports no monitor, the whole screen counts as one primary
    // monitor.
    if (list_.empty()) {
        CMonitor m;
        m.valid = true;
        m.primary = true;
        m.rect = QRect(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
        list_.push_back(m);
    }
}

CMonitor CMonitors::GetPrimaryMonitor() const {
    for (const CMonitor& m : list_)
        if (m.primary)
            return m;
    return CMonitor();
}

// A negative index asks for the primary monitor, and one past the end gives a default CMonitor, as
// does an empty list.
CMonitor CMonitors::GetMonitor(int index) const {
    if (index >= Count())
        return CMonitor();
    if (index < 0)
        return GetPrimaryMonitor();
    return list_[static_cast<size_t>(index)];
}

// Monitors carry no identifier, so position, size and the primary flag together serve as one.
// Returns -1 if none matches.
int CMonitors::GetMonitorIndex(const CMonitor& m) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].rect == m.rect && list_[i].primary == m.primary)
            return static_cast<int>(i);
    return -1;
}

uint32_t CatchAreaCfg::BackgroundPixel() const {
    // COLORREF is 0x00BBGGRR; the image holds 0xXXRRGGBB.
    const uint32_t r = background_ & 0xFF, g = (background_ >> 8) & 0xFF, b = (background_ >> 16) & 0xFF;
    // 0x00112233 has red 0x33, green 0x22 and blue 0x11, and becomes 0x00332211.
    return (r << 16) | (g << 8) | b;
}

// Walks the windows from bottom to top, so each one acts on what lies beneath it. Shared windows
// are added to clip and others cut out of it, while bound keeps the full extent of the shared
// ones. If another window covers the right half of a shared one, clip is the left half and bound
// the whole, so the captured area does not change as windows pass over it.
void CatchAreaCfg::AccumulateWindowRegions(Display* dpy, bool byProcess, QRegion& clip, QRegion& bound,
                                           const QPoint& origin) {
    std::vector<Window> windows;
    for (Window w : StackedWindows(dpy))
        if (Viewable(dpy, w))
            windows.push_back(w);
    for (Window w : windows) {
        bool shared = false;
        if (byProcess) {
            shared = !pids_.empty() && pids_.count(WindowPid(dpy, w)) > 0;
        } else if (!windows_.empty()) {
            int guard = 0;
            // A window is shared if it or a window above it in the chain is listed, which brings
            // in the dialogs of a shared window. The limit of 64 steps ends a walk through hints
            // that form a loop.
            for (Window p = w; p != None && guard < 64; p = ParentOf(dpy, p), ++guard)
                if (windows_.count(p)) {
                    shared = true;
                    break;
                }
        }
        // Window shapes are in root coordinates; the image starts at the monitor's corner.
        const QRegion shape = WindowShape(dpy, w).translated(-origin);
        if (shared) {
            clip += shape;
            bound += shape;
        } else {
            clip -= shape;
        }
    }
}

// Works out captureRect_ and the clip for one frame. With nothing configured, the full area is
// taken and there is no clip. With a configuration that matches nothing on this monitor, the
// rectangle stays empty and the caller captures nothing.
void CatchAreaCfg::BuildRegion(Display* dpy, int width, int height, const QPoint& origin) {
    captureRect_ = VRect();
    clip_ = QRegion();
    hasClip_ = false;
    if (IsEmpty()) {
        captureRect_ = VRect{0, 0, width, height};
        return;
    }
    QRegion clip, bound;
    // The passes share clip and bound, so their order matters: the later window pass also cuts
    // unlisted windows out of what the earlier steps added.
    if (!pids_.empty())
        AccumulateWindowRegions(dpy, true, clip, bound, origin);
    for (const VRect& r : areaRects_) {
        const QRect q(r.left, r.top, r.Width(), r.Height());
        clip += q;
        bound += q;
    }
    if (!windows_.empty())
        AccumulateWindowRegions(dpy, false, clip, bound, origin);
    const QRect all(0, 0, width, height);
    // Windows may reach beyond the monitor. Without the cut, their parts would be addressed
    // outside the image buffer.
    clip &= all;
    bound &= all;
    clip_ = clip;
    hasClip_ = true;
    const QRect b = bound.boundingRect();
    // Right and bottom of a VRect are exclusive, whereas QRect::right() is the last column inside,
    // so the edges are computed from the width and height.
    if (!b.isEmpty())
        captureRect_ = VRect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

// If no display can be opened, dpy_ is null, no monitor is selected, and captures fail with 10.
// Otherwise the primary monitor is selected.
CScreenInfo::CScreenInfo() {
    dpy_ = XOpenDisplay(nullptr);
    SetCurMonitor(-1);
}

// The shared image has to be released first, since detaching it still needs the connection.
CScreenInfo::~CScreenInfo() {
    FreeDIB();
    if (dpy_)
        XCloseDisplay(dpy_);
}

void CScreenInfo::FreeDIB() {
    FreeShm();
    // The swap gives the memory back, which clear() would not do. The zero size makes the next
    // CatchScreenDIB allocate again.
    std::vector<uint8_t>().swap(dib_);
    dibW_ = dibH_ = 0;
}

// Enumerates anew, so a changed layout is picked up here. The buffers go even if the selection
// fails, because they are tied to the previous monitor.
bool CScreenInfo::SetCurMonitor(int index) {
    FreeDIB();
    haveMonitor_ = false;
    monitors_.EnumMonitors(dpy_);
    cur_ = monitors_.GetMonitor(index);
    if (!cur_.IsValid() || !dpy_)
        return false;
    haveMonitor_ = true;
    return true;
}

int CScreenInfo::GetCurMonitorIndex() { return monitors_.GetMonitorIndex(cur_); }

// Uses a list of its own, so the current selection and the list behind GetCurMonitorIndex are not
// disturbed.
CMonitor CScreenInfo::MonitorAt(int index) {
    CMonitors m;
    m.EnumMonitors(dpy_);
    return m.GetMonitor(index);
}

// The position is in root coordinates, not relative to the current monitor. False also means that
// the pointer is on another screen.
bool CScreenInfo::CursorPos(int& x, int& y) const {
    if (!dpy_)
        return false;
    Window root, child;
    int wx, wy;
    unsigned int mask;
    return XQueryPointer(dpy_, DefaultRootWindow(dpy_), &root, &child, &x, &y, &wx, &wy, &mask);
}

namespace {

// Copies a w x h area at (sx, sy) of an X image into B,G,R,X rows.
void CopyFromXImage(XImage* img, int sx, int sy, int w, int h, uint8_t* dst, int dstStride) {
    // With these masks and byte order the image already lies in memory as B, G, R, X, so rows can
    // be copied whole. Other formats are converted pixel by pixel.
    const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 && img->green_mask == 0xFF00 &&
                        img->blue_mask == 0xFF && img->byte_order == LSBFirst;
    for (int row = 0; row < h; ++row) {
        uint8_t* d = dst + static_cast<ptrdiff_t>(row) * dstStride;
        if (direct) {
            std::memcpy(d, img->data + static_cast<ptrdiff_t>(sy + row) * img->bytes_per_line + sx * 4,
                        static_cast<size_t>(w) * 4);
            continue;
        }
        for (int col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(img, sx + col, sy + row);
            // Moves the channel down to bit 0 and scales it to 0..255. For a red mask of 0xF800
            // the shift is 11 and the maximum 31, so 16 becomes 16 * 255 / 31 = 131. An empty mask
            // has to return early, as the search for its lowest bit would never end.
            auto chan = [p](unsigned long mask) -> uint8_t {
                if (!mask)
                    return 0;
                int shift = 0;
                while (!((mask >> shift) & 1))
                    ++shift;
                const unsigned long max = mask >> shift;
                return static_cast<uint8_t>(((p & mask) >> shift) * 255 / max);
            };
            d[col * 4] = chan(img->blue_mask);
            d[col * 4 + 1] = chan(img->green_mask);
            d[col * 4 + 2] = chan(img->red_mask);
            d[col * 4 + 3] = 0;
        }
    }
}

}  // namespace

struct CScreenInfo::Shm {
    XShmSegmentInfo info{};
    XImage* image = nullptr;
};

void CScreenInfo::FreeShm() {
    if (!shm_)
        return;
    if (shm_->image) {
        // The server lets go first, and XSync waits until it has done so; after that the image and
        // this process's mapping can go.
        XShmDetach(dpy_, &shm_->info);
        XSync(dpy_, False);
        XDestroyImage(shm_->image);
    }
    if (shm_->info.shmaddr && shm_->info.shmaddr != reinterpret_cast<char*>(-1))
        shmdt(shm_->info.shmaddr);
    shm_.reset();
}

// A shared-memory image of the monitor's size, when the server offers MIT-SHM.
void CScreenInfo::CreateShm(int w, int h) {
    FreeShm();
    if (!XShmQueryExtension(dpy_))
        return;
    const int screen = DefaultScreen(dpy_);
    // The object is moved into shm_ only when each step has succeeded. After an early return shm_
    // is empty and GrabRect uses XGetImage.
    auto shm = std::make_unique<Shm>();
    shm->image =
        XShmCreateImage(dpy_, DefaultVisual(dpy_, screen), static_cast<unsigned>(DefaultDepth(dpy_, screen)),
                        ZPixmap, nullptr, &shm->info, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (!shm->image)
        return;
    // The image is created first because Xlib decides bytes_per_line, which can include padding
    // and determines the size of the segment.
    const int id = shmget(IPC_PRIVATE, static_cast<size_t>(shm->image->bytes_per_line) * h, IPC_CREAT | 0600);
    if (id < 0) {
        XDestroyImage(shm->image);
        return;
    }
    shm->info.shmid = id;
    shm->info.shmaddr = shm->image->data = static_cast<char*>(shmat(id, nullptr, 0));
    shm->info.readOnly = False;
    // Marked for removal at once: the segment goes away with the last detach, even after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (shm->info.shmaddr == reinterpret_cast<char*>(-1)) {
        shm->image->data = nullptr;
        XDestroyImage(shm->image);
        return;
    }
    // A refusal by the server comes later as an X error, which the guard swallows. It then shows
    // when XShmGetImage fails in CatchScreenDIB, which drops the shared image.
    XErrorGuard guard(dpy_);
    if (!XShmAttach(dpy_, &shm->info)) {
        shmdt(shm->info.shmaddr);
        shm->image->data = nullptr;
        XDestroyImage(shm->image);
        return;
    }
    shm_ = std::move(shm);
}

// Takes x and y in root coordinates. In shared mode nothing is fetched here: the image must
// already hold the current frame, and since it starts at the monitor's corner, the corner is
// subtracted.
bool CScreenInfo::GrabRect(int x, int y, int w, int h, uint8_t* dst, int dstStride) {
    if (shm_) {
        CopyFromXImage(shm_->image, x - cur_.rect.x(), y - cur_.rect.y(), w, h, dst, dstStride);
        return true;
    }
    XImage* img = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!img)
        return false;
    CopyFromXImage(img, 0, 0, w, h, dst, dstStride);
    XDestroyImage(img);
    return true;
}

// Returns 0 on success, 10 without a monitor or display, 12 when memory runs out, 13 for an empty
// monitor and 14 when a grab fails. An empty capture rectangle also gives 0, with the buffer left
// as it was.
int CScreenInfo::CatchScreenDIB() {
    if (!haveMonitor_ || !dpy_)
        return 10;
    const int w = cur_.rect.width(), h = cur_.rect.height();
    if (w < 1 || h < 1)
        return 13;
    // The buffer and the shared image are made only when the size changes. If the allocation
    // fails, the stored size stays 0, so the next call tries again.
    if (w != dibW_ || h != dibH_) {
        FreeDIB();
        try {
            dib_.assign(static_cast<size_t>(w) * h * 4, 0);
        } catch (const std::bad_alloc&) {
            return 12;
        }
        dibW_ = w;
        dibH_ = h;
        CreateShm(w, h);
    }
    // Windows can close between being listed and being queried, so the guard covers the region
    // building and the grabs.
    XErrorGuard guard(dpy_);
    area_.BuildRegion(dpy_, w, h, cur_.rect.topLeft());
    const VRect& cr = area_.GetCaptureRect();
    if (cr.Width() <= 0 || cr.Height() <= 0)
        return 0;
    // After a failure this frame and the following ones use XGetImage, until a new size or
    // SetCurMonitor leads to another CreateShm.
    if (shm_ &&
        !XShmGetImage(dpy_, DefaultRootWindow(dpy_), shm_->image, cur_.rect.x(), cur_.rect.y(), AllPlanes))
        FreeShm();
    const QRegion* clip = area_.GetClipRegion();
    if (!clip)
        return GrabRect(cur_.rect.x() + cr.left, cur_.rect.y() + cr.top, cr.Width(), cr.Height(),
                        dib_.data() + (static_cast<size_t>(cr.top) * w + cr.left) * 4, w * 4)
                   ? 0
                   : 14;
    VImage whole;
    whole.SetGeometry(0, 0, w, h, 32);
    whole.pixels.Attach(dib_.data(), static_cast<uint32_t>(dib_.size()), static_cast<uint32_t>(dib_.size()),
                        false);
    // The background goes in first and the visible parts over it, so what is hidden or not shared
    // shows the plain colour and no pixels from an earlier frame.
    whole.FillImage(area_.BackgroundPixel());
    // Each part lands at its own place in the full-size buffer: at a width of 1920, the part at
    // (10, 2) starts at byte (2 * 1920 + 10) * 4 = 15400.
    for (const QRect& r : *clip) {
        if (!GrabRect(cur_.rect.x() + r.x(), cur_.rect.y() + r.y(), r.width(), r.height(),
                      dib_.data() + (static_cast<size_t>(r.y()) * w + r.x()) * 4, w * 4))
            return 14;
    }
    return 0;
}

// Copies an area to packed rows, so 100 x 50 needs 20000 bytes. The rectangle is relative to the
// monitor and must lie within the captured buffer. An empty one succeeds without a copy; too
// little room gives false.
bool CScreenInfo::CopyDIBImage(const VRect& rect, uint8_t* buffer, size_t room) const {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return true;
    if (room < static_cast<size_t>(rect.Width()) * rect.Height() * 4)
        return false;
    for (int y = rect.top; y < rect.bottom; ++y)
        std::memcpy(buffer + static_cast<size_t>(y - rect.top) * rect.Width() * 4,
                    dib_.data() + (static_cast<size_t>(y) * dibW_ + rect.left) * 4,
                    static_cast<size_t>(rect.Width()) * 4);
    return true;
}

}  // namespace carvo
