// Embedded objects of the rich edit: one object character per object, sized and drawn by a text
// object handler through the object's IViewObject.
#include <cmath>
#include <cstring>

#include <QPainter>
#include <QScrollBar>
#include <QTextObjectInterface>

#include "RichEditImpl.h"
#include "com/ComImpl.h"

// Keeps embedded objects in step with the characters that stand for them in the text. A key in the
// character's format leads to the entry in the objects map, which holds the references, size and
// last known position. InsertObject stores the entry and then inserts the character; the change
// notification runs SyncObjectsIn, which attaches, moves or detaches entries, while the layout
// asks ObjectHandler for size and drawing through the same key. A detached entry is kept as long
// as undo or redo history exists, because a step may bring its character back. ReleaseObjects ends
// it all and cuts off sites and interfaces that others still hold.
const IID DuiLib::IID_IRichEditOleCallback = {
    0x00020D03, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID DuiLib::IID_IRichEditOle = {
    0x00020D00, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace DuiLib {

// The container side of one object (key) or, unbound (key 0), of the rich edit as a whole. Objects
// may keep it after the rich edit is gone; then it does nothing.
class RichEditSite final : public ComObjectImpl<IOleClientSite, IAdviseSink> {
public:
    RichEditSite(CRichEditUI::Impl* impl, int key) : impl_(impl), key_(key) {}

    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        // IUnknown is given through the same base every time, as COM compares these pointers to
        // tell whether two interfaces belong to one object.
        return QueryFromTable(riid, ppv,
                              {{IID_IUnknown, static_cast<IOleClientSite*>(this)},
                               {IID_IOleClientSite, static_cast<IOleClientSite*>(this)},
                               {IID_IAdviseSink, static_cast<IAdviseSink*>(this)}});
    }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT RequestNewObjectLayout() override {
        if (impl_)
            impl_->OnNewLayout(key_);
        return S_OK;
    }
    void OnViewChange(DWORD, LONG) override {
        if (impl_)
            impl_->OnViewChange(key_);
    }
    // Has to come before the Impl goes away, because impl_ is a bare pointer and others may still
    // hold references to the site.
    void Orphan() { impl_ = nullptr; }

private:
    ~RichEditSite() override {
        // Impl::sites counts no reference, so a site that dies first must take itself off the
        // list. A site bound to an object is not on it, and nothing is erased then.
        if (impl_)
            std::erase(impl_->sites, this);
    }
    CRichEditUI::Impl* impl_;
    int key_;
};

// The rich edit's IRichEditOle: forwards to the control while it lives. Callers may hold it
// longer; the control cuts the link when it ends.
class RichEditOleItf final : public ComObjectImpl<IRichEditOle> {
public:
    explicit RichEditOleItf(CRichEditUI* owner) : owner_(owner) {}

    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        return QueryFromTable(riid, ppv,
                              {{IID_IUnknown, static_cast<IRichEditOle*>(this)},
                               {IID_IRichEditOle, static_cast<IRichEditOle*>(this)}});
    }
    HRESULT GetClientSite(IOleClientSite** site) override {
        if (!owner_) {
            // The out pointer is cleared on failure too, so the caller has no stray value to
            // release.
            if (site)
                *site = nullptr;
            return E_FAIL;
        }
        return owner_->GetClientSite(site);
    }
    LONG GetObjectCount() override { return owner_ ? owner_->GetObjectCount() : 0; }
    LONG GetLinkCount() override { return 0; }
    HRESULT GetObject(LONG iob, REOBJECT* reo, DWORD flags) override {
        if (!owner_) {
            if (reo) {
                reo->poleobj = nullptr;
                reo->polesite = nullptr;
            }
            return E_FAIL;
        }
        return owner_->GetObject(iob, reo, flags);
    }
    HRESULT InsertObject(REOBJECT* reo) override { return owner_ ? owner_->InsertObject(reo) : E_FAIL; }
    void Orphan() { owner_ = nullptr; }

private:
    ~RichEditOleItf() override = default;
    CRichEditUI* owner_;
};

namespace {

// Lets go of an object once its view no longer reports to the site.
void FreeObject(CRichEditUI::Impl::ObjectEntry& e) {
    // The view's advise link must already be cleared, as DetachRichObject and ReleaseObjects do.
    // The site is orphaned before its release because the object may hold a reference of its own.
    // The entry's pointers are dead afterwards, so the caller has to drop the entry.
    if (e.view)
        e.view->Release();
    e.ole->Close(OLECLOSE_NOSAVE);
    e.ole->Release();
    e.site->Orphan();
    e.site->Release();
}

void AttachRichObject(CRichEditUI::Impl::ObjectEntry& e) {
    // Set before calling into the object, so a sync started from within those calls does not
    // attach it a second time.
    e.attached = true;
    e.ole->SetClientSite(e.site);
    if (e.view)
        e.view->SetAdvise(e.aspect, 0, e.site);
}

void DetachRichObject(CRichEditUI::Impl::ObjectEntry& e) {
    // Undoes AttachRichObject but keeps the references, so the same object can be attached again
    // after an undo.
    e.attached = false;
    if (e.view)
        e.view->SetAdvise(e.aspect, 0, nullptr);
    e.ole->SetClientSite(nullptr);
}

// Sizes and draws the objects for a document layout. Registered without moc: qobject_cast to the
// interface goes through qt_metacast.
class ObjectHandler final : public QObject, public QTextObjectInterface {
public:
    explicit ObjectHandler(CRichEditUI::Impl* impl) : impl_(impl) {}

    // registerHandler casts the component to the interface and would reject it without this. The
    // explicit cast matters, as the interface is the second base and has a different address from
    // the QObject.
    void* qt_metacast(const char* name) override {
        if (name && std::strcmp(name, "org.qt-project.Qt.QTextObjectInterface") == 0)
            return static_cast<QTextObjectInterface*>(this);
        return QObject::qt_metacast(name);
    }
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        return impl_->SizeOf(format.property(kObjectKey).toInt());
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        // A format without a key reads as 0, which is no entry's key since keys start at 1, so
        // nothing is drawn.
        auto it = impl_->objects.find(format.property(kObjectKey).toInt());
        if (it == impl_->objects.end() || !it->second.view)
            return;
        // Whole pixels at the object's size, placed as GetObjectRect reports it.
        RECT bounds = ToRECT(QRect(QPoint(qRound(rect.x()), qRound(rect.y())),
                                   QSize(qRound(rect.width()), qRound(rect.height()))));
        // The object draws with the layout's own painter; whatever state it changes must not reach
        // the text drawn after it.
        painter->save();
        it->second.view->Draw(it->second.aspect, painter, &bounds);
        painter->restore();
    }

private:
    CRichEditUI::Impl* impl_;
};

}  // namespace

