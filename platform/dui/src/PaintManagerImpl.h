// The paint manager's private state, shared by its source files.
#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "NamedControls.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

struct CPaintManagerUI::Impl {
    HWND hwnd = nullptr;
    QPointer<QWidget> host;
    QImage measureImage{1, 1, QImage::Format_ARGB32_Premultiplied};
    std::unique_ptr<QPainter> measurePainter;
    QObject poster;  // queued work of this manager dies with it
    QTimer hoverTimer;

    CControlUI* root = nullptr;
    CControlUI* focus = nullptr;
    CControlUI* hover = nullptr;
    CControlUI* click = nullptr;
    bool firstLayout = true;
    bool updateNeeded = true;
    bool captured = false;
    bool layingOut = false;
    bool tooltipShown = false;
    // The manager is being destroyed: its controls are no longer found, and what is deleted is not
    // forgotten one by one.
    bool tearingDown = false;
    POINT lastMouse;

    SIZE initSize;
    SIZE clientSize;  // without a window
    SIZE minInfo;
    SIZE maxInfo;
    SIZE roundCorner;
    RECT sizeBox;
    RECT caption;
    int dpi = 0;  // 0: from the screen
    std::string skinFolder;

    // The names' entries together in a pool of their own rather than among the rows' other
    // memory: a list of 20,000 named rows looks them up and adds to them without a cache miss each.
    std::pmr::unsynchronized_pool_resource namesPool;
    std::pmr::unordered_map<std::string, NamedControls> names{&namesPool};
    std::map<std::string, std::vector<CControlUI*>> optionGroups;
    std::map<std::string, std::string> defaultAttrs;
    TFontInfo defaultFont;
    std::map<int, TFontInfo> fonts;
    std::map<std::string, TImageInfo> images;

    struct Timer {
        CControlUI* control;
        UINT local;
        UINT_PTR win;
    };
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x10000000;

    std::vector<INotifyUI*> notifiers;
    std::vector<IMessageFilterUI*> preFilters;
    std::vector<IMessageFilterUI*> filters;
    std::vector<TNotifyUI> asyncNotify;
    bool asyncPosted = false;
    std::vector<CControlUI*> delayedCleanup;
    bool cleanupPosted = false;
    // Notifications being handled: a handler may run a nested event loop (a modal dialog), and the
    // controls it was handed must outlive it, so the delayed cleanup waits for the outermost one.
    int notifying = 0;

    void PostCleanup();
    // Hands msg to every notifier still listed when its turn comes.
    void NotifyAll(TNotifyUI& msg);
};

TFontInfo MakeFontInfo(const std::string& name, int size, bool bold, bool underline, bool italic);

}  // namespace DuiLib
