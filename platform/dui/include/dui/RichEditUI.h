// A rich edit over a hosted QTextEdit: plain, rich and RTF text, selection and clipboard operations,
// character and paragraph formats, read-only, a maximum length, an event mask for "textchanged",
// automatic URL detection ("link" with the character range in wParam/lParam), the natural height
// of the content at a width and the caret position on the screen. Positions count characters
// (UTF-16 units) from the start of the document. Embedded objects (RichEditOle.h) stand on one
// character each (WCH_EMBEDDING in the text); the rich edit holds a reference to each object while
// its character is in the document or an undo step can bring it back.
#pragma once

#include "dui/RichEditOle.h"
#include "dui/WidgetHostUI.h"

class QTextDocument;
class QTextEdit;

namespace DuiLib {

// Event mask bits (SetEventMask).
enum : DWORD { ENM_NONE = 0, ENM_CHANGE = 0x00000001, ENM_SELCHANGE = 0x00080000, ENM_LINK = 0x04000000 };

// Which members of TCharFormat count.
enum : DWORD {
    CFM_FACE = 0x1,
    CFM_SIZE = 0x2,
    CFM_COLOR = 0x4,
    CFM_BOLD = 0x8,
    CFM_ITALIC = 0x10,
    CFM_UNDERLINE = 0x20,
    CFM_LINK = 0x40
};

struct TCharFormat {
    DWORD dwMask = 0;
    std::string sFace;
    int nPointSize = 0;
    DWORD dwColor = 0;  // 0xAARRGGBB (alpha ignored)
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    std::string sLink;  // target of a link; empty: none
};

// Which members of TParaFormat count.
enum : DWORD {
    PFM_INDENT = 0x1,
    PFM_ALIGN = 0x2,
    PFM_SPACEBEFORE = 0x4,
    PFM_SPACEAFTER = 0x8,
    PFM_LINESPACING = 0x10
};

// SetTextEx flags.
enum : DWORD { ST_DEFAULT = 0, ST_KEEPUNDO = 1, ST_SELECTION = 2 };

struct TParaFormat {
    DWORD dwMask = 0;
    int nIndent = 0;         // left indent in pixels
    UINT uAlign = DT_LEFT;   // DT_LEFT, DT_CENTER or DT_RIGHT
    int nSpaceBefore = 0;    // pixels
    int nSpaceAfter = 0;     // pixels
    int nLineSpacing = 100;  // percent of a single line
};

class VTDUI_API CRichEditUI : public CWidgetHostUI {
public:
    CRichEditUI();
    ~CRichEditUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    // The view, made now if the control has not been shown yet (it is made when first shown).
    QTextEdit* GetTextEdit() const;
    // The content, with or without a view. The document is made when first needed: while no one
    // is told of changes (no ENM_CHANGE or no manager), no limit is set and no object inserted,
    // text set or appended waits for it, and GetContentHeight measures without it.
    QTextDocument* GetDocument() const;
    // Grows whenever what the document shows may have changed size: an edit of text or formats,
    // an embedded object laid out anew, a default font set here. (Fonts set on the QTextEdit
    // itself show in its document's defaultFont.)
    unsigned GetContentRevision() const;

    std::string GetText() const override;  // plain text
    void SetText(const std::string& text) override;
    std::string GetHtml() const;
    void SetHtml(const std::string& html);
    long GetTextLength() const;
    // Appends at the end in the default format.
    void AppendText(const std::string& text, bool canUndo = false);
    // Replaces the selection (inserts at the caret when it is empty).
    void ReplaceSel(const std::string& text, bool canUndo = true);
    void InsertHtml(const std::string& html);
    // RTF (text starting with "{\rtf", see RtfReader.h) or plain text: replaces the whole content,
    // or the selection with ST_SELECTION. Without ST_KEEPUNDO the undo history is dropped. What is
    // typed next after an RTF insertion takes the RTF's last character format. Returns the number
    // of characters inserted.
    long SetTextEx(const std::string& text, DWORD flags = ST_DEFAULT);
    std::string GetSelText() const;

