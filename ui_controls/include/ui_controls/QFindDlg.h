// A frameless dialog around a find edit that reports the identifier of the entry the user picked
// and hides itself. At most one is current; it forgets itself when destroyed. GUI thread only.
#pragma once

#include <QMap>

#include "ui_controls/QNoNCDialog.h"

namespace UICTL_HIDDEN ui_controls {

class QFindEdit;

class QFindDlg : public QNoNCDialog {
    Q_OBJECT
public:
    explicit QFindDlg(QWidget* parent = nullptr);
    ~QFindDlg() override;

    // The entries: text shown and searched, identifier reported.
    void setEntries(const QMap<QString, short>& entries);
    QFindEdit* findEdit() const { return m_findEdit; }

    static QFindDlg* current();

signals:
    void s_findtermID(short termId);

public slots:
    void findFinishedSlot(const QString& text);

private:
    QFindEdit* m_findEdit;
    QMap<QString, short> m_entries;
};

}  // namespace ui_controls
