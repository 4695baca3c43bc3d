// The chat page's form: the receive view above the input, and under the input the row of the
// settings button, the face button and the send button.
#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/IMUI.h"
#include "ui_controls/IMTexthEdit.h"

namespace {

// Passing the widget to the QVBoxLayout constructor installs the layout on it at once, and a
// widget takes only one layout, so each widget may go through here once. The zero margins let the
// columns that buildForm nests lie flush against each other; spacing is then the only gap between
// children.
QVBoxLayout* imFormColumn(QWidget* on, const char* name, int spacing) {
    auto* column = new QVBoxLayout(on);
    column->setObjectName(QLatin1String(name));
    column->setSpacing(spacing);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// A button's picture at rest and its picture while the pointer is on it.
QIcon imFormIcon(const char* normal, const char* active) {
    QIcon icon;
    icon.addFile(QLatin1String(normal), QSize(), QIcon::Normal);
    icon.addFile(QLatin1String(active), QSize(), QIcon::Active);
    return icon;
}

}  // namespace

// Creates the widgets that the page's other methods reach through m_recv, m_send and m_setBtn, so
// it has to run before any of them. Each widget is given a parent here, and the parent deletes it.
void IMUI::buildForm() {
    setObjectName(QStringLiteral("IMPage"));
    resize(313, 510);
    setMinimumSize(0, 0);
    setWindowTitle(tr("Chat"));
    QVBoxLayout* layout = imFormColumn(this, "layout", 0);
    auto* imWidget = new QWidget(this);
    imWidget->setObjectName(QStringLiteral("imWidget"));
    layout->addWidget(imWidget);
    QVBoxLayout* page = imFormColumn(imWidget, "imPageLayout", 1);
    m_recv = new IMRecvTexthEdit(imWidget);
    m_recv->setObjectName(QStringLiteral("chat_record_edit"));
    // Stretch 1 hands the receive view all the spare height; the input page below has no stretch,
    // and its edit is fixed at 90.
    page->addWidget(m_recv, 1);

    auto* editPage = new QWidget(imWidget);
    editPage->setObjectName(QStringLiteral("ImEditPage"));
    page->addWidget(editPage);
    QVBoxLayout* input = imFormColumn(editPage, "verticalLayout", 0);
    m_send = new ui_controls::IMTexthEdit(editPage);
    m_send->setObjectName(QStringLiteral("send_edit"));
    m_send->setReadOnly(false);
    m_send->setUndoRedoEnabled(true);
    // Must follow setReadOnly, which sets the interaction flags itself: called later, it would
    // drop the link flags added here.
    m_send->setTextInteractionFlags(Qt::TextEditorInteraction | Qt::TextBrowserInteraction);
    // A clicked link must not make the edit navigate, since that would replace the text being
    // typed with the link's target.
    m_send->setOpenLinks(false);
    m_send->viewport()->setCursor(Qt::IBeamCursor);
    m_send->setFixedHeight(90);
    input->addWidget(m_send);

    auto* buttons = new QWidget(editPage);
    buttons->setObjectName(QStringLiteral("IMPage_widget_2"));
    input->addWidget(buttons);
    auto* row = new QHBoxLayout(buttons);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(0, 3, 5, 3);
    m_setBtn = new QToolButton(buttons);
    m_setBtn->setObjectName(QStringLiteral("btnImSet"));
    // A tool button shows its Active picture under the pointer only when it is auto-raised, so the
    // hover pictures depend on this.
    m_setBtn->setAutoRaise(true);
    m_setBtn->setIcon(imFormIcon(":/Res/IM/set_gray.png", ":/Res/IM/set_hover_gray.png"));
    m_faceBtn = new QToolButton(buttons);
    m_faceBtn->setObjectName(QStringLiteral("imFace"));
    m_faceBtn->setAutoRaise(true);
    m_faceBtn->setIcon(imFormIcon(":/Res/IM/face.png", ":/Res/IM/face_hover.png"));
    m_faceBtn->setIconSize(QSize(20, 20));
    m_faceBtn->setToolTip(tr("Select an expression"));
    m_sendBtn = new QToolButton(buttons);
    m_sendBtn->setObjectName(QStringLiteral("send_btn"));
    m_sendBtn->setAutoRaise(true);
    m_sendBtn->setText(tr("Send(&s)"));
    m_sendBtn->setIconSize(QSize(16, 16));
    row->addWidget(m_setBtn);
    // The expanding spacer keeps the face and send buttons at the right edge, also while
    // actorChangedSlot has the settings button hidden.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_faceBtn);
    row->addWidget(m_sendBtn);
}
