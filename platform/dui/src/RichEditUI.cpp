#include "dui/RichEditUI.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "UIUtil.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

using namespace detail;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("RichEdit", [] () -> CControlUI* { return new CRichEditUI; });
    return true;
}();

// Marks links found by detection, so later edits can take them away again.
constexpr int kAutoLinkProperty = QTextFormat::UserProperty + 1;

const QRegularExpression& UrlPattern() {
    static const QRegularExpression re(R"((?:https?://|ftp://|www\.)[^\s<>"']+[^\s<>"'.,;:!?)\]])",
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QTextCharFormat ToQFormat(const TCharFormat& cf) {
    QTextCharFormat f;
    if (cf.dwMask & CFM_FACE)
        f.setFontFamily(ToQ(cf.sFace));
    if ((cf.dwMask & CFM_SIZE) && cf.nPointSize > 0)
        f.setFontPointSize(cf.nPointSize);
    if (cf.dwMask & CFM_COLOR)
        f.setForeground(QColor(int((cf.dwColor >> 16) & 0xFF), int((cf.dwColor >> 8) & 0xFF), int(cf.dwColor & 0xFF)));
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
}  // namespace

struct CRichEditUI::Impl : QObject {
    CRichEditUI* owner;
    QTextEdit* edit;
    QWidget* viewport;
    bool busy = false;

    Impl(CRichEditUI* o, QTextEdit* e) : owner(o), edit(e), viewport(e->viewport()) {}

    void OnContentsChange(int pos, int removed, int added) {
        if (busy)
            return;
        busy = true;
        QTextDocument* doc = edit->document();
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
        if (removed != added || added > 0)
            if ((owner->m_dwEventMask & ENM_CHANGE) && owner->m_pManager)
                owner->m_pManager->SendNotify(owner, DUI_MSGTYPE_TEXTCHANGED);
    }

