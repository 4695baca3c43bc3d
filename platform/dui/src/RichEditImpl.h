// The private part of CRichEditUI, shared by its source files.
#pragma once

#include <climits>
#include <map>
#include <utility>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/RichEditUI.h"
#include "dui/RtfReader.h"

namespace DuiLib {

using namespace detail;

class RichEditSite;
class RichEditOleItf;

namespace richedit {
// Marks links found by detection, so later edits can take them away again. An object's
// character ends a link.
constexpr int kAutoLinkProperty = QTextFormat::UserProperty + 1;

inline const QRegularExpression& UrlPattern() {
    static const QRegularExpression re(
        R"((?:https?://|ftp://|www\.)[^\s<>"'\x{FFFC}]+[^\s<>"'.,;:!?)\]\x{FFFC}])",
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The format type and key property of an embedded object's character.
constexpr int kObjectType = QTextFormat::UserObject + 7;
constexpr int kObjectKey = QTextFormat::UserProperty + 2;

// A format for text next to an object: the object's text format without the object.
inline QTextCharFormat TextFormatOf(QTextCharFormat f) {
    if (f.objectType() == kObjectType) {
        f.setObjectType(QTextFormat::NoObject);
        f.clearProperty(kObjectKey);
        f.clearProperty(QTextFormat::TextVerticalAlignment);
    }
    return f;
}
}  // namespace richedit

using namespace richedit;

// The text view with the owner's clipboard and drop hooks (RichEditClipboard.cpp).
class RichTextEdit : public QTextEdit {
public:
    CRichEditUI::Impl* impl = nullptr;
    int pendingReco = -1;  // RECO_COPY / RECO_CUT / RECO_PASTE while one of them runs
    bool dropping = false;

    // Runs op with reco as the reason the callback is given.
    template <class F>
    void WithReco(int reco, F op) {
        pendingReco = reco;
        op();
        pendingReco = -1;
    }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool EffectAllowed(QDropEvent* e);
};

struct CRichEditUI::Impl : QObject {
    CRichEditUI* owner;
    // The content, with or without a view. The view (a QTextEdit over the document) is made when
    // the control is first shown or when something needs it: a list of thousands of rich edits
    // makes a view for the few it shows. The document itself is made when first needed (Doc());
    // until then, while nobody can tell (CanDefer), text set or appended waits in `deferred` and a
    // height is measured on a document shared by all (DeferredHeight).
    QTextDocument* doc = nullptr;
    QFont font;  // the document's default font, also before there is a document

    // A text edit applied to a document without a view.
    struct Edit {
        enum class Kind { Plain, Ex, Append } kind = Kind::Plain;
        QString text;        // Plain, Append; Ex when it is not RTF
        TRtfDocument rtf;    // Ex
        bool isRtf = false;  // Ex
        DWORD flags = 0;     // Ex: ST_ flags; Append: 1 when it can be undone
    };
    std::vector<Edit> deferred;
    bool replaying = false;  // the deferred edits going into the document: nobody is told of them
    QPointer<QTextEdit> edit;
    QPointer<QWidget> viewport;
    // What the view would hold while there is none.
    QTextCursor cursor;  // caret and selection
    bool readOnly = false;
    bool hasTextColor = false;
    QColor textColor;
    Qt::ScrollBarPolicy scrollPolicy = Qt::ScrollBarAsNeeded;
    bool busy = false;
    unsigned revision = 0;  // see GetContentRevision

    // Embedded objects, by the key their character's format carries (RichEditOle.cpp).
    struct ObjectEntry {
        IOleObject* ole = nullptr;
        IViewObject* view = nullptr;  // null: drawn as nothing
        RichEditSite* site = nullptr;
        CLSID clsid{};
        SIZEL sizel{};  // HIMETRIC
        DWORD aspect = DVASPECT_CONTENT;
        DWORD flags = 0;
        DWORD user = 0;
        bool attached = false;  // its character is in the document
        int cpHint = -1;
    };
    std::map<int, ObjectEntry> objects;
    int nextKey = 1;
    QObject* handler = nullptr;  // draws and sizes the objects for the layouts
    IRichEditOleCallback* callback = nullptr;
    std::vector<RichEditSite*> sites;  // unbound sites handed out by GetClientSite
    RichEditOleItf* oleItf = nullptr;  // made on first request, cut off when the control ends

    // Makes the objects' handler for the document, once, with the first object.
    void InitObjects();
    void ReleaseObjects();
    // Attaches objects whose character came (back), detaches the others; frees detached ones
    // that no undo step can bring back.
    void SyncObjects();
    // The same after a change of [pos, pos + removed) into [pos, pos + added), reading only that
    // range: the objects after it move with it (their positions are kept exact), those whose
    // character was in it and is gone are detached.
    void SyncObjectsIn(int pos, int removed, int added);
    // Frees the detached objects when no undo step can bring them back.
    void FreeUnreachableObjects();
    // (position, key) of every object, in text order; [from, to) only.
    std::vector<std::pair<int, int>> ObjectsIn(int from = 0, int to = INT_MAX) const;
    int KeyAt(int pos) const;
    int PositionOf(int key);
    QSizeF SizeOf(int key) const;
    // The object's rectangle in document coordinates; empty when it is not laid out.
    QRectF DocRectOf(int pos, int key) const;
    QPoint DocToHost(QPointF p) const;
    QPointF HostToDoc(QPoint p) const;
    void OnViewChange(int key);
    void OnNewLayout(int key);
    void RegisterHandler(QTextDocument* doc);

    explicit Impl(CRichEditUI* o) : owner(o), font(QApplication::font("QTextEdit")) {}

