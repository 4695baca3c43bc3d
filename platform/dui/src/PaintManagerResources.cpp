// Fonts, images and the process-wide settings of the toolkit.
#include "PaintManagerImpl.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QThread>

#include "UIUtil.h"
#include "dui/Render.h"
#include "win/Folders.h"

namespace DuiLib {

using namespace detail;

namespace {

HINSTANCE g_instance = nullptr;
// A static inside a function is built at first use, so code running during static initialization
// can call this too.
std::string& ResourcePath() {
    static std::string path;
    return path;
}

struct RenderHooks {
    std::vector<IRenderEngine*> engines;
    QTimer* timer = nullptr;
    bool running = false;
};
RenderHooks& Hooks() {
    static RenderHooks hooks;
    return hooks;
}

}  // namespace

// A size of 0 or less becomes 12. Sizes are in pixels, and the height and average width are
// measured once here, so a changed font needs a new info rather than an edited field.
TFontInfo MakeFontInfo(const std::string& name, int size, bool bold, bool underline, bool italic) {
    TFontInfo info;
    info.sFontName = name;
    info.iSize = size > 0 ? size : 12;
    info.bBold = bold;
    info.bUnderline = underline;
    info.bItalic = italic;
    info.font = QFont(ToQ(name));
    info.font.setPixelSize(info.iSize);
    info.font.setBold(bold);
    info.font.setUnderline(underline);
    info.font.setItalic(italic);
    QFontMetrics fm(info.font);
    info.tmHeight = fm.height();
    info.tmAveCharWidth = fm.averageCharWidth();
    return info;
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo() { return &d->defaultFont; }

void CPaintManagerUI::SetDefaultFont(const std::string& name, int size, bool bold, bool underline,
                                     bool italic) {
    d->defaultFont = MakeFontInfo(name.empty() ? FromQ(QApplication::font().family()) : name, size, bold,
                                  underline, italic);
    // The measuring painter has to follow the default font; it must exist before this is called.
    d->measurePainter->setFont(d->defaultFont.font);
}

void CPaintManagerUI::AddFont(int id, const std::string& name, int size, bool bold, bool underline,
                              bool italic) {
    // An empty name is filled in from the default font now, so a later SetDefaultFont does not
    // reach fonts already added. An id in use is replaced.
    d->fonts[id] =
        MakeFontInfo(name.empty() ? d->defaultFont.sFontName : name, size, bold, underline, italic);
}

QFont CPaintManagerUI::GetFont(int id) { return GetFontInfo(id)->font; }

// An unknown id yields the default font, so the result is not null. The pointer lasts until that
// font is removed.
TFontInfo* CPaintManagerUI::GetFontInfo(int id) {
    auto it = d->fonts.find(id);
    return it == d->fonts.end() ? &d->defaultFont : &it->second;
}

bool CPaintManagerUI::RemoveFont(int id) { return d->fonts.erase(id) > 0; }
void CPaintManagerUI::RemoveAllFonts() { d->fonts.clear(); }

SIZE CPaintManagerUI::GetTextSize(const std::string& text, int font, UINT style, int width) {
    // Without a width the text gets 100000 to run in, in effect no limit. DT_CALCRECT asks for the
    // measured rectangle, so no painter is needed.
    RECT rc{0, 0, width > 0 ? width : 100000, 0};
    CRenderEngine::DrawText(nullptr, this, rc, text, 0, font, style | DT_CALCRECT);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// An absolute path is taken as it is or not at all. Others are tried in the skin folder, the
// resource path and the program's folder, in that order, and the first existing file wins; an
// empty result means not found.
std::string CPaintManagerUI::ResolveImagePath(const std::string& bitmap) const {
    std::string name = NormalizePath(bitmap);
    if (name.empty())
        return {};
    if (name[0] == '/')
        return QFileInfo::exists(ToQ(name)) ? name : std::string();
    std::vector<std::string> bases;
    if (!d->skinFolder.empty())
        bases.push_back(d->skinFolder);
    if (!ResourcePath().empty())
        bases.push_back(ResourcePath());
    bases.push_back(GetInstancePath());
    for (const auto& base : bases) {
        // Joined without a separator, so each base has to end in a slash: "skin/" and "a.png" give
        // "skin/a.png".
        std::string full = base + name;
        if (QFileInfo::exists(ToQ(full)))
            return full;
    }
    return {};
}

namespace {
// The mask is part of the key, so one picture loaded with two masks has two entries, for example
// "a.png|0" and "a.png|255".
std::string ImageKey(const std::string& name, DWORD mask) {
    return NormalizePath(name) + "|" + std::to_string(mask);
}
}  // namespace

// Only looks among the images already held, under mask 0; GetImageEx is the one that loads on a
// miss.
const TImageInfo* CPaintManagerUI::GetImage(const std::string& bitmap) {
    auto it = d->images.find(ImageKey(bitmap, 0));
    return it == d->images.end() ? nullptr : &it->second;
}

const TImageInfo* CPaintManagerUI::GetImageEx(const std::string& bitmap, const char* type, DWORD mask) {
    auto it = d->images.find(ImageKey(bitmap, mask));
    if (it != d->images.end())
        return &it->second;
    // A failed load is not remembered, so the next call searches the disk again.
    return AddImage(bitmap, type, mask);
}

const TImageInfo* CPaintManagerUI::AddImage(const std::string& bitmap, const char* type, DWORD mask) {
    std::string path = ResolveImagePath(bitmap);
    if (path.empty())
        return nullptr;
    QImage image(ToQ(path));
    if (image.isNull())
        return nullptr;
    // Colors are compared in the format that is not premultiplied, where they still have their
    // full values; the premultiplied copy is made afterwards.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (mask != 0) {
        // The mask's top byte is ignored: 0xFFFF00FF makes pixels of color 0xFF00FF fully
        // transparent, whatever their alpha was.
        QRgb key = QRgb(mask & 0x00FFFFFF);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0x00FFFFFF) == key)
                    line[x] = 0;
        }
    }
    TImageInfo info;
    info.bAlpha = image.hasAlphaChannel();
    info.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    info.nX = info.image.width();
    info.nY = info.image.height();
    info.dwMask = mask;
    info.sResType = type ? type : "";
    // A map entry does not move when others are added, so the returned pointer holds until this
    // image is removed. Loading the same key again changes the content behind it.
    auto& slot = d->images[ImageKey(bitmap, mask)];
    slot = std::move(info);
    return &slot;
}

