// The paint manager's private state, shared by its source files.
#pragma once

#include <map>
#include <memory>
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

#include "dui/PaintManagerUI.h"

namespace DuiLib {

// The controls registered under one name, in the order registered (a look-up by name finds the
// first). A few are kept in a plain list; from more on a control leaves in constant time: its slot
// is emptied, and the list closed up once half of it is empty.
class NamedControls {
public:
    // False when the control is listed already.
    bool Add(CControlUI* control);
    // False when the control is not listed.
    bool Remove(const CControlUI* control);
    bool Empty() const { return m_order.empty(); }
    CControlUI* First() const;
    const std::vector<CControlUI*>& All() const;

private:
    void Compact() const;

    static constexpr size_t kListed = 8;                            // kept without the map up to this many
    mutable std::vector<CControlUI*> m_order;                       // null: a control that left
    mutable std::unordered_map<const CControlUI*, size_t> m_slots;  // empty: the plain list
    mutable size_t m_head = 0;                                      // no control is listed before this slot
    mutable size_t m_holes = 0;
};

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

    std::unordered_map<std::string, NamedControls> names;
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
