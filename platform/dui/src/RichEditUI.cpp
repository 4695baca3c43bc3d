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
[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("RichEdit", []() -> CControlUI* { return new CRichEditUI; });
    return true;
}();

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
    if (cf.nHalfPoints > 0)
        f.setFontPointSize(cf.nHalfPoints / 2.0);
    if (cf.bHasColor)
        f.setForeground(PenColor(cf.dwColor));
    if (cf.bHasHighlight)
        f.setBackground(PenColor(cf.dwHighlight));
    f.setFontWeight(cf.bBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(cf.bItalic);
    f.setFontUnderline(cf.bUnderline);
    return f;
}

QTextBlockFormat RtfParaToQ(const TRtfParaFormat& pf, int dpi) {
    auto px = [dpi](int twips) { return twips * double(dpi) / 1440.0; };
    QTextBlockFormat f;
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
        const TRtfParagraph& para = doc.paragraphs[i];
        if (!para.runs.empty() || para.bEnded)
            c.setBlockFormat(RtfParaToQ(para.pf, dpi));
        for (const TRtfRun& run : para.runs)
            c.insertText(run.text, RtfCharToQ(run.cf));
        if (para.bEnded && i + 1 < n)
            c.insertBlock(RtfParaToQ(doc.paragraphs[i + 1].pf, dpi), RtfCharToQ(doc.endFormat));
    }
}
}  // namespace

CRichEditUI::CRichEditUI() {
    r = new Impl(this);
    QObject::connect(r->doc, &QTextDocument::contentsChange, r, [this](int pos, int removed, int added) {
        ++r->revision;
        r->OnContentsChange(pos, removed, added);
    });
}

QTextEdit* CRichEditUI::Impl::MakeView() {
    auto* view = new RichTextEdit;
    view->impl = this;
    view->setFrameShape(QFrame::NoFrame);
    view->setAcceptRichText(true);
    // the document keeps the width it had: the view lays it out anew when it is resized, as it
    // does its own
    const QSizeF pageSize = doc->pageSize();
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
    QObject::connect(view, &QTextEdit::selectionChanged, this, [this] {
        if ((owner->m_dwEventMask & ENM_SELCHANGE) && owner->m_pManager)
            owner->m_pManager->SendNotify(owner, "selchange");
    });
    return view;
}

QTextEdit* CRichEditUI::Impl::View() const {
    if (!edit)
        owner->SetWidget(const_cast<Impl*>(this)->MakeView());
    return edit;
}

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

QColor CRichEditUI::Impl::DefaultTextColor() const {
    if (edit)
        return edit->palette().text().color();
    return hasTextColor ? textColor : QApplication::palette("QTextEdit").text().color();
}

CRichEditUI::~CRichEditUI() {
    // The view goes first (with its signals), then the helper. A closed window may have taken the
    // view with it already.
    QObject::disconnect(r->doc, nullptr, r, nullptr);
    if (r->edit) {
        if (r->viewport)
            r->viewport->removeEventFilter(r);
        static_cast<RichTextEdit*>(r->edit.data())->impl = nullptr;
        QObject::disconnect(r->edit, nullptr, r, nullptr);
    }
    SetWidget(nullptr);
    r->ReleaseObjects();
    delete r;
}

const char* CRichEditUI::GetClass() const { return "RichEditUI"; }

void* CRichEditUI::GetInterface(const std::string& name) {
    if (name == "RichEdit")
        return static_cast<CRichEditUI*>(this);
    return CWidgetHostUI::GetInterface(name);
}

UINT CRichEditUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

QTextEdit* CRichEditUI::GetTextEdit() const { return r->View(); }

QTextDocument* CRichEditUI::GetDocument() const { return r->doc; }

QWidget* CRichEditUI::MakeWidget() { return r->MakeView(); }

unsigned CRichEditUI::GetContentRevision() const { return r->revision; }

std::string CRichEditUI::GetText() const { return FromQ(r->doc->toPlainText()); }

