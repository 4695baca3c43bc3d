/*
 * Builds a table cell for one question out of six rich-text labels and reports clicks on them
 * together with the question's id. The labels are created once in initial(); after that setState()
 * stores the state and updateLabel() shows or hides them to match. Each link carries its label
 * type in the link text, which clickedLinkSlot() reads back and emits as a signal.
 */
#include "confera_answer_windows/answerOperCell.h"

#include <QHBoxLayout>
#include <QLabel>

#include "confera_answer_logic/QuestionCellText.h"

namespace {

// Shares its index with the texts array in initial() and with m_labels, so an entry added or moved
// here must be added or moved there too.
const int kOperCellLabelTypes[6] = {confera::QuesLabelAnswer,  confera::kQuesPlainAnswerLabel,
                                    confera::QuesLabelPublish, confera::QuesLabelUnpublish,
                                    confera::QuesLabelModify,  confera::QuesLabelDetail};

}  // namespace

answerOperCell::answerOperCell(QWidget* parent, int questionId) : QWidget(parent), m_questionId(questionId) {
    qRegisterMetaType<answerOperCell::labelType>("answerOperCell::labelType");
    initial();
}

void answerOperCell::initial() {
    // An existing layout means the labels are already built, so a second call leaves them alone.
    if (layout())
        return;
    const QString link = QStringLiteral("#3EADF5");
    const QString texts[6] = {tr("Answer"),    tr("Answer"), tr("Publish"),
                              tr("Unpublish"), tr("Modify"), tr("Detail")};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch();
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(this);
        const int type = kOperCellLabelTypes[i];
        if (type == confera::kQuesPlainAnswerLabel) {
            label->setText(confera::quesOperPlainHtml(QStringLiteral("#535353"), texts[i]));
        } else {
            label->setText(confera::quesOperLinkHtml(type, link, texts[i]));
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            connect(label, &QLabel::linkActivated, this, &answerOperCell::clickedLinkSlot);
        }
        label->setTextFormat(Qt::RichText);
        m_labels[i] = label;
        row->addWidget(label);
    }
    row->addStretch();
    updateLabel();
}

void answerOperCell::setState(int state) {
    m_state = state;
    updateLabel();
}

void answerOperCell::updateLabel() {
    // Painting is held back while the six visibilities change, so the row does not flicker through
    // half-updated states.
    setUpdatesEnabled(false);
    for (int i = 0; i < 6; ++i)
        m_labels[i]->setVisible(confera::quesOperLabelVisible(kOperCellLabelTypes[i], m_state));
    setUpdatesEnabled(true);
    repaint();
}

void answerOperCell::clickedLinkSlot(const QString& link) {
    const int type = confera::quesOperLinkType(link);
    if (type >= 0)
        emit s_lableClicked(m_questionId, static_cast<labelType>(type));
}
