/*
 * Fills the question type chooser and reports each change of the current entry through one signal
 * without arguments, after which the key is read with currentTypeKey.
 */
#include "confera_answer_windows/ansCombox.h"

#include "plenova/Plenova.h"

ansCombox::ansCombox(QWidget* parent) : QComboBox(parent), m_allType(tr("All type")) {
    clear();
    // Added before the connection below, so that becoming the current entry sends no s_typeChange.
    addItem(m_allType);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ansCombox::slot_typeChange);
}

void ansCombox::addQuesType(const Plenova::QuesType& type) {
    addItem(QString::fromStdString(type.name), QString::fromStdString(type.key));
}

void ansCombox::selectType(const std::string& typeKey) {
    const QString name = getQAMgrInstance()->getQuesTypeName(QString::fromStdString(typeKey));
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == name) {
            found = i;
            break;
        }
    }
    // Sends s_typeChange when the index changes, just as a choice by the user does.
    setCurrentIndex(found);
}

// Empty for "All type", which has no key as data, and when nothing is selected.
QString ansCombox::currentTypeKey() const { return currentData(Qt::UserRole).toString(); }

void ansCombox::slot_typeChange(int) { emit s_typeChange(); }
