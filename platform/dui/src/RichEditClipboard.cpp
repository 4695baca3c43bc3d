// Copy, cut, paste, drag and drop of the rich edit, with the owner's callback deciding what is
// copied and what is taken in.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "RichEditImpl.h"

namespace DuiLib {

namespace {

// Lets the owner's callback decide each clipboard or drag transfer first, and falls back to
// QTextEdit's own handling where it has no say. The key handler leaves the reason in pendingReco
// and the drag handlers raise dropping around the base handler, because QTextEdit calls the mime
// data overrides from inside those handlers and passes them no reason. Object characters are
// stripped from text going out and coming in, since the key that ties one to its object lives in
// the character format, not in the text.
QString WithoutObjects(QString text) {
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

DWORD EffectOf(Qt::DropAction a) {
    switch (a) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
    }
}

// Key and button state as the callback knows it: the mouse message bits and MK_ALT.
DWORD KeyState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    return DWORD(MouseKeyState(buttons, mods)) | ((mods & Qt::AltModifier) ? 0x0020u : 0u);
}

}  // namespace

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    IRichEditOleCallback* cb = impl ? impl->callback : nullptr;
    if (cb) {
        // FALSE only asks; insertFromMimeData passes TRUE when the data is really taken in. S_OK
        // leaves the answer to QTextEdit.
        HRESULT hr = cb->QueryAcceptData(source, dropping ? RECO_DROP : RECO_PASTE, FALSE);
        if (FAILED(hr))
            return false;
        if (hr == S_FALSE)
            return true;  // the callback takes it in itself
    }
    return QTextEdit::canInsertFromMimeData(source);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source)
        return;
    IRichEditOleCallback* cb = impl ? impl->callback : nullptr;
    if (cb) {
        // The callback may insert through the rich edit; keep it alive meanwhile.
        cb->AddRef();
        HRESULT hr = cb->QueryAcceptData(source, dropping ? RECO_DROP : RECO_PASTE, TRUE);
        cb->Release();
        // S_FALSE means the callback has done the insertion, a failure means it refused; either
        // way nothing more may go in here.
        if (hr != S_OK)
            return;
    }
    // Object characters have no object behind them once they left their rich edit.
    if (source->hasText() && source->text().contains(QChar::ObjectReplacementCharacter)) {
        // Goes in as plain text, so other formats in the source are dropped: "a", object
        // character, "b" arrives as "ab".
        textCursor().insertText(WithoutObjects(source->text()));
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const {
    IRichEditOleCallback* cb = impl ? impl->callback : nullptr;
    if (cb) {
        QTextCursor c = textCursor();
        CHARRANGE range{c.selectionStart(), c.selectionEnd()};
        QMimeData* data = nullptr;
        // pendingReco is -1 unless a copy, cut or paste key is being handled, and then the reason
        // given is a drag.
        HRESULT hr =
            cb->GetClipboardData(range, DWORD(pendingReco >= 0 ? pendingReco : int(RECO_DRAG)), &data);
        if (hr == S_OK && data)
            return data;
        // The callback may have set data and still returned something other than S_OK; ownership
        // is here then. Only E_NOTIMPL goes on to the default data.
        delete data;
        if (hr != E_NOTIMPL)
            return new QMimeData;  // refused: nothing goes out
    }
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    if (data && data->text().contains(QChar::ObjectReplacementCharacter)) {
        QString text = WithoutObjects(data->text());
        delete data;
        // A fresh object drops the rich formats too, which would still carry the object character.
        data = new QMimeData;
        data->setText(text);
    }
    return data;
}

void RichTextEdit::keyPressEvent(QKeyEvent* e) {
    CRichEditUI* owner = impl ? impl->owner : nullptr;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && owner && !owner->IsWantReturn() &&
        !(e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        // Taken even without a manager, so no line break is inserted. Ctrl+Return also lands here,
        // with 1 as wParam; Shift or Alt lets the key through to the editor.
        e->accept();
        if (CPaintManagerUI* manager = owner->GetManager())
            manager->SendNotify(owner, DUI_MSGTYPE_RETURN, (e->modifiers() & Qt::ControlModifier) ? 1 : 0);
        return;
    }
    int reco = e->matches(QKeySequence::Copy)    ? int(RECO_COPY)
               : e->matches(QKeySequence::Cut)   ? int(RECO_CUT)
               : e->matches(QKeySequence::Paste) ? int(RECO_PASTE)
                                                 : -1;
    // The base handler copies, cuts or pastes before it returns, so the reason holds for just that
    // call.
    WithReco(reco, [&] { QTextEdit::keyPressEvent(e); });
}

bool RichTextEdit::EffectAllowed(QDropEvent* e) {
    IRichEditOleCallback* cb = impl ? impl->callback : nullptr;
    if (!cb)
        return true;
    // In and out: the callback sees the proposed effect and may overwrite it.
    DWORD effect = EffectOf(e->proposedAction());
    if (FAILED(cb->GetDragDropEffect(FALSE, KeyState(e->keyboardModifiers(), e->mouseButtons()), &effect)))
        return true;  // not implemented: as proposed
    if (effect == DROPEFFECT_NONE) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return false;
    }
    e->setDropAction(DropActionOf(effect, Qt::MoveAction));
    return true;
}

void RichTextEdit::dragEnterEvent(QDragEnterEvent* e) {
    dropping = true;
    if (EffectAllowed(e))
        QTextEdit::dragEnterEvent(e);
    dropping = false;
}

void RichTextEdit::dragMoveEvent(QDragMoveEvent* e) {
    dropping = true;
    if (EffectAllowed(e))
        QTextEdit::dragMoveEvent(e);
    dropping = false;
}

void RichTextEdit::dropEvent(QDropEvent* e) {
    // Stays up until the base handler returns, so both the acceptance check and the insertion
    // report RECO_DROP.
    dropping = true;
    if (EffectAllowed(e))
        QTextEdit::dropEvent(e);
    dropping = false;
}

}  // namespace DuiLib
