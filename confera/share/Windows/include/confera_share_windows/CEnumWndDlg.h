// The program chooser: a modal list of the shown, titled top-level windows that are no tool
// windows and have no owner, each a radio button with the window's icon. "Start share" with a row
// chosen keeps its window and title and accepts; without one it does nothing. Esc closes, Enter
// does not accept. GUI thread only.
#pragma once

#include <QString>

#include "ui_controls/QNoNCDialog.h"

class QButtonGroup;
class QListWidget;
class QPushButton;
struct TopWindowInfo;

class CEnumWndDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit CEnumWndDlg(QWidget* parent);

    quint32 selectedWnd() const;  // 0 before acceptance
    QString selectedTitle() const;

public slots:
    void StartShare();

private:
    void fillWindowList();
    void addWindowRow(const TopWindowInfo& window);

    QListWidget* m_list;
    QButtonGroup* m_group;
    QPushButton* m_okButton;
    quint32 m_selectedWnd = 0;
    QString m_selectedTitle;
};
