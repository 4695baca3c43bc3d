#include "ui_controls/NBMsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui_controls/KitSettings.h"
#include "ui_controls/StandardTitleBar.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

const char* const kStandardButton = "StandardButton";
const char* const kLastSecond = "LastSecond";

const char* buttonText(int standardButton) {
    switch (standardButton) {
    case NBMsgBox::Ok: return QT_TRANSLATE_NOOP("NBMsgBox", "Ok");
    case NBMsgBox::Yes: return QT_TRANSLATE_NOOP("NBMsgBox", "Yes");
    case NBMsgBox::No: return QT_TRANSLATE_NOOP("NBMsgBox", "No");
    case NBMsgBox::Close: return QT_TRANSLATE_NOOP("NBMsgBox", "Close");
    case NBMsgBox::Cancel: return QT_TRANSLATE_NOOP("NBMsgBox", "Cancel");
    default: return nullptr;
    }
}

QString countSuffix(int seconds) { return QStringLiteral(" (%1)").arg(seconds); }

}  // namespace

NBMsgBox::NBMsgBox(QWidget* parent, const QString& title, const QString& text, int buttons)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    setTitleBar(new StandardTitleBar(this, TitleBar::CloseButton), true);
    auto* client = new QWidget(this);
    client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_iconLabel = new QLabel(client);
    m_iconLabel->setObjectName(QStringLiteral("NBMsg_icon"));
    m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_iconLabel->setAlignment(Qt::AlignTop);
    m_messageLabel = new QLabel(client);
    m_messageLabel->setObjectName(QStringLiteral("NBMsg_label"));
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLabel->setOpenExternalLinks(true);
    m_messageLabel->setContentsMargins(2, 0, 0, 0);
    m_checkBox = new QCheckBox(client);
    m_checkBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_checkBox->hide();

    auto* content = new QHBoxLayout;
    content->setContentsMargins(25, 9, 25, 9);
    content->setSpacing(16);
    content->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    content->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    content->addWidget(m_messageLabel);
    content->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* buttonBar = new QWidget(client);
    buttonBar->setObjectName(QStringLiteral("frameBtns"));
    auto* barLayout = new QHBoxLayout(buttonBar);
    barLayout->setContentsMargins(10, 0, 10, 0);
    barLayout->addWidget(m_checkBox);
    barLayout->addStretch();
    m_buttonRow = new QHBoxLayout;
    barLayout->addLayout(m_buttonRow);

    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setSpacing(0);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addLayout(content);
    clientLayout->addWidget(buttonBar);
    setClientWidget(client, true);

    const int m = frameShadowWidth;
    setMinimumSize(360 + 2 * m, 170 + 2 * m);

    for (int bit = 1; bit <= Cancel; bit <<= 1) {
        if (buttons & bit)
            addButton(bit);
    }
    setTexts(title, text);
    connect(&m_timer, &QTimer::timeout, this, &NBMsgBox::slot_countDown);
}

void NBMsgBox::addButton(int standardButton) {
    const char* text = buttonText(standardButton);
    if (!text)
        return;
    auto* button = new QPushButton(QCoreApplication::translate("NBMsgBox", text), this);
    button->setProperty(kStandardButton, standardButton);
    m_buttonRow->addWidget(button);
    connect(button, &QPushButton::clicked, this, &NBMsgBox::slot_btnClicked, Qt::UniqueConnection);
}

void NBMsgBox::setTexts(const QString& title, const QString& text) {
    m_messageLabel->setText(text);
    if (auto* bar = dynamic_cast<StandardTitleBar*>(titleBar()))
        bar->setTitleText(title);
    adjustSize();
}

