/*
 * Supplies values that stay fixed for the life of the process: screen size, hot key ids and a
 * clipboard MIME name. They are gathered on the first call to GetProcessValues and not refreshed,
 * so a later screen change does not show in them.
 */
#include "Common/ProcessValues.h"

#include <map>
#include <mutex>

#include <QGuiApplication>
#include <QScreen>

#include "Common/Constants.h"

WORD HotKeyIdOf(const std::string& name) {
    // a process-local atom table: names get numbers in the order they are first asked for
    static std::mutex mutex;
    static std::map<std::string, WORD> ids;
    std::lock_guard lock(mutex);
    auto it = ids.find(name);
    if (it != ids.end())
        return it->second;
    // Numbering starts at 1, and the lock keeps two threads from giving different names the same
    // id.
    WORD id = static_cast<WORD>(ids.size() + 1);
    ids.emplace(name, id);
    return id;
}

const stProcessValues& GetProcessValues() {
    static const stProcessValues values = [] {
        stProcessValues v;
        // Without a GUI application object the screen fields keep their initial values for good,
        // so the first call should come after it is created.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                QRect r = screen->geometry();
                v.screenWidth = r.width();
                v.screenHeight = r.height();
            }
        }
        v.screenShotHotKeyId = HotKeyIdOf(HOTKEY_SCREENSHOT_NAME);
        v.readMsgHotKeyId = HotKeyIdOf(HOTKEY_READMSG_NAME);
        v.oleImageMime = ClipboardFormatMime(CLIPBOARD_OLEIMAGE_NAME);
        return v;
    }();
    return values;
}