void CRichEditUI::SetText(const std::string& text) {
    m_sText = text;
    if (r->edit) {
        // New text takes the default format, not what the caret carried.
        r->edit->setCurrentCharFormat(QTextCharFormat());
        r->edit->setPlainText(ToQ(text));
    } else {
        // what the view does for it: the text replaces everything in the default format, the undo
        // history goes, the caret stands at the start
        const bool undo = r->doc->isUndoRedoEnabled();
        r->doc->setUndoRedoEnabled(false);
        if (text.empty()) {
            r->doc->clear();
        } else {
            QTextCursor all(r->doc);
            all.beginEditBlock();
            r->doc->setPlainText(ToQ(text));
            r->doc->setUndoRedoEnabled(false);
            all.select(QTextCursor::Document);
            all.setCharFormat(QTextCharFormat());
            all.endEditBlock();
        }
        r->doc->setUndoRedoEnabled(undo);
        r->doc->setModified(false);
        r->cursor = QTextCursor(r->doc);
        r->cursor.setCharFormat(QTextCharFormat());
    }
    r->SyncObjects();
}

std::string CRichEditUI::GetHtml() const { return FromQ(r->doc->toHtml()); }
void CRichEditUI::SetHtml(const std::string& html) {
    r->View()->setHtml(ToQ(html));
    r->SyncObjects();
}

long CRichEditUI::GetTextLength() const { return r->doc->characterCount() - 1; }