void NBMsgBox::setIcon(int) { m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/Res/msgicon.png"))); }

QAbstractButton* NBMsgBox::button(int standardButton) const {
    if (standardButton == 0)
        return nullptr;
    for (int i = 0; i < m_buttonRow->count(); ++i) {
        auto* b = qobject_cast<QAbstractButton*>(m_buttonRow->itemAt(i)->widget());
        const QVariant value = b ? b->property(kStandardButton) : QVariant();
        if (value.isValid() && value.toInt() == standardButton)
            return b;
    }
    return nullptr;
}

void NBMsgBox::setDefaultButton(int standardButton, int seconds) {
    setCountDown(button(standardButton), seconds);
}

void NBMsgBox::setCountDown(QAbstractButton* button, int seconds) {
    if (m_defaultButton)
        setCountText(m_defaultButton, 0);
    m_defaultButton = button;
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setDefault(true);
    if (button)
        button->setFocus();
    m_timer.stop();
    m_remainingSeconds = seconds;
    if (button && seconds >= 0) {
        m_timer.start(1000);
        setCountText(button, seconds);
    }
}

void NBMsgBox::setCountText(QAbstractButton* button, int seconds) {
    QString text = button->text();
    const int last = button->property(kLastSecond).toInt();
    if (last > 0 && text.endsWith(countSuffix(last)))
        text.chop(countSuffix(last).size());
    button->setProperty(kLastSecond, seconds);
    if (seconds > 0)
        text += countSuffix(seconds);
    button->setText(text);
}

void NBMsgBox::slot_countDown() {
    if (m_remainingSeconds > 0)
        --m_remainingSeconds;
    if (m_remainingSeconds <= 0)
        m_timer.stop();
    if (!m_defaultButton)
        return;
    setCountText(m_defaultButton, m_remainingSeconds);
    if (m_remainingSeconds <= 0)
        m_defaultButton->click();
}

void NBMsgBox::setEscapeButton(QAbstractButton* button) {
    m_escapeButton = button;
    if (auto* bar = qobject_cast<TitleBar*>(titleBar())) {
        if (QAbstractButton* close = bar->sysButton(TitleBar::CloseButton))
            close->setEnabled(button != nullptr);
    }
}

void NBMsgBox::setEscapeButton(int standardButton) { setEscapeButton(button(standardButton)); }

void NBMsgBox::setCheckBox(const QString& text, bool checked) {
    m_checkBox->setText(text);
    m_checkBox->setChecked(checked);
    m_checkBox->setVisible(!text.isEmpty());
}

bool NBMsgBox::isChecked() const { return m_checkBox->isChecked(); }

void NBMsgBox::slot_btnClicked() {
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    m_clickedButton = button;
    emit buttonClicked(this, button);
    int value = 0;
    if (m_buttonRow->indexOf(button) >= 0)
        value = button->property(kStandardButton).toInt();
    done(value);
}

void NBMsgBox::reject() {
    QAbstractButton* target = m_escapeButton;
    if (!target && m_buttonRow->count() == 1)
        target = qobject_cast<QAbstractButton*>(m_buttonRow->itemAt(0)->widget());
    for (int value : {Cancel, Close, No}) {
        if (target)
            break;
        target = button(value);
    }
    if (target)
        target->click();
}

void NBMsgBox::accept() {
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    if (focused && focused->window() == this)
        focused->click();
    else if (m_defaultButton)
        m_defaultButton->click();
}

void NBMsgBox::closeEvent(QCloseEvent* event) {
    reject();
    // The close goes ahead: a box without a qualifying button ends with 0.
    if (isVisible())
        done(0);
    event->accept();
}

int NBMsgBox::execBox(QWidget* parent, int iconType, const QString& title, const QString& text, int buttons,
                      int defaultButton, int seconds) {
    NBMsgBox box(parent, title, text, buttons);
    box.setIcon(iconType);
    box.setDefaultButton(defaultButton, seconds);
    return box.exec();
}

int NBMsgBox::information(QWidget* parent, const QString& title, const QString& text, int buttons,
                          int defaultButton, int seconds) {
    return execBox(parent, Information, title, text, buttons, defaultButton, seconds);
}

int NBMsgBox::warning(QWidget* parent, const QString& title, const QString& text, int buttons,
                      int defaultButton, int seconds) {
    return execBox(parent, Warning, title, text, buttons, defaultButton, seconds);
}

int NBMsgBox::critical(QWidget* parent, const QString& title, const QString& text, int buttons,
                       int defaultButton, int seconds) {
    return execBox(parent, Critical, title, text, buttons, defaultButton, seconds);
}

int NBMsgBox::question(QWidget* parent, const QString& title, const QString& text, int buttons,
                       int defaultButton, int seconds) {
    return execBox(parent, Question, title, text, buttons, defaultButton, seconds);
}

void NBMsgBox::relayout() {
    // A label's change reaches the layouts above it only through queued events: tell each one now,
    // with the sizes they cache for the widgets between.
    for (QWidget* w = m_messageLabel; w && w != this; w = w->parentWidget())
        w->updateGeometry();
    // Activating a widget's layout refreshes its nested layouts, bottom up to the box.
    for (QWidget* w = m_messageLabel->parentWidget(); w; w = w->parentWidget()) {
        if (w->layout()) {
            w->layout()->invalidate();
            w->layout()->activate();
        }
        if (w == this)
            break;
    }
}

void NBMsgBox::showEvent(QShowEvent* event) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = this->screen();
    const int maxWidth = qMin(screen->availableGeometry().width() / 2, 600);
    m_messageLabel->setWordWrap(false);
    relayout();
    int w = layout()->totalMinimumSize().width();
    if (w > maxWidth) {
        m_messageLabel->setWordWrap(true);
        w = maxWidth;
    }
    relayout();
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w)
                                                : layout()->totalMinimumSize().height();
    resize(w, h);
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    QDialog::showEvent(event);
}

}  // namespace ui_controls
