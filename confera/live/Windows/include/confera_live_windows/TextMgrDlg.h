// The caption editor: text, font family, bold, italic, underline and colour of a live-layout
// caption. Run modally for one edit; accepted (1) only with a text that is not blank.
#pragma once

#include "confera_services/LiveTextInfo.h"
#include "ui_controls/QNoNCDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class WidgetColorSel;

class TextMgrDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    TextMgrDlg(const LiveTextInfo& text, QWidget* parent);

    LiveTextInfo textInfo() const { return m_text; }

    // Runs the editor on text; true (and text changed) when the user confirmed.
    static bool editText(LiveTextInfo& text, QWidget* parent);

    QComboBox* fontList() const { return m_fonts; }
    WidgetColorSel* colorSelector() const { return m_colors; }
    QToolButton* boldButton() const { return m_bold; }
    QToolButton* italicButton() const { return m_italic; }
    QToolButton* underlineButton() const { return m_underline; }
    QLineEdit* textEdit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void slot_okClicked();

private:
    void initControls();

    LiveTextInfo m_text;
    QComboBox* m_fonts = nullptr;
    WidgetColorSel* m_colors = nullptr;
    QToolButton* m_bold = nullptr;
    QToolButton* m_italic = nullptr;
    QToolButton* m_underline = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
};
