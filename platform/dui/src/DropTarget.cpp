/*
 * Gives windows Windows-style drag and drop on top of Qt's drag events. Windows are registered by
 * handle, with a drop target, with plain file acceptance, or with both, and one application-wide
 * event filter looks up the window under each drag event. A target sees the data through CDropData
 * and answers with an effect, which is turned back into a Qt action; without a target, dropped
 * files are sent to the window as WM_DROPFILES. A target may also edit the data before a hosted
 * widget receives it.
 */
#include "dui/DropTarget.h"

#include <map>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include "UIUtil.h"
#include "dui/Clipboard.h"
#include "WindowHost.h"
#include "WindowRegistry.h"

// What an HDROP points to. It lives on the filter's stack while WM_DROPFILES is being handled, so
// a handler must copy what it needs and not keep the handle.
struct HDROP__ {
    std::vector<std::string> files;
    POINT pt{};
};

namespace DuiLib {

using namespace detail;

// The mime data is borrowed from the drag event, so this object must not be used after the event
// has been handled.
CDropData::CDropData(const QMimeData* mime) : m_pOriginal(mime) {}
CDropData::~CDropData() = default;

// Once an edit has been made, all readers see the edited copy.
const QMimeData* CDropData::GetMimeData() const { return m_pChanged ? m_pChanged.get() : m_pOriginal; }

std::vector<std::string> CDropData::GetFormats() const {
    std::vector<std::string> out;
    if (const QMimeData* m = GetMimeData())
        for (const QString& f : m->formats())
            out.push_back(f.toStdString());
    return out;
}

bool CDropData::HasText() const { return GetMimeData() && GetMimeData()->hasText(); }
std::string CDropData::GetText() const {
    return HasText() ? GetMimeData()->text().toStdString() : std::string();
}
bool CDropData::HasImage() const { return GetMimeData() && GetMimeData()->hasImage(); }
QImage CDropData::GetImage() const {
    return HasImage() ? qvariant_cast<QImage>(GetMimeData()->imageData()) : QImage();
}

bool CDropData::HasFiles() const { return !GetFiles().empty(); }

std::vector<std::string> CDropData::GetFiles() const {
    return GetMimeData() ? GetMimeFiles(GetMimeData()) : std::vector<std::string>();
}

// Registers the name as a clipboard format and returns its mime type, so even a query through
// HasPrivate registers the name. Callers treat an empty result as no usable format.
std::string CDropData::PrivateMimeType(const std::string& name) {
    return ClipboardFormatMime(RegisterClipboardFormat(name)).toStdString();
}

bool CDropData::HasPrivate(const std::string& name) const {
    const std::string type = PrivateMimeType(name);
    return !type.empty() && GetMimeData() && GetMimeData()->hasFormat(ToQ(type));
}

QByteArray CDropData::GetPrivate(const std::string& name) const {
    return HasPrivate(name) ? GetMimeData()->data(ToQ(PrivateMimeType(name))) : QByteArray();
}

// Copies the data on the first edit and returns the same copy afterwards; the source's own data is
// left as it was. Calling it is enough to make IsChanged true, even if nothing is then set.
QMimeData* CDropData::Edit() {
    if (!m_pChanged) {
        m_pChanged = std::make_unique<QMimeData>();
        if (m_pOriginal)
            for (const QString& f : m_pOriginal->formats())
                m_pChanged->setData(f, m_pOriginal->data(f));
        // An image may be held as a QImage object rather than as bytes, so copying the formats
        // alone could lose it.
        if (m_pOriginal && m_pOriginal->hasImage())
            m_pChanged->setImageData(m_pOriginal->imageData());
    }
    return m_pChanged.get();
}

void CDropData::SetText(const std::string& text) { Edit()->setText(ToQ(text)); }
void CDropData::SetImage(const QImage& image) { Edit()->setImageData(image); }
void CDropData::SetPrivate(const std::string& name, const QByteArray& data) {
    const std::string type = PrivateMimeType(name);
    if (!type.empty())
        Edit()->setData(ToQ(type), data);
}

void CDropData::SetFiles(const std::vector<std::string>& paths) { SetMimeFiles(Edit(), paths); }

bool CDropData::IsChanged() const { return m_pChanged != nullptr; }

namespace {

// What a window has asked for. A target takes precedence over acceptFiles, and an entry stays in
// the registry as long as one of the two is in use.
struct Registration {
    std::shared_ptr<IDropTargetUI> target;
    bool acceptFiles = false;
};

std::map<HWND, Registration>& Registry() {
    static std::map<HWND, Registration> registry;
    return registry;
}

// Sees the drag events of every widget and hands those of registered windows to their hooks.
class DropFilter : public QObject {
public:
    explicit DropFilter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    // Returning true ends the event here; returning false lets the widget handle it as usual.
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::DragLeave && t != QEvent::Drop)
            return false;
        // While a changed drop is being sent on, it must pass straight through, or the target
        // would be asked about the same drop a second time.
        if (forwarding_ || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* host = dynamic_cast<WindowHost*>(widget->window());
        if (!host || !host->Owner())
            return false;
        auto it = Registry().find(host->Owner()->GetHWND());
        if (it == Registry().end())
            return false;
        // A copy: a hook may revoke the registration.
        Registration reg = it->second;
        // Handled before the cast below, because a leave event is not a QDropEvent and carries
        // neither position nor data.
        if (t == QEvent::DragLeave) {
            if (reg.target)
                reg.target->DragLeave();
            return false;
        }
        auto* de = static_cast<QDropEvent*>(e);
        // Keeps the actions offered by the source that have a DROPEFFECT counterpart. The cast
        // relies on both sets using the same bits.
        const DWORD allowed =
            DWORD(de->possibleActions()) & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
        // The position is relative to the widget that got the event. It is moved to the host and
        // divided by its scale: host pixel (300, 150) at scale 1.5 becomes (200, 100).
        QPointF local = widget->mapTo(host, de->posF().toPoint());
        const double s = host->Scale();
        const POINT pt{LONG(local.x() / s), LONG(local.y() / s)};
        const bool onHost = widget == host;
        if (reg.target)
            return t == QEvent::Drop ? TargetDrop(reg.target, de, widget, onHost, pt, allowed)
                                     : TargetDrag(reg.target, static_cast<QDragMoveEvent*>(de), onHost, pt,
                                                  allowed, t == QEvent::DragEnter);
        // Files only, and only where no hosted widget takes the drop.
        if (!onHost)
            return false;
        std::vector<std::string> files = GetMimeFiles(de->mimeData());
        // The event is refused but also consumed, so the host's own handlers do not see it.
        if (files.empty() || !(allowed & DROPEFFECT_COPY)) {
            de->setDropAction(Qt::IgnoreAction);
            de->ignore();
            return true;
        }
        if (t == QEvent::Drop) {
            // The message is sent, not posted, so the local drop outlives its handling.
            HDROP__ drop{std::move(files), pt};
            ::SendMessage(host->Owner()->GetHWND(), WM_DROPFILES, WPARAM(&drop), 0);
        }
        de->setDropAction(Qt::CopyAction);
        de->accept();
        return true;
    }

private:
    static bool TargetDrag(const std::shared_ptr<IDropTargetUI>& target, QDragMoveEvent* de, bool onHost,
                           POINT pt, DWORD allowed, bool enter) {
        CDropData data(de->mimeData());
        // An effect the source does not allow is masked out: a target that answers move when only
        // copy is offered ends up with 0, which refuses the drag.
        DWORD effect =
            (enter ? target->DragEnter(data, pt, allowed) : target->DragOver(data, pt, allowed)) & allowed;
        if (!effect) {
            de->setDropAction(Qt::IgnoreAction);
            de->ignore();
            return true;
        }
        if (!onHost)
            return false;  // the hosted widget under the cursor answers as usual
        de->setDropAction(DropActionOf(effect, Qt::CopyAction));
        de->accept();
        return true;
    }