void CRichEditUI::Impl::InitObjects() {
    // the handler comes with the first object: most rich edits never hold one
    if (handler)
        return;
    handler = new ObjectHandler(this);
    // As a child of the Impl the handler is deleted with it.
    handler->setParent(this);
    RegisterHandler(Doc());
}

void CRichEditUI::Impl::RegisterHandler(QTextDocument* doc) {
    // Registration belongs to one layout, so a document with another layout needs its own. Without
    // a handler there is nothing to do yet; InitObjects registers it with the first object.
    if (handler)
        doc->documentLayout()->registerHandler(kObjectType, handler);
}

void CRichEditUI::Impl::ReleaseObjects() {
    if (oleItf) {
        // Callers may hold the interface longer; orphaned, it answers with E_FAIL or a count of 0
        // instead of reaching the control.
        oleItf->Orphan();
        oleItf->Release();
        oleItf = nullptr;
    }
    for (auto& [key, e] : objects) {
        // FreeObject relies on this; entries still attached have not been through
        // DetachRichObject.
        if (e.view)
            e.view->SetAdvise(e.aspect, 0, nullptr);
        FreeObject(e);
    }
    objects.clear();
    // Orphaned but not released, since the references belong to whoever asked for the sites. Once
    // orphaned, their destructors no longer touch the list.
    for (RichEditSite* s : sites)
        s->Orphan();
    sites.clear();
    if (callback)
        callback->Release();
    callback = nullptr;
}