void CRichEditUI::AppendText(const std::string& text, bool canUndo) {
    QTextDocument* doc = r->doc;
    bool undo = doc->isUndoRedoEnabled();
    if (!canUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.insertText(ToQ(text), TextFormatOf(c.charFormat()));
    if (!canUndo)
        doc->setUndoRedoEnabled(undo);
}

void CRichEditUI::ReplaceSel(const std::string& text, bool canUndo) {
    QTextDocument* doc = r->doc;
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

long CRichEditUI::SetTextEx(const std::string& text, DWORD flags) {
    QTextDocument* doc = r->doc;
    bool keepUndo = (flags & ST_KEEPUNDO) != 0;
    bool whole = (flags & ST_SELECTION) == 0;
    bool undo = doc->isUndoRedoEnabled();
    if (!keepUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c = r->Cursor();
    if (whole)
        c.select(QTextCursor::Document);
    long before = GetTextLength() - (c.selectionEnd() - c.selectionStart());
    c.beginEditBlock();
    c.removeSelectedText();
    if (whole) {
        c.setBlockFormat(QTextBlockFormat());
        c.setCharFormat(QTextCharFormat());
    }
    TRtfDocument rtf;
    bool isRtf = ReadRtf(text, &rtf);
    if (isRtf)
        InsertRtf(c, rtf, whole, r->DpiY());
    else
        c.insertText(ToQ(text));
    c.endEditBlock();
    if (isRtf)
        c.setCharFormat(RtfCharToQ(rtf.endFormat));
    r->SetCursor(c);
    if (!keepUndo) {
        doc->setUndoRedoEnabled(undo);
        r->FreeUnreachableObjects();
    }
    return std::max(0L, GetTextLength() - before);
}

std::string CRichEditUI::GetSelText() const {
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
    if (start < 0) {
        c.movePosition(QTextCursor::End);
    } else {
        c.setPosition(int(std::min(start, len)));
        c.setPosition(int(end < 0 ? len : std::min(end, len)), QTextCursor::KeepAnchor);
    }
    r->SetCursor(c);
}

void CRichEditUI::SetSelAll() {
    if (r->edit)
        r->edit->selectAll();
    else
        r->cursor.select(QTextCursor::Document);
}
void CRichEditUI::SetSelNone() { SetSel(-1, 0); }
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
bool CRichEditUI::CanUndo() const { return r->doc->isUndoAvailable(); }
void CRichEditUI::Undo() { r->View()->undo(); }
void CRichEditUI::Redo() { r->View()->redo(); }

void CRichEditUI::Clear() {
    QTextCursor c = r->Cursor();
    c.removeSelectedText();
    r->SetCursor(c);
}

bool CRichEditUI::IsReadOnly() const { return r->edit ? r->edit->isReadOnly() : r->readOnly; }
void CRichEditUI::SetReadOnly(bool readOnly) {
    r->readOnly = readOnly;
    if (r->edit)
        r->edit->setReadOnly(readOnly);
}

void CRichEditUI::LimitText(long max) { m_nLimit = std::max(0L, max); }

void CRichEditUI::SetAutoURLDetect(bool detect) {
    m_bAutoUrl = detect;
    if (detect && !r->busy) {
        r->busy = true;
        r->DetectUrls(0, int(GetTextLength()));
        r->busy = false;
    }
}

TCharFormat CRichEditUI::GetCharFormatAt(long pos) const {
    QTextCursor c(r->doc);
    c.setPosition(int(std::clamp(pos <= 0 ? 1L : pos, 0L, GetTextLength())));
    QTextCharFormat f = c.charFormat();
    QFont font = f.font();
    TCharFormat cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK;
    cf.sFace = FromQ(font.family());
    cf.nPointSize = int(std::lround(font.pointSizeF()));
    QColor color = f.foreground().style() == Qt::NoBrush ? r->DefaultTextColor() : f.foreground().color();
    cf.dwColor = 0xFF000000 | (DWORD(color.red()) << 16) | (DWORD(color.green()) << 8) | DWORD(color.blue());
    cf.bBold = font.bold();
    cf.bItalic = font.italic();
    cf.bUnderline = font.underline();
    if (f.isAnchor())
        cf.sLink = FromQ(f.anchorHref());
    return cf;
}

void CRichEditUI::SetSelectionCharFormat(const TCharFormat& cf) {
    if (r->edit)
        r->edit->mergeCurrentCharFormat(ToQFormat(cf));
    else
        r->cursor.mergeCharFormat(ToQFormat(cf));
}

void CRichEditUI::SetDefaultCharFormat(const TCharFormat& cf) {
    QFont font = r->doc->defaultFont();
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
    r->doc->setDefaultFont(font);
    ++r->revision;
    if (cf.dwMask & CFM_COLOR) {
        r->hasTextColor = true;
        r->textColor = PenColor(cf.dwColor | 0xFF000000);
        if (r->edit) {
            QPalette pal = r->edit->palette();
            pal.setColor(QPalette::Text, r->textColor);
            r->edit->setPalette(pal);
        }
    }
}

TParaFormat CRichEditUI::GetParaFormatAt(long pos) const {
    QTextBlock b = r->doc->findBlock(int(std::clamp(pos, 0L, GetTextLength())));
    QTextBlockFormat f = b.blockFormat();
    TParaFormat pf;
    pf.dwMask = PFM_INDENT | PFM_ALIGN | PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_LINESPACING;
    pf.nIndent = int(std::lround(f.leftMargin()));
    Qt::Alignment a = f.alignment();
    pf.uAlign = (a & Qt::AlignHCenter) ? DT_CENTER : ((a & Qt::AlignRight) ? DT_RIGHT : DT_LEFT);
    pf.nSpaceBefore = int(std::lround(f.topMargin()));
    pf.nSpaceAfter = int(std::lround(f.bottomMargin()));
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
    QTextCursor c = r->Cursor();
    c.mergeBlockFormat(f);
}

int CRichEditUI::GetNaturalHeight(int width) const {
    if (width <= 0)
        width = GetWidth();
    QTextDocument* own = r->doc;
    if (own->textWidth() == width)
        return int(std::ceil(own->size().height()));
    std::unique_ptr<QTextDocument> doc(own->clone());
    r->RegisterHandler(doc.get());
    doc->setDefaultFont(own->defaultFont());
    doc->setTextWidth(std::max(1, width));
    return int(std::ceil(doc->size().height()));
}

POINT CRichEditUI::GetCaretPos() const {
    QTextEdit* view = r->View();
    QPoint p = view->viewport()->mapToGlobal(view->cursorRect().topLeft());
    return POINT{p.x(), p.y()};
}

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
        r->scrollPolicy = ParseBool(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (r->edit)
            r->edit->setVerticalScrollBarPolicy(r->scrollPolicy);
    } else if (n == "font" && m_pManager) {
        r->doc->setDefaultFont(m_pManager->GetFont(ParseInt(value, -1)));
        ++r->revision;
    } else
        CWidgetHostUI::SetAttribute(name, value);
}

}  // namespace DuiLib