    // Asks the target first. No effect refuses the drop for everyone; on the host itself the
    // target's effect is final; over a hosted widget the widget still gets the drop, with the
    // edited data if the target changed it.
    bool TargetDrop(const std::shared_ptr<IDropTargetUI>& target, QDropEvent* de, QWidget* widget,
                    bool onHost, POINT pt, DWORD allowed) {
        CDropData data(de->mimeData());
        DWORD effect = target->Drop(data, pt, allowed) & allowed;
        if (!effect) {
            de->setDropAction(Qt::IgnoreAction);
            de->ignore();
            return true;
        }
        if (onHost) {
            de->setDropAction(DropActionOf(effect, Qt::CopyAction));
            de->accept();
            return true;
        }
        if (!data.IsChanged())
            return false;
        // The event's mime data cannot be replaced, so a second event carries the edited copy.
        // Delivery is synchronous, which keeps data alive for as long as the widget reads it.
        QDropEvent changed(de->posF(), de->possibleActions(), data.GetMimeData(), de->mouseButtons(),
                           de->keyboardModifiers());
        changed.setDropAction(de->dropAction());
        forwarding_ = true;
        QCoreApplication::sendEvent(widget, &changed);
        forwarding_ = false;
        // The widget answered on the second event, so its answer is copied to the original, from
        // which the drag source gets the result.
        de->setDropAction(changed.dropAction());
        de->setAccepted(changed.isAccepted());
        return true;
    }