std::vector<std::pair<int, int>> CRichEditUI::Impl::ObjectsIn(int from, int to) const {
    std::vector<std::pair<int, int>> out;
    if (objects.empty())
        return out;
    // Starts at the beginning of the block that holds from, so earlier positions turn up and are
    // filtered out below.
    for (QTextBlock b = doc->findBlock(std::max(0, from)); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            QTextCharFormat f = frag.charFormat();
            if (f.objectType() != kObjectType)
                continue;
            // A fragment is a run of one format and may hold ordinary characters as well, so each
            // character is checked. A fragment at 10 with "x" and an object character yields
            // position 11.
            const QString text = frag.text();
            for (int i = 0; i < text.size(); ++i) {
                int pos = frag.position() + i;
                if (text[i] == QChar::ObjectReplacementCharacter && pos >= from && pos < to)
                    out.emplace_back(pos, f.property(kObjectKey).toInt());
            }
        }
    }
    return out;
}

int CRichEditUI::Impl::KeyAt(int pos) const {
    // The empty check comes first because there may be no document before the first object.
    // characterCount includes the final paragraph separator: with three characters it is 4, and
    // positions 0 to 2 are valid.
    if (objects.empty() || pos < 0 || pos >= doc->characterCount() - 1 ||
        doc->characterAt(pos) != QChar::ObjectReplacementCharacter)
        return 0;
    QTextCursor c(doc);
    // A cursor reports the format of the character before it, hence one past pos.
    c.setPosition(pos + 1);
    QTextCharFormat f = c.charFormat();
    if (f.objectType() != kObjectType)
        return 0;
    int key = f.property(kObjectKey).toInt();
    // The text may carry the key of an entry that is gone; 0 stands for no object.
    return objects.count(key) ? key : 0;
}

int CRichEditUI::Impl::PositionOf(int key) {
    auto it = objects.find(key);
    if (it == objects.end())
        return -1;
    // The hint is trusted only if the character there still carries the key. Otherwise the whole
    // text is searched and the hint renewed.
    if (KeyAt(it->second.cpHint) == key)
        return it->second.cpHint;
    for (auto [pos, k] : ObjectsIn())
        if (k == key)
            return it->second.cpHint = pos;
    return -1;
}

QSizeF CRichEditUI::Impl::SizeOf(int key) const {
    auto it = objects.find(key);
    if (it == objects.end())
        return QSizeF(0, 0);
    const SIZEL& s = it->second.sizel;
    // A negative extent counts as 0, and so does an unknown key above, so the layout never gets a
    // negative size.
    return QSizeF(std::max(0, HimetricToPixels(s.cx, DpiX())), std::max(0, HimetricToPixels(s.cy, DpiY())));
}

QRectF CRichEditUI::Impl::DocRectOf(int pos, int key) const {
    QTextBlock block = doc->findBlock(pos);
    if (!block.isValid())
        return {};
    doc->documentLayout()->blockBoundingRect(block);  // lays the block out
    QTextLayout* layout = block.layout();
    if (!layout)
        return {};
    int rel = pos - block.position();
    QTextLine line = layout->lineForTextPosition(rel);
    if (!line.isValid())
        return {};
    QSizeF size = SizeOf(key);
    auto it = objects.find(key);
    bool below = it != objects.end() && (it->second.flags & REO_BELOWBASELINE);
    // Aligns the object's bottom with the line's bottom or with the baseline. For a line at y 20
    // with ascent 12 and height 16, an object 10 high starts at 26 below the baseline and at 22
    // otherwise.
    qreal top = below ? line.y() + line.height() - size.height() : line.y() + line.ascent() - size.height();
    return QRectF(layout->position() + QPointF(line.cursorToX(rel), top), size);
}

QPoint CRichEditUI::Impl::DocToHost(QPointF p) const {
    // Makes the view if there is none, as scroll offsets and mapping need one. Without a paint
    // widget the result stays in viewport coordinates.
    QTextEdit* view = View();
    QPoint local(qRound(p.x()) - view->horizontalScrollBar()->value(),
                 qRound(p.y()) - view->verticalScrollBar()->value());
    QWidget* host = owner->m_pManager ? owner->m_pManager->GetPaintWidget() : nullptr;
    return host ? view->viewport()->mapTo(host, local) : local;
}

QPointF CRichEditUI::Impl::HostToDoc(QPoint p) const {
    QTextEdit* view = View();
    QWidget* host = owner->m_pManager ? owner->m_pManager->GetPaintWidget() : nullptr;
    QPoint local = host ? view->viewport()->mapFrom(host, p) : p;
    // The reverse of DocToHost: viewport y 50 with the bar at 100 is document y 150.
    return QPointF(local.x() + view->horizontalScrollBar()->value(),
                   local.y() + view->verticalScrollBar()->value());
}

