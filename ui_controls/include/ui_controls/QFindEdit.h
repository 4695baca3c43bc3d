// A search line edit: while the user types, a popup list under it (or above it when there is more
// room there) shows the candidates that contain the text, ignoring case. Enter or a click takes the
// current match and reports s_findFinished. GUI thread only.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include "ui_controls/Namespace.h"

class QListView;
class QModelIndex;
class QStringListModel;

namespace UICTL_HIDDEN ui_controls {

class QFindEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit QFindEdit(QWidget* parent = nullptr);

    // The texts searched; the owner edits the list directly.
    QStringList& candidates() { return m_candidates; }
    QWidget* popup() const { return m_popup; }
    QListView* listView() const { return m_listView; }
    bool hasResults() const { return m_hasResults; }

signals:
    void s_findFinished(const QString& text);
    void s_addMenber(const QString& text);

public slots:
    void textEditedSlot(const QString& text);
    void clickedSlot(const QModelIndex& index);
    void findFinished();
    void delayFocusSet();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void placePopup();
    void takeCurrentRow();

    QListView* m_listView;
    QWidget* m_popup;
    QStringListModel* m_model;
    bool m_hasResults = false;
    QStringList m_candidates;
};

}  // namespace ui_controls