    // Re-detects links in the blocks between from and to.
    void DetectUrls(int from, int to) {
        QTextDocument* doc = edit->document();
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
        QTextDocument* doc = edit->document();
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
        QTextBlock block = edit->document()->findBlock(pos);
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

CRichEditUI::CRichEditUI() {
    auto* edit = new QTextEdit;
    edit->setFrameShape(QFrame::NoFrame);
    edit->setAcceptRichText(true);
    SetWidget(edit);
    r = new Impl(this, edit);
    edit->viewport()->installEventFilter(r);
    QObject::connect(edit->document(), &QTextDocument::contentsChange, r,
                     [this](int pos, int removed, int added) { r->OnContentsChange(pos, removed, added); });
    QObject::connect(edit, &QTextEdit::selectionChanged, r, [this] {
        if ((m_dwEventMask & ENM_SELCHANGE) && m_pManager)
            m_pManager->SendNotify(this, "selchange");
    });
}

CRichEditUI::~CRichEditUI() {
    // The widget goes first (with its signals), then the helper.
    r->viewport->removeEventFilter(r);
    QObject::disconnect(r->edit->document(), nullptr, r, nullptr);
    QObject::disconnect(r->edit, nullptr, r, nullptr);
    SetWidget(nullptr);
    delete r;
}

const char* CRichEditUI::GetClass() const { return "RichEditUI"; }

void* CRichEditUI::GetInterface(const std::string& name) {
    if (name == "RichEdit")
        return static_cast<CRichEditUI*>(this);
    return CWidgetHostUI::GetInterface(name);
}

UINT CRichEditUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

QTextEdit* CRichEditUI::GetTextEdit() const { return r->edit; }

std::string CRichEditUI::GetText() const { return FromQ(r->edit->toPlainText()); }

void CRichEditUI::SetText(const std::string& text) {
    m_sText = text;
    r->edit->setPlainText(ToQ(text));
}

std::string CRichEditUI::GetHtml() const { return FromQ(r->edit->toHtml()); }
void CRichEditUI::SetHtml(const std::string& html) { r->edit->setHtml(ToQ(html)); }

long CRichEditUI::GetTextLength() const { return r->edit->document()->characterCount() - 1; }

void CRichEditUI::AppendText(const std::string& text, bool canUndo) {
    QTextDocument* doc = r->edit->document();
    bool undo = doc->isUndoRedoEnabled();
    if (!canUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.insertText(ToQ(text));
    if (!canUndo)
        doc->setUndoRedoEnabled(undo);
}

void CRichEditUI::ReplaceSel(const std::string& text, bool canUndo) {
    QTextDocument* doc = r->edit->document();
    bool undo = doc->isUndoRedoEnabled();
    if (!canUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c = r->edit->textCursor();
    c.insertText(ToQ(text));
    r->edit->setTextCursor(c);
    if (!canUndo)
        doc->setUndoRedoEnabled(undo);
}

void CRichEditUI::InsertHtml(const std::string& html) {
    QTextCursor c = r->edit->textCursor();
    c.insertHtml(ToQ(html));
    r->edit->setTextCursor(c);
}

std::string CRichEditUI::GetSelText() const {
    return FromQ(r->edit->textCursor().selectedText().replace(QChar(0x2029), QChar('\n')));
}

void CRichEditUI::GetSel(long& start, long& end) const {
    QTextCursor c = r->edit->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
}

void CRichEditUI::SetSel(long start, long end) {
    long len = GetTextLength();
    QTextCursor c = r->edit->textCursor();
    if (start < 0) {
        c.movePosition(QTextCursor::End);
    } else {
        c.setPosition(int(std::min(start, len)));
        c.setPosition(int(end < 0 ? len : std::min(end, len)), QTextCursor::KeepAnchor);
    }
    r->edit->setTextCursor(c);
}

void CRichEditUI::SetSelAll() { r->edit->selectAll(); }
void CRichEditUI::SetSelNone() { SetSel(-1, 0); }
void CRichEditUI::Copy() { r->edit->copy(); }
void CRichEditUI::Cut() { r->edit->cut(); }
void CRichEditUI::Paste() { r->edit->paste(); }
bool CRichEditUI::CanUndo() const { return r->edit->document()->isUndoAvailable(); }
void CRichEditUI::Undo() { r->edit->undo(); }
void CRichEditUI::Redo() { r->edit->redo(); }

void CRichEditUI::Clear() {
    QTextCursor c = r->edit->textCursor();
    c.removeSelectedText();
    r->edit->setTextCursor(c);
}

bool CRichEditUI::IsReadOnly() const { return r->edit->isReadOnly(); }
void CRichEditUI::SetReadOnly(bool readOnly) { r->edit->setReadOnly(readOnly); }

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
    QTextCursor c(r->edit->document());
    c.setPosition(int(std::clamp(pos <= 0 ? 1L : pos, 0L, GetTextLength())));
    QTextCharFormat f = c.charFormat();
    QFont font = f.font();
    TCharFormat cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK;
    cf.sFace = FromQ(font.family());
    cf.nPointSize = int(std::lround(font.pointSizeF()));
    QColor color = f.foreground().style() == Qt::NoBrush ? r->edit->palette().text().color()
                                                         : f.foreground().color();
    cf.dwColor = 0xFF000000 | (DWORD(color.red()) << 16) | (DWORD(color.green()) << 8) | DWORD(color.blue());
    cf.bBold = font.bold();
    cf.bItalic = font.italic();
    cf.bUnderline = font.underline();
    if (f.isAnchor())
        cf.sLink = FromQ(f.anchorHref());
    return cf;
}

void CRichEditUI::SetSelectionCharFormat(const TCharFormat& cf) {
    r->edit->mergeCurrentCharFormat(ToQFormat(cf));
}

void CRichEditUI::SetDefaultCharFormat(const TCharFormat& cf) {
    QFont font = r->edit->document()->defaultFont();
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
    r->edit->document()->setDefaultFont(font);
    if (cf.dwMask & CFM_COLOR) {
        QPalette pal = r->edit->palette();
        pal.setColor(QPalette::Text, PenColor(cf.dwColor | 0xFF000000));
        r->edit->setPalette(pal);
    }
}

TParaFormat CRichEditUI::GetParaFormatAt(long pos) const {
    QTextBlock b = r->edit->document()->findBlock(int(std::clamp(pos, 0L, GetTextLength())));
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
        f.setAlignment(pf.uAlign == DT_CENTER ? Qt::AlignHCenter : (pf.uAlign == DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft));
    if (pf.dwMask & PFM_SPACEBEFORE)
        f.setTopMargin(pf.nSpaceBefore);
    if (pf.dwMask & PFM_SPACEAFTER)
        f.setBottomMargin(pf.nSpaceAfter);
    if (pf.dwMask & PFM_LINESPACING)
        f.setLineHeight(pf.nLineSpacing, QTextBlockFormat::ProportionalHeight);
    QTextCursor c = r->edit->textCursor();
    c.mergeBlockFormat(f);
}

int CRichEditUI::GetNaturalHeight(int width) const {
    if (width <= 0)
        width = GetWidth();
    std::unique_ptr<QTextDocument> doc(r->edit->document()->clone());
    doc->setDefaultFont(r->edit->document()->defaultFont());
    doc->setTextWidth(std::max(1, width));
    return int(std::ceil(doc->size().height()));
}

POINT CRichEditUI::GetCaretPos() const {
    QPoint p = r->edit->viewport()->mapToGlobal(r->edit->cursorRect().topLeft());
    return POINT{p.x(), p.y()};
}

long CRichEditUI::CharFromPos(POINT pt) const {
    QWidget* host = m_pManager ? m_pManager->GetPaintWidget() : nullptr;
    if (!host)
        return -1;
    QPoint local = r->edit->viewport()->mapFrom(host, QPoint(pt.x, pt.y));
    if (!r->edit->viewport()->rect().contains(local))
        return -1;
    return r->edit->cursorForPosition(local).position();
}

void CRichEditUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    CWidgetHostUI::SetManager(manager, parent, init);
}

void CRichEditUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "readonly")
        SetReadOnly(ParseBool(value));
    else if (name == "maxchar")
        LimitText(ParseInt(value));
    else if (name == "autourl")
        SetAutoURLDetect(ParseBool(value));
    else if (name == "text")
        SetText(value);
    else if (name == "vscrollbar")
        r->edit->setVerticalScrollBarPolicy(ParseBool(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (name == "font" && m_pManager)
        r->edit->document()->setDefaultFont(m_pManager->GetFont(ParseInt(value, -1)));
    else
        CWidgetHostUI::SetAttribute(name, value);
}

}  // namespace DuiLib