void CRichEditUI::Impl::OnViewChange(int key) {
    if (!edit || !viewport)
        return;  // nothing shown to draw again
    int pos = PositionOf(key);
    if (pos < 0) {
        // Key 0 is the site of the whole rich edit, so everything is redrawn. An object with no
        // character in the text has nothing to redraw.
        if (key == 0)
            viewport->update();
        return;
    }
    QRectF r = DocRectOf(pos, key);
    // toAlignedRect rounds outwards, so partly covered pixels are redrawn too.
    viewport->update(r.toAlignedRect().translated(-edit->horizontalScrollBar()->value(),
                                                  -edit->verticalScrollBar()->value()));
}

void CRichEditUI::Impl::OnNewLayout(int key) {
    // A site handed out before insertion belongs to no object yet: nothing to size again.
    auto it = objects.find(key);
    if (it != objects.end()) {
        ++revision;
        SIZEL s;
        // If the object gives no extent, the size known so far stays.
        if (SUCCEEDED(it->second.ole->GetExtent(it->second.aspect, &s)))
            it->second.sizel = s;
        int pos = PositionOf(key);
        // Marking the one character dirty makes the layout ask for the object's size again.
        if (pos >= 0)
            doc->markContentsDirty(pos, 1);
    }
    if (viewport)
        viewport->update();
}

