// An item of the question table: centred text that sorts by its text in the local 8-bit encoding.
#pragma once

#include <QTableWidgetItem>

class commonTableItem : public QTableWidgetItem {
public:
    commonTableItem();
    bool operator<(const QTableWidgetItem& other) const override;
};
