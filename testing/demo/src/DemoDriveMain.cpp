// veltis-demo-drive: reads and drives the windows of a client that scripts/run.sh started with a
// driver name (VT_DRIVER_SOCKET), for scripts/demo-chat.sh's checks. One command a call:
//   veltis-demo-drive NAME windows
//   veltis-demo-drive NAME text WINDOW CONTROL           its text
//   veltis-demo-drive NAME state WINDOW CONTROL          "visible enabled selected value left top right
//   bottom" veltis-demo-drive NAME names WINDOW CONTAINER        the names inside, one a line
//   veltis-demo-drive NAME click WINDOW CONTROL
//   veltis-demo-drive NAME wait-control WINDOW CONTROL SECONDS
//   veltis-demo-drive NAME wait-shown WINDOW CONTROL SECONDS     until it shows
//   veltis-demo-drive NAME wait-hidden WINDOW CONTROL SECONDS    until it is hidden or gone
//   veltis-demo-drive NAME wait-text WINDOW CONTROL TEXT SECONDS
//   veltis-demo-drive NAME find WINDOW CONTAINER CHILD TEXT SECONDS   the name of the control in the
//                                                     container whose CHILD reads TEXT
//   veltis-demo-drive NAME grab WINDOW FILE [CONTROL]     the window (or the control's part and a
//                                                         little around it) as PNG
//   veltis-demo-drive NAME ink WINDOW CONTROL MIN         painted pixels of the control off its ground
//   veltis-demo-drive NAME red WINDOW CONTROL MIN         red pixels of the control (a badge)
// A window is its class name or caption, a control its name or "row/child". Exits 0 when the
// command did it (ink and red: when at least MIN pixels, the count printed), 1 with the reason on
// standard error, 2 on a bad command line.
#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/RemoteDriver.h"
#include "testing/Wait.h"

namespace {

using namespace std::chrono_literals;
using vt::test::RemoteDriver;

int Fail(RemoteDriver& driver, const std::string& what) {
    std::fprintf(stderr, "veltis-demo-drive: %s: %s\n", what.c_str(), driver.LastError().c_str());
    return 1;
}

// The control's part of a grab of its window (with margin pixels around it, inside the window), or
// a null picture.
QImage ControlPicture(RemoteDriver& driver, const std::string& window, const std::string& control,
                      int margin = 0) {
    std::optional<vt::test::DriverControlState> state = driver.State(window, control);
    const std::string png = driver.Grab(window);
    QImage all;
    if (!state || !state->visible ||
        !all.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
        return {};
    const vt::test::DriverRect& r = state->rect;
    const QRect part = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)
                           .adjusted(-margin, -margin, margin, margin)
                           .intersected(all.rect());
    return all.copy(part).convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ clearly from the picture's most common colour (its ground): text, pictures.
long Ink(const QImage& picture) {
    std::map<QRgb, long> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = 0;
    long most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most)
            most = n, ground = rgb;
    long ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            ink += std::abs(qRed(p) - qRed(ground)) + std::abs(qGreen(p) - qGreen(ground)) +
                       std::abs(qBlue(p) - qBlue(ground)) >
                   120;
        }
    return ink;
}

long Red(const QImage& picture) {
    long red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c(picture.pixel(x, y));
            red += c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    return red;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: veltis-demo-drive NAME COMMAND [ARGS...] (see the source's head)\n");
        return 2;
    }
    RemoteDriver driver(a[0]);
    if (!driver.Connect(10s))
        return Fail(driver, "no client answers as " + a[0]);
    const std::string& command = a[1];
    auto args = [&](size_t n) { return a.size() == n + 2; };
    if (command == "windows" && args(0)) {
        for (const vt::test::DriverWindow& w : driver.Windows())
            std::printf("%s %s %s\n", w.handle.c_str(), w.className.c_str(), w.caption.c_str());
        return 0;
    }
    if (command == "text" && args(2)) {
        std::optional<std::string> text = driver.Text(a[2], a[3]);
        if (!text)
            return Fail(driver, "no text of " + a[3]);
        std::printf("%s\n", text->c_str());
        return 0;
    }
    if (command == "state" && args(2)) {
        std::optional<vt::test::DriverControlState> s = driver.State(a[2], a[3]);
        if (!s)
            return Fail(driver, "no state of " + a[3]);
        std::printf("%d %d %d %d %d %d %d %d\n", s->visible, s->enabled, s->selected, s->value, s->rect.left,
                    s->rect.top, s->rect.right, s->rect.bottom);
        return 0;
    }
    if (command == "names" && args(2)) {
        for (const std::string& name : driver.Names(a[2], a[3]))
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (command == "click" && args(2))
        return driver.Click(a[2], a[3]) ? 0 : Fail(driver, "no click on " + a[3]);
    if (command == "wait-control" && args(3))
        return driver.WaitControl(a[2], a[3], std::chrono::seconds(std::atoi(a[4].c_str())))
                   ? 0
                   : Fail(driver, "no " + a[3]);
    if ((command == "wait-shown" || command == "wait-hidden") && args(3)) {
        const bool shown = command == "wait-shown";
        const bool met = vt::test::WaitUntil(
            [&] {
                std::optional<vt::test::DriverControlState> s = driver.State(a[2], a[3]);
                return (s && s->visible) == shown;
            },
            std::chrono::seconds(std::atoi(a[4].c_str())));
        return met ? 0 : Fail(driver, a[3] + (shown ? " never showed" : " stayed shown"));
    }
    if (command == "wait-text" && args(4))
        return driver.WaitText(
                   a[2], a[3], [&](const std::string& t) { return t == a[4]; },
                   std::chrono::seconds(std::atoi(a[5].c_str())))
                   ? 0
                   : Fail(driver, a[3] + " never read " + a[4]);
    if (command == "find" && args(5)) {
        std::string found;
        const bool met = vt::test::WaitUntil(
            [&] {
                for (const std::string& name : driver.Names(a[2], a[3])) {
                    std::optional<std::string> text = driver.Text(a[2], name + "/" + a[4]);
                    if (text && *text == a[5]) {
                        found = name;
                        return true;
                    }
                }
                return false;
            },
            std::chrono::seconds(std::atoi(a[6].c_str())));
        if (!met)
            return Fail(driver, "nothing in " + a[3] + " with " + a[4] + " " + a[5]);
        std::printf("%s\n", found.c_str());
        return 0;
    }
    if (command == "grab" && args(2))
        return driver.SaveGrab(a[2], a[3]) ? 0 : Fail(driver, "no grab of " + a[2]);
    if (command == "grab" && args(3)) {
        const QImage picture = ControlPicture(driver, a[2], a[4], 8);
        return !picture.isNull() && picture.save(QString::fromStdString(a[3]), "PNG")
                   ? 0
                   : Fail(driver, "no grab of " + a[4]);
    }
    if ((command == "ink" || command == "red") && args(3)) {
        const QImage picture = ControlPicture(driver, a[2], a[3]);
        if (picture.isNull())
            return Fail(driver, a[3] + " is not shown");
        const long count = command == "ink" ? Ink(picture) : Red(picture);
        std::printf("%ld\n", count);
        return count >= std::atol(a[4].c_str()) ? 0 : 1;
    }
    std::fprintf(stderr, "veltis-demo-drive: unknown command or arguments: %s\n", command.c_str());
    return 2;
}
