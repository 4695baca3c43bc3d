// The last cell of a question row: the links that start work on the question (answer, publish,
// withdraw, modify, details), shown by the question's state. GUI thread only.
#pragma once

#include <QWidget>

class QLabel;

class answerOperCell : public QWidget {
    Q_OBJECT
public:
    enum labelType {
        LabelAnswer = 0,
        LabelPublish = 2,
        LabelUnpublish = 3,
        LabelModify = 4,
        LabelDetail = 5
    };
    Q_ENUM(labelType)

    answerOperCell(QWidget* parent, int questionId);

    void setState(int state);
    int state() const { return m_state; }
    int questionId() const { return m_questionId; }
    void setQuestionId(int questionId) { m_questionId = questionId; }
    // The six labels in their order: answer link, plain answer, publish, unpublish, modify, detail.
    QLabel* label(int index) const { return index >= 0 && index < 6 ? m_labels[index] : nullptr; }

signals:
    void s_lableClicked(int questionId, answerOperCell::labelType type);

public slots:
    void clickedLinkSlot(const QString& link);
    void initial();
    void updateLabel();

private:
    int m_questionId;
    int m_state = 0;
    QLabel* m_labels[6] = {};
};