    void GetSel(long& start, long& end) const;
    // end -1: to the end; start -1: no selection (the caret goes to the end).
    void SetSel(long start, long end);
    void SetSelAll();
    void SetSelNone();
    void Copy();
    void Cut();
    void Paste();
    bool CanUndo() const;
    void Undo();
    void Redo();
    void Clear();  // deletes the selection

    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Maximum length in characters; 0: no limit. Input beyond it is cut.
    void LimitText(long max);
    long GetLimitText() const { return m_nLimit; }
    DWORD GetEventMask() const { return m_dwEventMask; }
    void SetEventMask(DWORD mask) { m_dwEventMask = mask; }
    bool GetAutoURLDetect() const { return m_bAutoUrl; }
    void SetAutoURLDetect(bool detect);
    // With it off (skin "wantreturn" false), Return, alone or with Ctrl, inserts nothing and sends
    // "return" (wParam 1 when Ctrl was held), so that the owner decides; Shift+Return still breaks
    // the line. On by default.
    bool IsWantReturn() const { return m_bWantReturn; }
    void SetWantReturn(bool want) { m_bWantReturn = want; }

    // The format of the character before pos (at pos 0: the first character).
    TCharFormat GetCharFormatAt(long pos) const;
    // Applies the members in dwMask to the selection (to what is typed next when it is empty).
    void SetSelectionCharFormat(const TCharFormat& cf);
    // The format of new text and of the whole document where it has none.
    void SetDefaultCharFormat(const TCharFormat& cf);
    TParaFormat GetParaFormatAt(long pos) const;
    void SetParaFormat(const TParaFormat& pf);  // paragraphs touched by the selection

    // Height in pixels the content needs at width (the control's width when 0).
    int GetNaturalHeight(int width = 0) const;
    // The same height as laid out, not rounded.
    double GetContentHeight(int width = 0) const;
    // The caret's top-left corner on the screen.
    POINT GetCaretPos() const;
    // The character position at a point in window client coordinates, or -1.
    long CharFromPos(POINT pt) const;

    // Embedded objects. InsertObject puts reo->poleobj at reo->cp (REO_CP_SELECTION: in place of the
    // selection, the caret then after it), gives it the rich edit's client site and asks its
    // IViewObject to draw it. Sizes follow reo->sizel, or the object's extent when that is 0 x 0.
    HRESULT InsertObject(REOBJECT* reo);
    LONG GetObjectCount() const;
    // iob: the index in text order, REO_IOB_USE_CP (the object at reo->cp) or REO_IOB_SELECTION
    // (the object at the selection's start). Interfaces asked for in flags come with a reference.
    HRESULT GetObject(LONG iob, REOBJECT* reo, DWORD flags) const;
    // A client site for an object about to be inserted (the caller releases it).
    HRESULT GetClientSite(IOleClientSite** site);
    // SEL_ bits of the selection.
    WORD GetSelectionType() const;
    // The position of the object under a point in window client coordinates, or -1.
    LONG GetObjectAtPoint(POINT pt) const;
    // The rectangle of the object at cp in window client coordinates; false when there is none.
    bool GetObjectRect(LONG cp, RECT* rc) const;
    // The same operations as an interface (the caller releases it); E_POINTER when ppv is null.
    HRESULT GetRichEditOle(IRichEditOle** ppv);
    // The owner's hooks (null: none). The rich edit keeps a reference.
    void SetOleCallback(IRichEditOleCallback* callback);
    IRichEditOleCallback* GetOleCallback() const;

    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

    struct Impl;  // private to the toolkit

protected:
    QWidget* MakeWidget() override;

private:
    Impl* r;
    friend struct Impl;

    DWORD m_dwEventMask = ENM_CHANGE | ENM_LINK;
    long m_nLimit = 0;
    bool m_bAutoUrl = false;
    bool m_bWantReturn = true;
};

}  // namespace DuiLib
