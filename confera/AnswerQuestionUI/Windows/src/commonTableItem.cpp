/*
 * A centred table item that cannot be edited in place and sorts by the local 8-bit bytes of its
 * text, so "10" comes before "9".
 */
#include "confera_answer_windows/commonTableItem.h"

#include <cstring>

commonTableItem::commonTableItem() : QTableWidgetItem(0) {
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    setTextAlignment(Qt::AlignCenter);
}

bool commonTableItem::operator<(const QTableWidgetItem& other) const {
    const QByteArray mine = text().toLocal8Bit();
    const QByteArray theirs = other.text().toLocal8Bit();
    return std::strcmp(mine.constData(), theirs.constData()) < 0;
}