    bool forwarding_ = false;
};

// The application owns the filter. QPointer turns null when it is destroyed, so a later
// application object gets a new filter; without an application nothing is installed.
void EnsureFilter() {
    static QPointer<DropFilter> filter;
    if (!filter && qApp)
        filter = new DropFilter(qApp);
}

// Must follow each change in whether a window has an entry, because Qt sends drag events only to
// widgets that accept drops.
void UpdateHost(HWND hwnd) {
    if (QWidget* w = WidgetFromHandle(hwnd))
        w->setAcceptDrops(Registry().count(hwnd) != 0);
}

}  // namespace

// Removes the whole entry, target and file acceptance alike, without touching the widget.
void ForgetDropTarget(HWND hwnd) { Registry().erase(hwnd); }

}  // namespace DuiLib

using namespace DuiLib;

// Fails for a null target, an unknown window or a window that already has a target. A window that
// only accepts files can still add one, and keeps its acceptFiles flag.
BOOL RegisterDragDrop(HWND hwnd, std::shared_ptr<IDropTargetUI> target) {
    if (!target || !WidgetFromHandle(hwnd))
        return FALSE;
    Registration& reg = Registry()[hwnd];
    if (reg.target)
        return FALSE;
    reg.target = std::move(target);
    EnsureFilter();
    UpdateHost(hwnd);
    return TRUE;
}

BOOL RevokeDragDrop(HWND hwnd) {
    auto it = Registry().find(hwnd);
    if (it == Registry().end() || !it->second.target)
        return FALSE;
    // Released after the registry no longer names it.
    std::shared_ptr<IDropTargetUI> gone = std::move(it->second.target);
    // If the window also accepts files, the entry stays and drops go back to WM_DROPFILES.
    if (!it->second.acceptFiles)
        Registry().erase(it);
    UpdateHost(hwnd);
    return TRUE;
}

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (!WidgetFromHandle(hwnd))
        return;
    if (accept) {
        Registry()[hwnd].acceptFiles = true;
        EnsureFilter();
    } else {
        auto it = Registry().find(hwnd);
        if (it != Registry().end()) {
            it->second.acceptFiles = false;
            // Turning files off must leave a registered target in place, so the entry goes only
            // when it has none.
            if (!it->second.target)
                Registry().erase(it);
        }
    }
    UpdateHost(hwnd);
}

// Index 0xFFFFFFFF asks for the number of files. Otherwise the result is the path's length in
// bytes, 5 for "a.txt", and path may be null to get the length alone. An index out of range gives
// 0 and leaves path untouched.
UINT DragQueryFile(HDROP drop, UINT index, std::string* path) {
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFFu)
        return UINT(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    if (path)
        *path = drop->files[index];
    return UINT(drop->files[index].size());
}

// The point is in the host's unscaled coordinates, as computed by the filter.
BOOL DragQueryPoint(HDROP drop, POINT* pt) {
    if (!drop || !pt)
        return FALSE;
    *pt = drop->pt;
    return TRUE;
}

// Has nothing to free, since the drop data belongs to the filter that sent the message.
void DragFinish(HDROP) {}
