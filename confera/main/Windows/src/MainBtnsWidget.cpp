#include "confera_windows/MainBtnsWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPropertyAnimation>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_services/LuckyDrawOpener.h"
#include "confera_services/QuestionsOpener.h"
#include "confera_services/RollCallOpener.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"

static void initColumnPicturesResource() { Q_INIT_RESOURCE(column_pictures); }

namespace {

constexpr int kColumnSlideMs = 200;

QIcon columnButtonIcon(const char* picture) {
    QIcon icon;
    const QString base = QStringLiteral(":/Res/%1").arg(QLatin1String(picture));
    icon.addFile(base + QStringLiteral("_normal.png"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(base + QStringLiteral("_disabled.png"), QSize(), QIcon::Disabled, QIcon::Off);
    icon.addFile(base + QStringLiteral("_hover.png"), QSize(), QIcon::Active, QIcon::Off);
    return icon;
}

// The meeting main dialog, parent of the tools' dialogs.
QWidget* mainBtnsDialogParent() {
    UIInterface* ui = UIInterface::instance();
    return ui ? ui->mainWidget() : nullptr;
}

QHBoxLayout* mainBtnsRow(QWidget* owner) {
    auto* row = new QHBoxLayout(owner);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

}  // namespace

MainBtnsWidget::MainBtnsWidget(QWidget* parent) : QWidget(parent) {
    static const bool picturesLoaded = (initColumnPicturesResource(), true);
    Q_UNUSED(picturesLoaded);
    setupForm();
    connect(m_btnQuestion, &QToolButton::clicked, this, &MainBtnsWidget::slot_question);
    connect(m_btnRollcall, &QToolButton::clicked, this, &MainBtnsWidget::slot_rollCall);
    connect(m_btnExpand, &QToolButton::toggled, this, &MainBtnsWidget::slot_expandBtnClicked);
    connect(m_btnLuckyDraw, &QToolButton::clicked, this, &MainBtnsWidget::slot_luckyDraw);
    m_expandWidget->hide();
    confera::LuckyDrawOpener::create(mainBtnsDialogParent());
    m_animation = new QPropertyAnimation(this, "pos", this);
    connect(m_animation, &QPropertyAnimation::finished, this, &MainBtnsWidget::slot_animationFinished);
    connect(getLoginMgrInstance(), &CLoginMgr::s_loginSuccess, this, &MainBtnsWidget::slot_loginSuccess);
    connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, this, &MainBtnsWidget::ss_actorTypeChanged);
    m_btnReward->setEnabled(false);
    m_btnVoteAsk->setEnabled(false);
    m_btnRollcall->setEnabled(false);
    updateExpandIcon(false);
}

void MainBtnsWidget::setupForm() {
    setObjectName(QStringLiteral("MainBtnsWidget"));
    setWindowTitle(QStringLiteral("MainTool"));
    resize(117, 632);
    auto* outer = mainBtnsRow(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    m_bkWidget = new QWidget(this);
    m_bkWidget->setObjectName(QStringLiteral("bkWidget"));
    outer->addWidget(m_bkWidget);
    auto* inner = mainBtnsRow(m_bkWidget);
    inner->setObjectName(QStringLiteral("horizontalLayout_3"));

    m_functionWidget = new QWidget(m_bkWidget);
    m_functionWidget->setObjectName(QStringLiteral("function_widget"));
    m_functionWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(m_functionWidget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_btnQuestion = addToolButton(column, "btnQuestion", tr("Questions"), "question");
    m_btnReward = addToolButton(column, "btnReward", tr("Reward"), "reward");
    m_btnVoteAsk = addToolButton(column, "btnVoteAsk", tr("Vote and Ask"), "voteAsk");
    m_btnLuckyDraw = addToolButton(column, "btnLuckyDraw", tr("Lucky Draw"), "luckyDraw");
    m_btnRollcall = addToolButton(column, "btnRollcall", tr("Roll Call"), "rollCall");
    m_btnRollcall->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    inner->addWidget(m_functionWidget);

    m_expandWidget = new QWidget(m_bkWidget);
    m_expandWidget->setObjectName(QStringLiteral("expandwidget"));
    auto* strip = mainBtnsRow(m_expandWidget);
    strip->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_btnExpand = new QToolButton(m_expandWidget);
    m_btnExpand->setObjectName(QStringLiteral("btnExpand"));
    m_btnExpand->setFixedSize(20, 90);
    m_btnExpand->setIconSize(QSize(7, 12));
    m_btnExpand->setCheckable(true);
    m_btnExpand->setChecked(false);
    m_btnExpand->setAutoRaise(true);
    strip->addWidget(m_btnExpand);
    inner->addWidget(m_expandWidget);
}

QToolButton* MainBtnsWidget::addToolButton(QVBoxLayout* column, const char* name, const QString& text,
                                           const char* picture) {
    auto* button = new QToolButton(m_functionWidget);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(columnButtonIcon(picture));
    button->setIconSize(QSize(34, 34));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    column->addWidget(button);
    return button;
}

void MainBtnsWidget::slot_question() { confera::openQuestions(); }

void MainBtnsWidget::slot_rollCall() { confera::RollCallOpener::openRollCall(mainBtnsDialogParent()); }

void MainBtnsWidget::slot_luckyDraw() { confera::LuckyDrawOpener::open(); }

void MainBtnsWidget::slot_expandBtnClicked(bool expanded) {
    m_functionWidget->setVisible(!expanded);
    updateExpandIcon(expanded);
}

void MainBtnsWidget::slot_showAnimation() {
    m_animation->setProperty("show", true);
    m_functionWidget->setVisible(true);
    m_animation->setDuration(kColumnSlideMs);
    m_animation->setStartValue(QPoint(m_expandWidget->width() - width(), y()));
    m_animation->setEndValue(QPoint(0, y()));
    m_animation->start();
}

void MainBtnsWidget::slot_hideAnimation() {
    if (!m_functionWidget->isVisible())
        return;
    m_animation->setProperty("show", false);
    m_animation->setDuration(kColumnSlideMs);
    m_animation->setStartValue(pos());
    m_animation->setEndValue(QPoint(m_expandWidget->width() - width(), y()));
    m_animation->start();
}

void MainBtnsWidget::slot_animationFinished() {
    m_functionWidget->setVisible(m_animation->property("show").toBool());
}

void MainBtnsWidget::slot_loginSuccess() { applyQuestionRole(); }

void MainBtnsWidget::ss_actorTypeChanged(short termId, char, char) {
    if (termId == getMemberInstance()->getMyTermId())
        applyQuestionRole();
}

void MainBtnsWidget::applyQuestionRole() {
    CMemberMgr* members = getMemberInstance();
    const bool host = members->isHost();
    m_btnQuestion->setEnabled(host || members->isAssistant());
}

void MainBtnsWidget::updateExpandIcon(bool expanded) {
    QIcon icon;
    const char* normal = expanded ? ":/Res/expand_right.png" : ":/Res/expand_left.png";
    const char* hover = expanded ? ":/Res/expand_right_hover.png" : ":/Res/expand_left_hover.png";
    icon.addFile(QLatin1String(normal), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QLatin1String(hover), QSize(), QIcon::Active, QIcon::Off);
    m_btnExpand->setIcon(icon);
}