void CRichEditUI::Impl::SyncObjects() {
    if (objects.empty())
        return;
    std::map<int, int> present;
    for (auto [pos, key] : ObjectsIn())
        present.emplace(key, pos);
    // Either stack is enough to keep a detached object, as undo or redo could restore its
    // character.
    bool history = doc->isUndoAvailable() || doc->isRedoAvailable();
    for (auto it = objects.begin(); it != objects.end();) {
        ObjectEntry& e = it->second;
        auto p = present.find(it->first);
        if (p != present.end()) {
            e.cpHint = p->second;
            if (!e.attached)
                AttachRichObject(e);
        } else if (e.attached || !history) {
            // Detaching has to come before FreeObject, which expects the view's advise link to be
            // cleared.
            if (e.attached)
                DetachRichObject(e);
            if (!history) {
                FreeObject(e);
                it = objects.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void CRichEditUI::Impl::SyncObjectsIn(int pos, int removed, int added) {
    std::map<int, int> present;
    // Only the new text is read. An entry found there is matched before the position tests below,
    // since its old hint may lie anywhere, as after an undo.
    for (auto [at, key] : ObjectsIn(pos, pos + added))
        present.emplace(key, at);
    const bool history = doc->isUndoAvailable() || doc->isRedoAvailable();
    for (auto it = objects.begin(); it != objects.end();) {
        ObjectEntry& e = it->second;
        if (auto p = present.find(it->first); p != present.end()) {
            e.cpHint = p->second;
            if (!e.attached)
                AttachRichObject(e);
        } else if (e.attached && e.cpHint >= pos + removed) {
            // With pos 10, removed 3 and added 1, an object at 20 moves to 18, one at 11 is
            // detached below, and one at 5 stays as it is.
            e.cpHint += added - removed;
        } else if (e.attached && e.cpHint >= pos) {
            DetachRichObject(e);
            if (!history) {
                FreeObject(e);
                it = objects.erase(it);
                continue;
            }
        } else if (!e.attached && !history) {
            // Detached earlier and kept for undo; with the history gone nothing can bring it back.
            FreeObject(e);
            it = objects.erase(it);
            continue;
        }
        ++it;
    }
}

void CRichEditUI::Impl::FreeUnreachableObjects() {
    if (objects.empty() || doc->isUndoAvailable() || doc->isRedoAvailable())
        return;
    for (auto it = objects.begin(); it != objects.end();) {
        // An attached object has its character in the text and stays, whatever the history.
        if (it->second.attached) {
            ++it;
            continue;
        }
        FreeObject(it->second);
        it = objects.erase(it);
    }
}

HRESULT CRichEditUI::InsertObject(REOBJECT* reo) {
    if (!reo || !reo->poleobj)
        return E_INVALIDARG;
    QTextDocument* doc = r->Doc();
    long len = GetTextLength();
    // cp may equal the length, which puts the object at the end of the text.
    if (reo->cp != REO_CP_SELECTION && (reo->cp < 0 || reo->cp > len))
        return E_INVALIDARG;

    Impl::ObjectEntry e;
    e.ole = reo->poleobj;
    // The entry holds its own reference, released in FreeObject; the caller keeps theirs.
    e.ole->AddRef();
    if (FAILED(e.ole->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&e.view))))
        e.view = nullptr;
    e.clsid = reo->clsid;
    if (e.clsid == GUID{})
        e.ole->GetUserClassID(&e.clsid);
    e.aspect = reo->dvaspect ? reo->dvaspect : DWORD(DVASPECT_CONTENT);
    e.flags = reo->dwFlags;
    e.user = reo->dwUser;
    e.sizel = reo->sizel;
    // The object is asked for its size only when both sides are 0; otherwise it is told the given
    // one. If it cannot answer, the size stays 0 by 0.
    if (e.sizel.cx == 0 && e.sizel.cy == 0) {
        SIZEL s;
        if (SUCCEEDED(e.ole->GetExtent(e.aspect, &s)))
            e.sizel = s;
    } else {
        e.ole->SetExtent(e.aspect, &e.sizel);
    }
    // The handler must be registered before the character goes in, or the layout could not size
    // it.
    r->InitObjects();
    int key = r->nextKey++;
    e.site = new RichEditSite(r, key);
    // Must precede the insertion: the notification matches characters against this map and
    // attaches the entry from there. The references now belong to the map's copy.
    r->objects.emplace(key, e);

    QTextCursor c = reo->cp == REO_CP_SELECTION ? r->Cursor() : QTextCursor(doc);
    if (reo->cp != REO_CP_SELECTION)
        c.setPosition(int(reo->cp));
    // Removing the selection and inserting the object become one undo step.
    c.beginEditBlock();
    c.removeSelectedText();
    QTextCharFormat base = c.charFormat();
    // The cursor may stand right after another object, whose key and type must not carry over.
    base.clearProperty(kObjectKey);
    base.setObjectType(QTextFormat::NoObject);
    QTextCharFormat f = base;
    f.setObjectType(kObjectType);
    f.setProperty(kObjectKey, key);
    f.setVerticalAlignment((e.flags & REO_BELOWBASELINE) ? QTextCharFormat::AlignBottom
                                                         : QTextCharFormat::AlignNormal);
    // An object inserted within a link does not become part of it.
    f.setAnchor(false);
    c.insertText(QString(QChar::ObjectReplacementCharacter), f);
    const int inserted = c.position() - 1;
    // Without an outer edit block the change notification runs here, so the entry may be attached,
    // or even freed, when this returns.
    c.endEditBlock();
    // Text typed next gets the format without the object's key.
    c.setCharFormat(base);
    if (reo->cp == REO_CP_SELECTION)
        r->SetCursor(c);
    // The change notification attached it. Inside an outer edit block that notification comes at
    // its end: the object is attached where it was put; without either the whole text is read.
    if (auto it = r->objects.find(key); it != r->objects.end() && !it->second.attached) {
        // Checked because the text may have changed during the notification, so the position need
        // not hold this object any more.
        if (r->KeyAt(inserted) == key) {
            it->second.cpHint = inserted;
            AttachRichObject(it->second);
        } else {
            r->SyncObjects();
        }
    }
    // The count test comes first, because indexing the map with a freed key would create an empty
    // entry.
    if (!r->objects.count(key) || !r->objects[key].attached)
        return E_FAIL;  // cut away by the length limit
    return S_OK;
}

// Counts characters in the text, so detached objects kept for undo are left out.
LONG CRichEditUI::GetObjectCount() const { return LONG(r->ObjectsIn().size()); }

HRESULT CRichEditUI::GetObject(LONG iob, REOBJECT* reo, DWORD flags) const {
    if (!reo)
        return E_INVALIDARG;
    int pos = -1, key = 0;
    // iob counts in text order. An index past the end leaves key at 0 and is turned down below.
    if (iob >= 0) {
        auto all = r->ObjectsIn();
        if (size_t(iob) < all.size())
            std::tie(pos, key) = all[size_t(iob)];
    } else if (iob == REO_IOB_USE_CP) {
        pos = int(reo->cp);
        key = r->KeyAt(pos);
    } else if (iob == REO_IOB_SELECTION) {
        // With nothing selected this is the object right after the caret.
        pos = r->Cursor().selectionStart();
        key = r->KeyAt(pos);
    }
    auto it = r->objects.find(key);
    if (key == 0 || it == r->objects.end())
        return E_INVALIDARG;
    const Impl::ObjectEntry& e = it->second;
    reo->cp = pos;
    reo->clsid = e.clsid;
    reo->sizel = e.sizel;
    reo->dvaspect = e.aspect;
    reo->dwFlags = e.flags;
    QTextCursor sel = r->Cursor();
    // The end is exclusive: a selection from 4 to 6 marks objects at 4 and 5, not one at 6.
    if (sel.selectionStart() <= pos && pos < sel.selectionEnd())
        reo->dwFlags |= REO_SELECTED;
    reo->dwUser = e.user;
    // Both pointers are filled only when asked for, each with a reference that the caller has to
    // release.
    reo->poleobj = nullptr;
    reo->polesite = nullptr;
    if (flags & REO_GETOBJ_POLEOBJ) {
        reo->poleobj = e.ole;
        e.ole->AddRef();
    }
    if (flags & REO_GETOBJ_POLESITE) {
        reo->polesite = e.site;
        e.site->AddRef();
    }
    return S_OK;
}

HRESULT CRichEditUI::GetClientSite(IOleClientSite** site) {
    if (!site)
        return E_POINTER;
    auto* s = new RichEditSite(r, 0);
    // Listed without a reference, so that ReleaseObjects can orphan it; the caller owns the site.
    r->sites.push_back(s);
    *site = s;
    return S_OK;
}

WORD CRichEditUI::GetSelectionType() const {
    QTextCursor c = r->Cursor();
    int start = c.selectionStart(), end = c.selectionEnd();
    if (start == end)
        return SEL_EMPTY;
    int objects = int(r->ObjectsIn(start, end).size());
    // Paragraph breaks count as characters. A selection from 3 to 8 with two objects leaves 3, so
    // all four flags are set.
    int chars = end - start - objects;
    WORD type = 0;
    if (chars > 0)
        type |= SEL_TEXT;
    if (chars > 1)
        type |= SEL_MULTICHAR;
    if (objects > 0)
        type |= SEL_OBJECT;
    if (objects > 1)
        type |= SEL_MULTIOBJECT;
    return type;
}

LONG CRichEditUI::GetObjectAtPoint(POINT pt) const {
    QPointF doc = r->HostToDoc(QPoint(pt.x, pt.y));
    // The first hit in text order wins. pt is in the paint widget's coordinates, and asking makes
    // the view if there is none.
    for (auto [pos, key] : r->ObjectsIn())
        if (r->DocRectOf(pos, key).contains(doc))
            return pos;
    return -1;
}

bool CRichEditUI::GetObjectRect(LONG cp, RECT* rc) const {
    int key = r->KeyAt(int(cp));
    if (!key || !rc)
        return false;
    QRectF d = r->DocRectOf(int(cp), key);
    // True for an object that is not laid out and also for one of size 0 by 0.
    if (d.isNull())
        return false;
    // Width and height are rounded by themselves rather than from the corners, as drawObject does,
    // so the reported size does not vary with the position.
    QPoint tl = r->DocToHost(d.topLeft());
    *rc = RECT{tl.x(), tl.y(), tl.x() + int(std::lround(d.width())), tl.y() + int(std::lround(d.height()))};
    return true;
}

HRESULT CRichEditUI::GetRichEditOle(IRichEditOle** ppv) {
    if (!ppv)
        return E_POINTER;
    if (!r->oleItf)
        r->oleItf = new RichEditOleItf(this);
    // One instance serves all callers; the control's own reference is separate and is released in
    // ReleaseObjects.
    r->oleItf->AddRef();
    *ppv = r->oleItf;
    return S_OK;
}

void CRichEditUI::SetOleCallback(IRichEditOleCallback* callback) { ReplaceRef(r->callback, callback); }

// Returned without adding a reference; a caller that keeps it must add one.
IRichEditOleCallback* CRichEditUI::GetOleCallback() const { return r->callback; }

}  // namespace DuiLib
