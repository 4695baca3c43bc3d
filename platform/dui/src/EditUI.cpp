/*
 * Wraps a QLineEdit as a dialog control that markup can create under the name "Edit". The widget
 * holds the live state, such as text, read-only mode and validator, and most accessors go straight
 * to it through GetEdit. Its textChanged and returnPressed signals become manager notifications.
 * Colours and the font index are also kept in members, because the palette is rebuilt from them
 * and the font can only be looked up once a manager is attached.
 */
#include "dui/EditUI.h"

#include <string_view>

#include <algorithm>

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "UIUtil.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

using namespace detail;

namespace {
// The initialiser exists for its side effect: it registers the factory during static
// initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("Edit", []() -> CControlUI* { return new CEditUI; });
    return true;
}();
}  // namespace

CEditUI::CEditUI() {
    auto* edit = new QLineEdit;
    edit->setFrame(false);
    SetWidget(edit);
    // textChanged also fires for changes made by code, so SetText with a different text notifies
    // too. Before a manager is attached nothing is sent. Using edit as the context object ends the
    // connection when the widget is destroyed.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString&) {
        if (m_pManager)
            m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
    });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
        if (m_pManager)
            m_pManager->SendNotify(this, DUI_MSGTYPE_RETURN);
    });
}

const char* CEditUI::GetClass() const { return "EditUI"; }

void* CEditUI::GetInterface(const std::string& name) {
    // The pointer travels as void*, so the caller must cast it back to exactly CEditUI*.
    if (name == "Edit")
        return static_cast<CEditUI*>(this);
    return CWidgetHostUI::GetInterface(name);
}

UINT CEditUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

// The unchecked cast relies on the constructor having hosted a QLineEdit; hosting another widget
// type would break every accessor that uses it.
QLineEdit* CEditUI::GetEdit() const { return static_cast<QLineEdit*>(GetWidget()); }

// Reads the widget, not m_sText, because typing changes only the widget.
std::string CEditUI::GetText() const { return FromQ(GetEdit()->text()); }

void CEditUI::SetText(const std::string& text) {
    m_sText = text;
    GetEdit()->setText(ToQ(text));
}

// Zero or a negative max restores 32767, QLineEdit's default limit.
void CEditUI::SetMaxChar(int max) { GetEdit()->setMaxLength(max > 0 ? max : 32767); }
int CEditUI::GetMaxChar() const { return GetEdit()->maxLength(); }
void CEditUI::SetReadOnly(bool readOnly) { GetEdit()->setReadOnly(readOnly); }
bool CEditUI::IsReadOnly() const { return GetEdit()->isReadOnly(); }

void CEditUI::SetPasswordMode(bool password) {
    GetEdit()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}
bool CEditUI::IsPasswordMode() const { return GetEdit()->echoMode() == QLineEdit::Password; }

void CEditUI::SetNumberOnly(bool numberOnly) {
    QLineEdit* e = GetEdit();
    const QValidator* old = e->validator();
    e->setValidator(numberOnly ? new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e) : nullptr);
    // setValidator does not delete the previous validator, which would otherwise stay a child of
    // the edit until that is destroyed. Deleting it after the swap means the edit never points at
    // a dead object.
    delete old;
}
// The validator itself is the flag, so installing one for another purpose would make this return
// true.
bool CEditUI::IsNumberOnly() const { return GetEdit()->validator() != nullptr; }

void CEditUI::SetPromptText(const std::string& text) { GetEdit()->setPlaceholderText(ToQ(text)); }
std::string CEditUI::GetPromptText() const { return FromQ(GetEdit()->placeholderText()); }

void CEditUI::SetTextColor(DWORD color) {
    m_dwTextColor = color;
    ApplyPalette();
}

void CEditUI::SetNativeEditBkColor(DWORD color) {
    m_dwEditBkColor = color;
    ApplyPalette();
}

void CEditUI::SetFont(int index) {
    m_iFont = index;
    if (m_pManager)
        GetEdit()->setFont(m_pManager->GetFont(index));
}

void CEditUI::ApplyPalette() {
    QPalette pal = GetEdit()->palette();
    // A zero colour counts as unset and leaves its palette role untouched.
    if (m_dwTextColor) {
        pal.setColor(QPalette::Text, PenColor(m_dwTextColor));
        // the prompt follows the text colour, half as strong (Qt derives it only once)
        QColor prompt = PenColor(m_dwTextColor);
        prompt.setAlpha(128);
        pal.setColor(QPalette::PlaceholderText, prompt);
    }
    if (m_dwEditBkColor)
        pal.setColor(QPalette::Base, FillColor(m_dwEditBkColor | 0xFF000000));
    GetEdit()->setPalette(pal);
}

void CEditUI::SetSel(long start, long end) {
    QLineEdit* e = GetEdit();
    int len = e->text().size();
    int s = int(std::clamp<long>(start, 0, len));
    // A negative end means the end of the text. With 7 characters, SetSel(2, -1) selects 5 from
    // position 2, and SetSel(2, 5) selects 3.
    int t = end < 0 ? len : int(std::clamp<long>(end, 0, len));
    e->setSelection(s, t - s);
}

void CEditUI::SetSelAll() { GetEdit()->selectAll(); }

void CEditUI::SetReplaceSel(const std::string& text) { GetEdit()->insert(ToQ(text)); }

void CEditUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    CWidgetHostUI::SetManager(manager, parent, init);
    // Applies a font index that SetFont stored while there was no manager to resolve it.
    if (manager)
        GetEdit()->setFont(manager->GetFont(m_iFont));
}

void CEditUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "readonly")
        SetReadOnly(ParseBool(value));
    else if (n == "numberonly")
        SetNumberOnly(ParseBool(value));
    else if (n == "password")
        SetPasswordMode(ParseBool(value));
    else if (n == "maxchar")
        SetMaxChar(ParseInt(value));
    else if (n == "prompttext" || n == "tipvalue")
        SetPromptText(value);
    else if (n == "textcolor")
        SetTextColor(ParseColor(value));
    else if (n == "nativebkcolor")
        SetNativeEditBkColor(ParseColor(value));
    else if (n == "font")
        SetFont(ParseInt(value, -1));
    else if (n == "text")
        SetText(value);
    else
        CWidgetHostUI::SetAttribute(name, value);
}

}  // namespace DuiLib