    // The document, made now (with the edits that waited for it) if there is none.
    QTextDocument* Doc();
    // An edit may wait for the document while there is none and nothing observes the change: no
    // one is told of changes, no limit cuts text, no object sits in it.
    bool CanDefer() const {
        return !doc && objects.empty() && owner->m_nLimit == 0 &&
               (!(owner->m_dwEventMask & ENM_CHANGE) || !owner->m_pManager);
    }
    void SetDefaultFont(const QFont& f) {
        font = f;
        if (doc)
            doc->setDefaultFont(f);
        ++revision;
    }
    // The height of the deferred content laid out at width.
    double DeferredHeight(int width) const;
    // Applies e to d at c, as the control's own edits do without a view (c follows the edit).
    static void Apply(QTextDocument* d, QTextCursor& c, const Edit& e, int dpi);
    // The characters e inserts (no limit cutting them).
    static long InsertedLength(const Edit& e);

    // A new view over the document, with what was kept for it (the caller hosts it).
    QTextEdit* MakeView();
    // The view, made and hosted now if there is none.
    QTextEdit* View() const;
    QTextCursor Cursor() {
        Doc();
        return edit ? edit->textCursor() : cursor;
    }
    void SetCursor(const QTextCursor& c) {
        if (edit)
            edit->setTextCursor(c);
        else
            cursor = c;
    }
    // The view's resolution, or the screen's while there is no view.
    int DpiX() const;
    int DpiY() const;
    QColor DefaultTextColor() const;

    void OnContentsChange(int pos, int removed, int added) {
        if (busy)
            return;
        busy = true;
        // Keeps the limit by cutting the end of what was just added.
        if (owner->m_nLimit > 0 && added > 0) {
            int over = (doc->characterCount() - 1) - int(owner->m_nLimit);
            if (over > 0) {
                QTextCursor c(doc);
                int end = pos + added;
                c.setPosition(std::max(pos, end - over));
                c.setPosition(end, QTextCursor::KeepAnchor);
                c.joinPreviousEditBlock();
                c.removeSelectedText();
                c.endEditBlock();
                added = std::max(0, added - over);
            }
        }
        if (owner->m_bAutoUrl)
            DetectUrls(pos, pos + added);
        busy = false;
        if (!objects.empty())
            SyncObjectsIn(pos, removed, added);
        if (!replaying && (removed != added || added > 0))
            if ((owner->m_dwEventMask & ENM_CHANGE) && owner->m_pManager)
                owner->m_pManager->SendNotify(owner, DUI_MSGTYPE_TEXTCHANGED);
    }

    // Re-detects links in the blocks between from and to.
    void DetectUrls(int from, int to) {
        QTextBlock first = doc->findBlock(from);
        QTextBlock last = doc->findBlock(std::max(from, to));
        if (!last.isValid())
            last = doc->lastBlock();
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            DetectInBlock(b);
            if (b == last)
                break;
        }
    }

    void DetectInBlock(const QTextBlock& block) {
        // Takes earlier detected links away, then marks what matches now.
        std::vector<std::pair<int, int>> stale;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            if (frag.charFormat().boolProperty(kAutoLinkProperty))
                stale.emplace_back(frag.position(), frag.position() + frag.length());
        }
        for (auto [a, b] : stale) {
            QTextCursor c(doc);
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            QTextCharFormat f = c.charFormat();
            f.setAnchor(false);
            f.clearProperty(QTextFormat::AnchorHref);
            f.clearProperty(kAutoLinkProperty);
            f.setFontUnderline(false);
            f.clearForeground();
            c.joinPreviousEditBlock();
            c.setCharFormat(f);
            c.endEditBlock();
        }
        const QString text = block.text();
        auto matches = UrlPattern().globalMatch(text);
        while (matches.hasNext()) {
            auto m = matches.next();
            QTextCursor c(doc);
            c.setPosition(block.position() + int(m.capturedStart()));
            c.setPosition(block.position() + int(m.capturedEnd()), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setAnchor(true);
            f.setAnchorHref(m.captured());
            f.setFontUnderline(true);
            f.setForeground(QColor(0, 0, 255));
            f.setProperty(kAutoLinkProperty, true);
            c.joinPreviousEditBlock();
            c.mergeCharFormat(f);
            c.endEditBlock();
        }
    }

    // The range of the link at pos, or false.
    bool LinkRange(int pos, int& start, int& end) const {
        QTextBlock block = doc->findBlock(pos);
        QString href;
        start = end = -1;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            QTextCharFormat f = frag.charFormat();
            bool inside = pos >= frag.position() && pos < frag.position() + frag.length();
            if (inside && f.isAnchor())
                href = f.anchorHref();
        }
        if (href.isEmpty())
            return false;
        // Adjacent fragments with the same target make one link.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            QTextCharFormat f = frag.charFormat();
            int a = frag.position(), b = frag.position() + frag.length();
            if (f.isAnchor() && f.anchorHref() == href) {
                if (start < 0 || a == end) {
                    if (start < 0)
                        start = a;
                    end = b;
                } else if (pos >= a) {
                    start = a;
                    end = b;
                }
            }
            if (end >= 0 && pos < end && a >= end)
                break;
        }
        return start >= 0 && pos >= start && pos < end;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport && event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && (owner->m_dwEventMask & ENM_LINK) && owner->m_pManager &&
                !edit->anchorAt(me->pos()).isEmpty() && !edit->textCursor().hasSelection()) {
                int pos = edit->cursorForPosition(me->pos()).position();
                int start, end;
                // The hit position may sit just after the last link character.
                if (LinkRange(pos, start, end) || LinkRange(pos - 1, start, end))
                    owner->m_pManager->SendNotify(owner, DUI_MSGTYPE_LINK, WPARAM(start), LPARAM(end));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace DuiLib
