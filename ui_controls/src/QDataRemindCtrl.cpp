/*
 * Holds one count per remind type and pushes it to the badges bound to that type, then tells other
 * listeners by signal. A badge may be bound before or after its count is set, because binding
 * pushes the stored count at once.
 */
#include "ui_controls/QDataRemindCtrl.h"

namespace UICTL_HIDDEN ui_controls {

QDataRemindCtrl* QDataRemindCtrl::instance() {
    static QDataRemindCtrl* ctrl = new QDataRemindCtrl;
    return ctrl;
}

QDataRemindCtrl::QDataRemindCtrl() {
    // Registering the enum by name lets it travel through queued connections.
    qRegisterMetaType<RemindItemInfo::REMIND_TYPE>("RemindItemInfo::REMIND_TYPE");
}

void QDataRemindCtrl::setRemindCount(RemindItemInfo::REMIND_TYPE type, int count) {
    Entry& entry = m_entries[type];
    entry.count = count;
    // A copy: a badge's slot may unbind badges.
    const QList<RemindItemInfo*> badges = entry.badges;
    for (RemindItemInfo* badge : badges)
        badge->setCountValue(count);
    emit s_DataRemindUpdated(type, count);
}

int QDataRemindCtrl::remindCount(RemindItemInfo::REMIND_TYPE type) const {
    return m_entries.value(type).count;
}

void QDataRemindCtrl::bindBadge(RemindItemInfo* badge) {
    if (!badge)
        return;
    Entry& entry = m_entries[badge->remindType()];
    // Binding a badge twice keeps one list entry, so a later count reaches it once.
    if (!entry.badges.contains(badge))
        entry.badges.append(badge);
    badge->setCountValue(entry.count);
}

void QDataRemindCtrl::unbindBadge(RemindItemInfo* badge) {
    if (!badge)
        return;
    // The badge must still report the type it was bound under, since that type picks the list it
    // is removed from.
    m_entries[badge->remindType()].badges.removeAll(badge);
}

QList<RemindItemInfo*> QDataRemindCtrl::badges(RemindItemInfo::REMIND_TYPE type) const {
    return m_entries.value(type).badges;
}

}  // namespace ui_controls
