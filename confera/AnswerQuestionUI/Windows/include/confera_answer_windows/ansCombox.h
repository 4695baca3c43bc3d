// The question type chooser of the operation page: "All type" first, then the offered types with
// their keys as data.
#pragma once

#include <QComboBox>

#include "plenova/CQAMgr.h"

class ansCombox : public QComboBox {
    Q_OBJECT
public:
    explicit ansCombox(QWidget* parent);

    void addQuesType(const Plenova::QuesType& type);
    // The first entry named like the key's type becomes current; none when no entry is.
    void selectType(const std::string& typeKey);
    QString currentTypeKey() const;

signals:
    void s_typeChange();

public slots:
    void slot_typeChange(int index);

private:
    QString m_allType;
};