const TImageInfo* CPaintManagerUI::AddImage(const std::string& name, const QImage& image) {
    if (image.isNull())
        return nullptr;
    TImageInfo info;
    info.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    info.bAlpha = image.hasAlphaChannel();
    info.nX = info.image.width();
    info.nY = info.image.height();
    auto& slot = d->images[ImageKey(name, 0)];
    slot = std::move(info);
    // The name may already be on screen with other pixels, so the window is repainted.
    Invalidate();
    return &slot;
}

bool CPaintManagerUI::RemoveImage(const std::string& bitmap) {
    // The closing bar makes the prefix match the whole name under any mask: "a.png|" takes
    // "a.png|0" and "a.png|255" but not "a.png2|0".
    std::string prefix = NormalizePath(bitmap) + "|";
    bool removed = false;
    for (auto it = d->images.begin(); it != d->images.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) {
            it = d->images.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

void CPaintManagerUI::RemoveAllImages() { d->images.clear(); }

HINSTANCE CPaintManagerUI::GetInstance() { return g_instance; }

void CPaintManagerUI::SetInstance(HINSTANCE instance) {
    g_instance = instance;
    // Windows come and go (login, then main window); only the quit message ends the program.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
}

std::string CPaintManagerUI::GetInstancePath() {
    // the program's folder, read once (every skin and picture looked up may try it)
    static const std::string folder = [] {
        std::string f = GetProgramFolder();
        if (!f.empty() && f.back() != '/')
            f += '/';
        return f;
    }();
    return folder;
}

std::string CPaintManagerUI::GetCurrentPath() {
    // With the error code a failure does not throw; it gives an empty string, returned without a
    // slash.
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    if (!cwd.empty() && cwd.back() != '/')
        cwd += '/';
    return cwd;
}

std::string CPaintManagerUI::GetResourcePath() { return ResourcePath(); }

void CPaintManagerUI::SetResourcePath(const std::string& path) {
    std::string p = NormalizePath(path);
    // An empty path stays empty, which makes ResolveImagePath leave this base out, while a lone
    // slash would make it search the root.
    if (!p.empty() && p.back() != '/')
        p += '/';
    ResourcePath() = p;
}

void CPaintManagerUI::MessageLoop() {
    auto* app = QCoreApplication::instance();
    // Without an application, or on a thread other than its own, this returns at once instead of
    // running a loop.
    if (!app || QThread::currentThread() != app->thread())
        return;
    if (auto* gui = qobject_cast<QApplication*>(app))
        gui->setQuitOnLastWindowClosed(false);
    QCoreApplication::exec();
}

void CPaintManagerUI::Term() {
    auto& hooks = Hooks();
    hooks.engines.clear();
    delete hooks.timer;
    hooks.timer = nullptr;
}

void CPaintManagerUI::AddExtRenderEngine(IRenderEngine* engine) {
    auto& hooks = Hooks();
    if (!engine || std::find(hooks.engines.begin(), hooks.engines.end(), engine) != hooks.engines.end())
        return;
    hooks.engines.push_back(engine);
    // An engine added before the application exists is listed without a timer; adding another
    // engine later creates it for both.
    if (!hooks.timer && QCoreApplication::instance()) {
        hooks.timer = new QTimer;
        // Runs the engines about 50 times a second while at least one is listed.
        hooks.timer->setInterval(20);
        QObject::connect(hooks.timer, &QTimer::timeout, [] { RunExtRenderEngines(); });
    }
    if (hooks.timer && !hooks.timer->isActive())
        hooks.timer->start();
}

void CPaintManagerUI::RemoveExtRenderEngine(IRenderEngine* engine) {
    auto& hooks = Hooks();
    hooks.engines.erase(std::remove(hooks.engines.begin(), hooks.engines.end(), engine), hooks.engines.end());
    if (hooks.engines.empty() && hooks.timer)
        hooks.timer->stop();
}

void CPaintManagerUI::RunExtRenderEngines() {
    auto& hooks = Hooks();
    // An engine whose Render runs a nested event loop lets the timer fire again; the flag turns
    // that inner round away.
    if (hooks.running)
        return;
    hooks.running = true;
    std::vector<IRenderEngine*> engines = hooks.engines;
    for (IRenderEngine* e : engines)
        if (std::find(hooks.engines.begin(), hooks.engines.end(), e) != hooks.engines.end())
            e->Render();
    hooks.running = false;
}

}  // namespace DuiLib
