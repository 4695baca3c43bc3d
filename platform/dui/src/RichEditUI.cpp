/*
 * Implements a rich text control that puts off its costly parts: edits wait in a queue, a
 * QTextDocument is built when something needs the content, and a QTextEdit is made when something
 * needs the widget. Edits that wait are replayed in order by Doc(), and MakeView() later hands
 * that same document to the view, so text, formats and caret carry over. Apply() performs an edit
 * on whichever document it is given, which lets DeferredHeight() measure waiting text on a shared
 * document. Settings such as read-only, colour and scroll policy are kept in the helper object r
 * until a view exists to take them.
 */
#include "dui/RichEditUI.h"

#include <string_view>

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "UIUtil.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"
#include "dui/RtfReader.h"
#include "RichEditImpl.h"

namespace DuiLib {

using namespace detail;

namespace {
// Initialising this constant runs the lambda once at static initialisation, which makes "RichEdit"
// known to the dialog builder.
[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("RichEdit", []() -> CControlUI* { return new CRichEditUI; });
    return true;
}();

// Sets just the properties named in dwMask. The result is meant for merging, so a property left
// unset here keeps its value in the text. The top byte of dwColor is ignored: 0x80FF0000 gives
// opaque red.
QTextCharFormat ToQFormat(const TCharFormat& cf) {
    QTextCharFormat f;
    if (cf.dwMask & CFM_FACE)
        f.setFontFamily(ToQ(cf.sFace));
    if ((cf.dwMask & CFM_SIZE) && cf.nPointSize > 0)
        f.setFontPointSize(cf.nPointSize);
    if (cf.dwMask & CFM_COLOR)
        f.setForeground(
            QColor(int((cf.dwColor >> 16) & 0xFF), int((cf.dwColor >> 8) & 0xFF), int(cf.dwColor & 0xFF)));
    if (cf.dwMask & CFM_BOLD)
        f.setFontWeight(cf.bBold ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        f.setFontItalic(cf.bItalic);
    if (cf.dwMask & CFM_UNDERLINE)
        f.setFontUnderline(cf.bUnderline);
    if (cf.dwMask & CFM_LINK) {
        // An empty link switches the anchor off, so merging this format takes a link away.
        f.setAnchor(!cf.sLink.empty());
        f.setAnchorHref(ToQ(cf.sLink));
    }
    return f;
}

// A complete format: what RTF leaves unset takes the document's defaults.
QTextCharFormat RtfCharToQ(const TRtfCharFormat& cf) {
    QTextCharFormat f;
    if (!cf.sFace.empty())
        f.setFontFamily(ToQ(cf.sFace));
    // RTF sizes come in half points: 21 becomes 10.5 pt.
    if (cf.nHalfPoints > 0)
        f.setFontPointSize(cf.nHalfPoints / 2.0);
    if (cf.bHasColor)
        f.setForeground(PenColor(cf.dwColor));
    if (cf.bHasHighlight)
        f.setBackground(PenColor(cf.dwHighlight));
    // These three are set even when they are off, because the format replaces the one at the
    // cursor rather than merging with it.
    f.setFontWeight(cf.bBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(cf.bItalic);
    f.setFontUnderline(cf.bUnderline);
    return f;
}

QTextBlockFormat RtfParaToQ(const TRtfParaFormat& pf, int dpi) {
    // A twip is 1/1440 inch, so 720 twips at 96 dpi are 48 pixels.
    auto px = [dpi](int twips) { return twips * double(dpi) / 1440.0; };
    QTextBlockFormat f;
    // Justification wins over whatever uAlign says.
    Qt::Alignment a = pf.bJustify              ? Qt::AlignJustify
                      : pf.uAlign == DT_CENTER ? Qt::AlignHCenter
                      : pf.uAlign == DT_RIGHT  ? Qt::AlignRight
                                               : Qt::AlignLeft;
    f.setAlignment(a);
    f.setLeftMargin(px(pf.nLeftTwips));
    f.setRightMargin(px(pf.nRightTwips));
    f.setTextIndent(px(pf.nFirstTwips));
    f.setTopMargin(px(pf.nBeforeTwips));
    f.setBottomMargin(px(pf.nAfterTwips));
    // The sign and the multiple flag choose the mode. As a multiple, 240 is single spacing, so 360
    // gives 150 percent. Otherwise a positive value is a minimum height in twips and a negative
    // one an exact height. Zero leaves Qt's default.
    if (pf.nLineSpacing > 0 && pf.bLineMultiple)
        f.setLineHeight(pf.nLineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (pf.nLineSpacing > 0)
        f.setLineHeight(px(pf.nLineSpacing), QTextBlockFormat::MinimumHeight);
    else if (pf.nLineSpacing < 0)
        f.setLineHeight(px(-pf.nLineSpacing), QTextBlockFormat::FixedHeight);
    return f;
}

// Inserts doc at c. In whole-document mode a final empty paragraph after \par adds no line: the
// last paragraph mark of the stream is the document's own.
void InsertRtf(QTextCursor& c, const TRtfDocument& doc, bool whole, int dpi) {
    size_t n = doc.paragraphs.size();
    if (whole && n > 1 && doc.paragraphs.back().runs.empty())
        --n;
    for (size_t i = 0; i < n; ++i) {
        // An empty paragraph without an end mark does not restyle the block it lands in. If it
        // follows another paragraph, insertBlock below has already given it its format.
        const TRtfParagraph& para = doc.paragraphs[i];
        if (!para.runs.empty() || para.bEnded)
            c.setBlockFormat(RtfParaToQ(para.pf, dpi));
        for (const TRtfRun& run : para.runs)
            c.insertText(run.text, RtfCharToQ(run.cf));
        // Breaks go between paragraphs, so three paragraphs make two. The bound also keeps
        // paragraphs[i + 1] in range, and with a dropped last paragraph the one before it adds no
        // break.
        if (para.bEnded && i + 1 < n)
            c.insertBlock(RtfParaToQ(doc.paragraphs[i + 1].pf, dpi), RtfCharToQ(doc.endFormat));
    }
}

// The number of characters QTextCursor::insertText puts in for text: "\r\n" breaks one paragraph.
long CursorLength(const QString& text) {
    // For example "a\r\nb" has size 4 but counts as 3. The extra ++i steps over the line feed of
    // the pair just counted.
    long n = text.size();
    for (int i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            --n, ++i;
    return n;
}

// A document set up as a text view sets up its own.
void SetUpDocument(QTextDocument* d, const QFont& font) {
    d->setPageSize(QSize(0, 0));
    d->setDefaultFont(font);
    d->documentLayout();  // a document tells of its changes once it has a layout
}
}  // namespace

CRichEditUI::CRichEditUI() { r = new Impl(this); }

// Ends the deferral. The document is a QObject child of this helper and goes with it. It is
// assigned before the replay, so a nested call made from a change signal gets the same document
// back instead of building a second one.
QTextDocument* CRichEditUI::Impl::Doc() {
    if (doc)
        return doc;
    doc = new QTextDocument(this);
    SetUpDocument(doc, font);
    cursor = QTextCursor(doc);
    // Connected before the replay, so queued edits pass through OnContentsChange like later ones.
    QObject::connect(doc, &QTextDocument::contentsChange, this, [this](int pos, int removed, int added) {
        ++revision;
        OnContentsChange(pos, removed, added);
    });
    // The queue is emptied before the first edit runs, so nothing reached from the replay can see
    // or repeat an edit that is already being applied.
    std::vector<Edit> edits;
    edits.swap(deferred);
    replaying = true;
    for (const Edit& e : edits)
        Apply(doc, cursor, e, DpiY());
    replaying = false;
    return doc;
}

// Works on the document and cursor passed in, not on members, because it serves both the control's
// own document and the shared measuring one. Each case saves the undo setting and puts it back if
// it changed it.
void CRichEditUI::Impl::Apply(QTextDocument* d, QTextCursor& c, const Edit& e, int dpi) {
    switch (e.kind) {
    case Edit::Kind::Plain: {
        // what the view does for it: the text replaces everything in the default format, the undo
        // history goes, the caret stands at the start
        const bool undo = d->isUndoRedoEnabled();
        // Turning undo off also clears the stack, which is how the history goes.
        d->setUndoRedoEnabled(false);
        if (e.text.isEmpty()) {
            d->clear();
        } else {
            // The outer edit block joins the new text and the format reset into one change.
            QTextCursor all(d);
            all.beginEditBlock();
            d->setPlainText(e.text);
            d->setUndoRedoEnabled(false);
            all.select(QTextCursor::Document);
            all.setCharFormat(QTextCharFormat());
            all.endEditBlock();
        }
        d->setUndoRedoEnabled(undo);
        d->setModified(false);
        // A fresh cursor stands at position 0. With no selection, setCharFormat sets the format
        // for what is inserted next and leaves existing text alone.
        c = QTextCursor(d);
        c.setCharFormat(QTextCharFormat());
        break;
    }
    // Without ST_SELECTION the whole document is replaced, otherwise the selection of c. Without
    // ST_KEEPUNDO the entire undo history is dropped, even when a small selection is replaced.
    case Edit::Kind::Ex: {
        const bool keepUndo = (e.flags & ST_KEEPUNDO) != 0;
        const bool whole = (e.flags & ST_SELECTION) == 0;
        const bool undo = d->isUndoRedoEnabled();
        if (!keepUndo)
            d->setUndoRedoEnabled(false);
        if (whole)
            c.select(QTextCursor::Document);
        c.beginEditBlock();
        c.removeSelectedText();
        // Removing the text leaves one block that still has its old formats, which the new content
        // would otherwise inherit.
        if (whole) {
            c.setBlockFormat(QTextBlockFormat());
            c.setCharFormat(QTextCharFormat());
        }
        if (e.isRtf)
            InsertRtf(c, e.rtf, whole, dpi);
        else
            c.insertText(e.text);
        c.endEditBlock();
        // The cursor goes on in the format the RTF ended with, so text inserted next at this place
        // matches it.
        if (e.isRtf)
            c.setCharFormat(RtfCharToQ(e.rtf.endFormat));
        if (!keepUndo)
            d->setUndoRedoEnabled(undo);
        break;
    }
    case Edit::Kind::Append: {
        const bool canUndo = e.flags != 0;
        const bool undo = d->isUndoRedoEnabled();
        if (!canUndo)
            d->setUndoRedoEnabled(false);
        // A cursor of its own does the insertion, so a selection held by c is not replaced.
        QTextCursor end(d);
        end.movePosition(QTextCursor::End);
        end.insertText(e.text, TextFormatOf(end.charFormat()));
        if (!canUndo)
            d->setUndoRedoEnabled(undo);
        break;
    }
    }
}

// Predicts how many characters Apply() will insert, so SetTextEx can answer without a document. It
// must stay in step with InsertRtf: "ab" and "cd" as two paragraphs give 2 + 1 + 2 = 5, while "ab"
// followed by a dropped empty paragraph gives 2.
long CRichEditUI::Impl::InsertedLength(const Edit& e) {
    if (!e.isRtf)
        return CursorLength(e.text);
    const bool whole = (e.flags & ST_SELECTION) == 0;
    size_t n = e.rtf.paragraphs.size();
    if (whole && n > 1 && e.rtf.paragraphs.back().runs.empty())
        --n;  // as InsertRtf
    long count = 0;
    for (size_t i = 0; i < n; ++i) {
        const TRtfParagraph& para = e.rtf.paragraphs[i];
        for (const TRtfRun& run : para.runs)
            count += CursorLength(run.text);
        if (para.bEnded && i + 1 < n)
            ++count;
    }
    return count;
}

// Replays the queue without consuming it, so the control still has no document afterwards. The
// QPointer turns null when the application object deletes the document.
double CRichEditUI::Impl::DeferredHeight(int width) const {
    // one document measures every rich edit that has none; it goes with the application
    static QPointer<QTextDocument> shared;
    if (!shared)
        shared = new QTextDocument(QCoreApplication::instance());
    QTextDocument* d = shared;
    SetUpDocument(d, font);  // laid out once filled
    d->setUndoRedoEnabled(true);
    // The shared document still holds the text of the control measured before.
    if (deferred.empty() || deferred.front().kind != Edit::Kind::Plain)
        d->clear();  // (set text clears it itself)
    QTextCursor c(d);
    for (const Edit& e : deferred)
        Apply(d, c, e, DpiY());
    // Kept at 1 or more because Qt takes a width of -1 as no wrapping at all.
    d->setTextWidth(std::max(1, width));
    return d->size().height();
}

// Doc() has to run first, since it creates the document and cursor used below. The cursor belongs
// to that document, so it is set after setDocument. The signals are connected last, so setting up
// the view sends no "selchange".
QTextEdit* CRichEditUI::Impl::MakeView() {
    auto* view = new RichTextEdit;
    view->impl = this;
    view->setFrameShape(QFrame::NoFrame);
    view->setAcceptRichText(true);
    // the document keeps the width it had: the view lays it out anew when it is resized, as it
    // does its own
    const QSizeF pageSize = Doc()->pageSize();
    view->setDocument(doc);
    doc->setPageSize(pageSize);
    view->setReadOnly(readOnly);
    if (hasTextColor) {
        QPalette pal = view->palette();
        pal.setColor(QPalette::Text, textColor);
        view->setPalette(pal);
    }
    view->setVerticalScrollBarPolicy(scrollPolicy);
    view->setTextCursor(cursor);
    edit = view;
    viewport = view->viewport();
    viewport->installEventFilter(this);
    // What is typed after an object is text. (With a selection the format would go onto it.)
    QObject::connect(view, &QTextEdit::currentCharFormatChanged, this, [view](const QTextCharFormat& f) {
        if (f.objectType() == kObjectType && !view->textCursor().hasSelection())
            view->setCurrentCharFormat(TextFormatOf(f));
    });
    // Sent when the owner's event mask asks for it and a manager is there to pass it on.
    QObject::connect(view, &QTextEdit::selectionChanged, this, [this] {
        if ((owner->m_dwEventMask & ENM_SELCHANGE) && owner->m_pManager)
            owner->m_pManager->SendNotify(owner, "selchange");
    });
    return view;
}

// Logically const, but the first call creates the widget. MakeView() stores it in edit before
// SetWidget takes it.
QTextEdit* CRichEditUI::Impl::View() const {
    if (!edit)
        owner->SetWidget(const_cast<Impl*>(this)->MakeView());
    return edit;
}

// Before a view exists the primary screen stands in for it, and 96 is used when there is no
// screen, so queued RTF can be converted at any time.
int CRichEditUI::Impl::DpiX() const {
    if (edit)
        return edit->logicalDpiX();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

int CRichEditUI::Impl::DpiY() const {
    if (edit)
        return edit->logicalDpiY();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// Follows the same precedence before and after the view is made: a colour set on the control wins
// over the application's palette for QTextEdit.
QColor CRichEditUI::Impl::DefaultTextColor() const {
    if (edit)
        return edit->palette().text().color();
    return hasTextColor ? textColor : QApplication::palette("QTextEdit").text().color();
}

CRichEditUI::~CRichEditUI() {
    // The view goes first (with its signals), then the helper. A closed window may have taken the
    // view with it already.
    if (r->doc)
        QObject::disconnect(r->doc, nullptr, r, nullptr);
    if (r->edit) {
        if (r->viewport)
            r->viewport->removeEventFilter(r);
        // The view keeps a plain pointer to the helper, which is deleted below.
        static_cast<RichTextEdit*>(r->edit.data())->impl = nullptr;
        QObject::disconnect(r->edit, nullptr, r, nullptr);
    }
    SetWidget(nullptr);
    r->ReleaseObjects();
    delete r;
}

const char* CRichEditUI::GetClass() const { return "RichEditUI"; }

// The result is a void pointer to CRichEditUI, so the caller has to cast it back to exactly that
// type.
void* CRichEditUI::GetInterface(const std::string& name) {
    if (name == "RichEdit")
        return static_cast<CRichEditUI*>(this);
    return CWidgetHostUI::GetInterface(name);
}

UINT CRichEditUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

QTextEdit* CRichEditUI::GetTextEdit() const { return r->View(); }

// Forces the queue to be replayed but makes no widget, whereas GetTextEdit() makes one as well.
QTextDocument* CRichEditUI::GetDocument() const { return r->Doc(); }

QWidget* CRichEditUI::MakeWidget() { return r->MakeView(); }

// Moves on when an edit is queued and again when the document changes, so replaying a queued edit
// advances it further. Compare it for difference; it is no count of edits.
unsigned CRichEditUI::GetContentRevision() const { return r->revision; }

std::string CRichEditUI::GetText() const { return FromQ(r->Doc()->toPlainText()); }

void CRichEditUI::SetText(const std::string& text) {
    m_sText = text;
    Impl::Edit e;
    e.text = ToQ(text);
    if (r->CanDefer()) {
        // the text replaces everything before it
        r->deferred.clear();
        r->deferred.push_back(std::move(e));
        // No document exists to report the change, so the revision is moved by hand.
        ++r->revision;
        return;
    }
    if (r->edit) {
        // New text takes the default format, not what the caret carried.
        r->edit->setCurrentCharFormat(QTextCharFormat());
        r->edit->setPlainText(e.text);
    } else {
        Impl::Apply(r->Doc(), r->cursor, e, r->DpiY());
    }
    r->SyncObjects();
}

std::string CRichEditUI::GetHtml() const { return FromQ(r->Doc()->toHtml()); }
// Goes through the view, so the first call creates the widget and replays what waits.
void CRichEditUI::SetHtml(const std::string& html) {
    r->View()->setHtml(ToQ(html));
    r->SyncObjects();
}

// Qt counts the final paragraph mark too: an empty document has 1 character and gives 0, "ab" has
// 3 and gives 2.
long CRichEditUI::GetTextLength() const { return r->Doc()->characterCount() - 1; }

void CRichEditUI::AppendText(const std::string& text, bool canUndo) {
    Impl::Edit e;
    e.kind = Impl::Edit::Kind::Append;
    e.text = ToQ(text);
    // For an append, flags is a plain yes or no for undo, not a set of ST_ bits.
    e.flags = canUndo ? 1 : 0;
    if (r->CanDefer()) {
        r->deferred.push_back(std::move(e));
        ++r->revision;
        return;
    }
    Impl::Apply(r->Doc(), r->cursor, e, r->DpiY());
}

// Depends on the selection, so it is not queued and builds the document at once. Without canUndo,
// switching undo off discards the earlier history too, not just this step.
void CRichEditUI::ReplaceSel(const std::string& text, bool canUndo) {
    QTextDocument* doc = r->Doc();
    bool undo = doc->isUndoRedoEnabled();
    if (!canUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c = r->Cursor();
    c.insertText(ToQ(text), TextFormatOf(c.charFormat()));
    r->SetCursor(c);
    if (!canUndo)
        doc->setUndoRedoEnabled(undo);
}

void CRichEditUI::InsertHtml(const std::string& html) {
    QTextCursor c = r->Cursor();
    c.insertHtml(ToQ(html));
    r->SetCursor(c);
}

// Returns the number of characters inserted. Text that ReadRtf does not accept as RTF goes in as
// plain text.
long CRichEditUI::SetTextEx(const std::string& text, DWORD flags) {
    Impl::Edit e;
    e.kind = Impl::Edit::Kind::Ex;
    e.flags = flags;
    e.isRtf = ReadRtf(text, &e.rtf);
    if (!e.isRtf)
        e.text = ToQ(text);
    if (r->CanDefer()) {
        const long inserted = Impl::InsertedLength(e);
        r->deferred.push_back(std::move(e));
        ++r->revision;
        return inserted;
    }
    // before is the length left once the selection is gone. With 10 characters, 3 of them selected
    // and 5 inserted, before is 7, the new length 12 and the result 5. A whole replacement counts
    // from 0.
    QTextCursor c = r->Cursor();
    const long before =
        (flags & ST_SELECTION) == 0 ? 0 : GetTextLength() - (c.selectionEnd() - c.selectionStart());
    Impl::Apply(r->doc, c, e, r->DpiY());
    r->SetCursor(c);
    // Apply() has dropped the undo history in this case, so undo can no longer bring removed
    // objects back.
    if (!(flags & ST_KEEPUNDO))
        r->FreeUnreachableObjects();
    return std::max(0L, GetTextLength() - before);
}

std::string CRichEditUI::GetSelText() const {
    // Qt separates paragraphs in selected text with U+2029, which callers get as a newline.
    return FromQ(r->Cursor().selectedText().replace(QChar(0x2029), QChar('\n')));
}

void CRichEditUI::GetSel(long& start, long& end) const {
    QTextCursor c = r->Cursor();
    start = c.selectionStart();
    end = c.selectionEnd();
}

void CRichEditUI::SetSel(long start, long end) {
    long len = GetTextLength();
    QTextCursor c = r->Cursor();
    // A negative start puts the caret at the end with nothing selected, whatever end is. A
    // negative end means up to the end of the text. With length 10, (3, -1) selects 3 to 10 and
    // (8, 99) selects 8 to 10.
    if (start < 0) {
        c.movePosition(QTextCursor::End);
    } else {
        c.setPosition(int(std::min(start, len)));
        c.setPosition(int(end < 0 ? len : std::min(end, len)), QTextCursor::KeepAnchor);
    }
    r->SetCursor(c);
}

void CRichEditUI::SetSelAll() {
    // Binds r->cursor to a document; before that it has nothing to select.
    r->Doc();
    if (r->edit)
        r->edit->selectAll();
    else
        r->cursor.select(QTextCursor::Document);
}
// The negative start also moves the caret to the end of the text.
void CRichEditUI::SetSelNone() { SetSel(-1, 0); }
// The clipboard commands are the widget's own, so each of them creates the view if there is none.
// WithReco gets a code for the command along with the action to run.
void CRichEditUI::Copy() {
    QTextEdit* view = r->View();
    static_cast<RichTextEdit*>(view)->WithReco(RECO_COPY, [view] { view->copy(); });
}
void CRichEditUI::Cut() {
    QTextEdit* view = r->View();
    static_cast<RichTextEdit*>(view)->WithReco(RECO_CUT, [view] { view->cut(); });
}
void CRichEditUI::Paste() {
    QTextEdit* view = r->View();
    static_cast<RichTextEdit*>(view)->WithReco(RECO_PASTE, [view] { view->paste(); });
}
bool CRichEditUI::CanUndo() const { return r->Doc()->isUndoAvailable(); }
void CRichEditUI::Undo() { r->View()->undo(); }
void CRichEditUI::Redo() { r->View()->redo(); }

// Removes the selected text, not the whole content; with no selection nothing changes.
void CRichEditUI::Clear() {
    QTextCursor c = r->Cursor();
    c.removeSelectedText();
    r->SetCursor(c);
}

bool CRichEditUI::IsReadOnly() const { return r->edit ? r->edit->isReadOnly() : r->readOnly; }
void CRichEditUI::SetReadOnly(bool readOnly) {
    // Kept even when a view exists not yet, as MakeView() reads it.
    r->readOnly = readOnly;
    if (r->edit)
        r->edit->setReadOnly(readOnly);
}

void CRichEditUI::LimitText(long max) {
    if (!r->deferred.empty())
        r->Doc();  // what waits was set without the limit
    // A negative limit becomes 0. Text already present is not shortened here.
    m_nLimit = std::max(0L, max);
}

void CRichEditUI::SetAutoURLDetect(bool detect) {
    if (!r->deferred.empty())
        r->Doc();  // what waits was set with the detection as it was
    m_bAutoUrl = detect;
    // Text already in the document is scanned at once. Without a document there is nothing to
    // scan. While busy is set, a nested call skips this pass.
    if (detect && !r->busy && r->doc) {
        r->busy = true;
        r->DetectUrls(0, int(GetTextLength()));
        r->busy = false;
    }
}

// A cursor reports the format of the character before it, so position 0 is moved to 1 to describe
// the first character. In an empty text the clamp brings it back to 0.
TCharFormat CRichEditUI::GetCharFormatAt(long pos) const {
    QTextCursor c(r->Doc());
    c.setPosition(int(std::clamp(pos <= 0 ? 1L : pos, 0L, GetTextLength())));
    QTextCharFormat f = c.charFormat();
    QFont font = f.font();
    TCharFormat cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK;
    cf.sFace = FromQ(font.family());
    // Rounded to whole points: 10.5 is reported as 11.
    cf.nPointSize = int(std::lround(font.pointSizeF()));
    // Text without a colour of its own has no brush and reports the default colour. Packed, (255,
    // 128, 0) becomes 0xFFFF8000.
    QColor color = f.foreground().style() == Qt::NoBrush ? r->DefaultTextColor() : f.foreground().color();
    cf.dwColor = 0xFF000000 | (DWORD(color.red()) << 16) | (DWORD(color.green()) << 8) | DWORD(color.blue());
    cf.bBold = font.bold();
    cf.bItalic = font.italic();
    cf.bUnderline = font.underline();
    if (f.isAnchor())
        cf.sLink = FromQ(f.anchorHref());
    return cf;
}

// With nothing selected, the format applies to what is inserted next at the caret.
void CRichEditUI::SetSelectionCharFormat(const TCharFormat& cf) {
    r->Doc();
    if (r->edit)
        r->edit->mergeCurrentCharFormat(ToQFormat(cf));
    else
        r->cursor.mergeCharFormat(ToQFormat(cf));
}

// Starts from the present default font and changes what the mask names. It does not force a
// document: the font is kept for the one built later.
void CRichEditUI::SetDefaultCharFormat(const TCharFormat& cf) {
    QFont font = r->doc ? r->doc->defaultFont() : r->font;
    if (cf.dwMask & CFM_FACE)
        font.setFamily(ToQ(cf.sFace));
    if ((cf.dwMask & CFM_SIZE) && cf.nPointSize > 0)
        font.setPointSize(cf.nPointSize);
    if (cf.dwMask & CFM_BOLD)
        font.setBold(cf.bBold);
    if (cf.dwMask & CFM_ITALIC)
        font.setItalic(cf.bItalic);
    if (cf.dwMask & CFM_UNDERLINE)
        font.setUnderline(cf.bUnderline);
    r->SetDefaultFont(font);
    if (cf.dwMask & CFM_COLOR) {
        r->hasTextColor = true;
        // The alpha is forced to opaque, so 0x00FF0000 is drawn as full red.
        r->textColor = PenColor(cf.dwColor | 0xFF000000);
        if (r->edit) {
            QPalette pal = r->edit->palette();
            pal.setColor(QPalette::Text, r->textColor);
            r->edit->setPalette(pal);
        }
    }
}

TParaFormat CRichEditUI::GetParaFormatAt(long pos) const {
    QTextBlock b = r->Doc()->findBlock(int(std::clamp(pos, 0L, GetTextLength())));
    QTextBlockFormat f = b.blockFormat();
    TParaFormat pf;
    pf.dwMask = PFM_INDENT | PFM_ALIGN | PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_LINESPACING;
    pf.nIndent = int(std::lround(f.leftMargin()));
    Qt::Alignment a = f.alignment();
    // Justified text matches neither test and is reported as DT_LEFT.
    pf.uAlign = (a & Qt::AlignHCenter) ? DT_CENTER : ((a & Qt::AlignRight) ? DT_RIGHT : DT_LEFT);
    pf.nSpaceBefore = int(std::lround(f.topMargin()));
    pf.nSpaceAfter = int(std::lround(f.bottomMargin()));
    // Line spacing is a percentage here; minimum, fixed and default line heights are all reported
    // as 100.
    pf.nLineSpacing = f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(f.lineHeight()) : 100;
    return pf;
}

void CRichEditUI::SetParaFormat(const TParaFormat& pf) {
    QTextBlockFormat f;
    if (pf.dwMask & PFM_INDENT)
        f.setLeftMargin(pf.nIndent);
    if (pf.dwMask & PFM_ALIGN)
        f.setAlignment(pf.uAlign == DT_CENTER ? Qt::AlignHCenter
                                              : (pf.uAlign == DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft));
    if (pf.dwMask & PFM_SPACEBEFORE)
        f.setTopMargin(pf.nSpaceBefore);
    if (pf.dwMask & PFM_SPACEAFTER)
        f.setBottomMargin(pf.nSpaceAfter);
    if (pf.dwMask & PFM_LINESPACING)
        f.setLineHeight(pf.nLineSpacing, QTextBlockFormat::ProportionalHeight);
    // Merging touches the paragraphs the selection reaches and leaves properties outside the mask
    // as they are. The text does not change, so the cursor need not be set back.
    QTextCursor c = r->Cursor();
    c.mergeBlockFormat(f);
}

// A width of zero or less means the control's own width. The height comes from the shared document
// while edits wait, from the current layout if it already has this width, and otherwise from a
// clone, so that measuring does not reflow the text on display.
double CRichEditUI::GetContentHeight(int width) const {
    if (width <= 0)
        width = GetWidth();
    QTextDocument* own = r->doc;
    if (!own)
        return r->DeferredHeight(width);
    if (own->textWidth() == width)
        return own->size().height();
    std::unique_ptr<QTextDocument> doc(own->clone());
    // Object handlers are registered with a layout, and the clone has a layout of its own, so it
    // needs them before it is measured.
    r->RegisterHandler(doc.get());
    doc->setDefaultFont(own->defaultFont());
    doc->setTextWidth(std::max(1, width));
    return doc->size().height();
}

// Rounded up so the last line fits: 40.2 becomes 41.
int CRichEditUI::GetNaturalHeight(int width) const { return int(std::ceil(GetContentHeight(width))); }

// The result is in global screen coordinates, unlike the point CharFromPos() takes, which is
// relative to the manager's paint widget.
POINT CRichEditUI::GetCaretPos() const {
    QTextEdit* view = r->View();
    QPoint p = view->viewport()->mapToGlobal(view->cursorRect().topLeft());
    return POINT{p.x(), p.y()};
}

// Gives -1 without a paint widget or when the point lies outside the viewport. The host is checked
// before View(), so a control without one does not create its widget here. mapFrom needs the host
// to be an ancestor of the viewport.
long CRichEditUI::CharFromPos(POINT pt) const {
    QWidget* host = m_pManager ? m_pManager->GetPaintWidget() : nullptr;
    if (!host)
        return -1;
    QTextEdit* view = r->View();
    QPoint local = view->viewport()->mapFrom(host, QPoint(pt.x, pt.y));
    if (!view->viewport()->rect().contains(local))
        return -1;
    return view->cursorForPosition(local).position();
}

void CRichEditUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    CWidgetHostUI::SetManager(manager, parent, init);
}

void CRichEditUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "readonly")
        SetReadOnly(ParseBool(value));
    else if (n == "maxchar")
        LimitText(ParseInt(value));
    else if (n == "wantreturn")
        SetWantReturn(ParseBool(value));
    else if (n == "autourl")
        SetAutoURLDetect(ParseBool(value));
    else if (n == "text")
        SetText(value);
    else if (n == "vscrollbar") {
        // Stored as well as applied, so a view made later starts with the same policy.
        r->scrollPolicy = ParseBool(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (r->edit)
            r->edit->setVerticalScrollBarPolicy(r->scrollPolicy);
    } else if (n == "font" && m_pManager) {
        r->SetDefaultFont(m_pManager->GetFont(ParseInt(value, -1)));
    } else
        CWidgetHostUI::SetAttribute(name, value);
}

}  // namespace DuiLib
