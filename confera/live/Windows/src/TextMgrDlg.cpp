/*
 * Edits a caption's text, font family, style and colour in a modal dialog. It works on its own
 * copy of the LiveTextInfo: initControls puts the copy into the controls, and slot_okClicked reads
 * them back once the text is accepted. editText is the way in for callers and overwrites their
 * caption only after an accepted dialog, so a cancelled edit changes nothing.
 */
#include "confera_live_windows/TextMgrDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_live_logic/CaptionEditRules.h"
#include "confera_live_windows/WidgetColorSel.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"

namespace {

// The button is checkable, so its checked state itself holds the bold, italic or underline choice
// until OK is pressed.
QToolButton* captionStyleButton(const char* name, const char* icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setCheckable(true);
    return button;
}

}  // namespace

TextMgrDlg::TextMgrDlg(const LiveTextInfo& text, QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_text(text) {
    setObjectName(QStringLiteral("TextMgrDlg"));
    setWindowTitle(tr("Text manager"));
    setTitleBar(new ui_controls::StandardTitleBar(this, 1), true);

    auto* client = new QWidget(this);
    client->resize(610, 115);
    auto* outer = new QVBoxLayout(client);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setSpacing(6);
    body->setContentsMargins(9, 9, 9, 9);
    outer->addLayout(body);
    auto* rowWidget = new QWidget(client);
    rowWidget->setObjectName(QStringLiteral("horizontalWidget"));
    auto* row = new QHBoxLayout(rowWidget);
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    m_fonts = new QComboBox(rowWidget);
    m_fonts->setObjectName(QStringLiteral("ccbFontList"));
    m_colors = new WidgetColorSel(rowWidget);
    m_colors->setObjectName(QStringLiteral("widgetColor"));
    m_bold = captionStyleButton("btnBold", ":/Res/font_bold.png", rowWidget);
    m_italic = captionStyleButton("btnItalic", ":/Res/font_italic.png", rowWidget);
    m_underline = captionStyleButton("btnUnderline", ":/Res/font_underline.png", rowWidget);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_fonts), static_cast<QWidget*>(m_colors), static_cast<QWidget*>(m_bold),
          static_cast<QWidget*>(m_italic), static_cast<QWidget*>(m_underline)})
        row->addWidget(widget);
    row->addStretch(1);
    m_edit = new QLineEdit(client);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setPlaceholderText(tr("Input text"));
    body->addWidget(rowWidget);
    body->addWidget(m_edit);
    auto* bottom = new QWidget(client);
    bottom->setObjectName(QStringLiteral("pub_bottomTool"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setSpacing(6);
    bottomRow->setContentsMargins(9, 9, 9, 9);
    bottomRow->addStretch(1);
    m_ok = new QPushButton(tr("Ok"), bottom);
    m_ok->setObjectName(QStringLiteral("pub_bottomTool_ok"));
    bottomRow->addWidget(m_ok);
    outer->addWidget(bottom);
    setClientWidget(client, true);

    // Runs after the controls have been built, as it writes the caption's values into them.
    initControls();
    connect(m_ok, &QPushButton::clicked, this, &TextMgrDlg::slot_okClicked);
}

// The families must be added before setCurrentIndex, because an index means nothing in an empty
// combo box. setColor does not emit s_colorChanged, so filling the dialog does not look like a
// user's pick.
void TextMgrDlg::initControls() {
    m_fonts->addItems(confera::captionFontFamilies());
    m_fonts->setCurrentIndex(confera::captionFamilyIndex(m_text.font.family()));
    m_colors->setColor(m_text.color);
    m_bold->setChecked(m_text.font.bold());
    m_italic->setChecked(m_text.font.italic());
    m_underline->setChecked(m_text.font.underline());
    m_edit->setText(m_text.text);
}

// A text that is not accepted shows a message and leaves the dialog open with m_text untouched.
// Otherwise the controls are copied into m_text, and done ends the exec call in editText.
void TextMgrDlg::slot_okClicked() {
    if (!confera::captionTextAccepted(m_edit->text())) {
        ui_controls::NBMsgBox::information(this, tr("Tips"), confera::captionEmptyText(),
                                           ui_controls::NBMsgBox::Ok, 0, -1);
        return;
    }
    // The existing font is modified rather than replaced, so properties without a control here
    // survive: a 20 point caption is still 20 points after its bold style is switched off.
    m_text.font.setFamily(m_fonts->currentText());
    m_text.font.setBold(m_bold->isChecked());
    m_text.font.setItalic(m_italic->isChecked());
    m_text.font.setUnderline(m_underline->isChecked());
    m_text.color = m_colors->color();
    m_text.text = m_edit->text();
    done(QDialog::Accepted);
}

// Returns true and updates text when OK was accepted. On any other way out it returns false and
// text keeps its old value, so callers can skip republishing.
bool TextMgrDlg::editText(LiveTextInfo& text, QWidget* parent) {
    TextMgrDlg dialog(text, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textInfo();
    return true;
}
