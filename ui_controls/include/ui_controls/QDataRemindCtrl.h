// The process-wide counts of new items per kind waiting for the user (unread chat, new questions):
// keeps the last count per kind, pushes it to the badges of that kind and broadcasts each change.
// GUI thread only.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>

#include "ui_controls/RemindItemInfo.h"

namespace UICTL_HIDDEN ui_controls {

class QDataRemindCtrl : public QObject {
    Q_OBJECT
public:
    // Made on first use, never deleted.
    static QDataRemindCtrl* instance();

    void setRemindCount(RemindItemInfo::REMIND_TYPE type, int count);
    int remindCount(RemindItemInfo::REMIND_TYPE type) const;

    // Badges are not owned; a badge binds itself when made and unbinds when destroyed.
    void bindBadge(RemindItemInfo* badge);
    void unbindBadge(RemindItemInfo* badge);
    QList<RemindItemInfo*> badges(RemindItemInfo::REMIND_TYPE type) const;

signals:
    void s_DataRemindUpdated(RemindItemInfo::REMIND_TYPE type, int count);

private:
    QDataRemindCtrl();

    struct Entry {
        int count = 0;
        QList<RemindItemInfo*> badges;
    };
    QMap<int, Entry> m_entries;
};

}  // namespace ui_controls
