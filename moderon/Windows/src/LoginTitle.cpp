#include "moderon_windows/LoginTitle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include "qtutil/ScreenHelpers.h"

namespace moderon {

QPixmap productIconPixmap(int width, int height) {
    const float scale = qtutil::getScreenScale();
    return QApplication::windowIcon().pixmap(QSize(int(width * scale), int(height * scale)), QIcon::Normal,
                                             QIcon::Off);
}

LoginTitle::LoginTitle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loginTileBar"));
    // The style sheet gives the bar its colour.
    setAttribute(Qt::WA_StyledBackground);
    resize(550, 32);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 0, 0);
    m_titleIcon = new QLabel(this);
    m_titleIcon->setObjectName(QStringLiteral("titleIcon"));
    m_titleIcon->setScaledContents(true);
    m_titleText = new QLabel(QStringLiteral("TextLabel"), this);
    m_titleText->setObjectName(QStringLiteral("titleText"));
    layout->addWidget(m_titleIcon);
    layout->addWidget(m_titleText);
    layout->addStretch(1);
    const struct {
        QToolButton** button;
        const char* name;
        const char* tip;
    } buttons[] = {{&m_btnSetting, "btnSetting", QT_TRANSLATE_NOOP("loginTileBar", "setting")},
                   {&m_btnMin, "titleMinBtn", QT_TRANSLATE_NOOP("loginTileBar", "Minimize")},
                   {&m_btnClose, "titleCloseBtn", QT_TRANSLATE_NOOP("loginTileBar", "Close")}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setMinimumSize(16, 16);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QCoreApplication::translate("loginTileBar", b.tip));
        layout->addWidget(button);
        *b.button = button;
    }
}

void LoginTitle::setDialog(QWidget* window) {
    if (m_window) {
        disconnect(m_btnMin, nullptr, m_window, nullptr);
        disconnect(m_btnClose, nullptr, m_window, nullptr);
        disconnect(m_btnSetting, &QToolButton::clicked, this, &LoginTitle::s_setting);
    }
    m_window = window;
    if (!window)
        return;
    connect(m_btnMin, &QToolButton::clicked, window, &QWidget::showMinimized, Qt::UniqueConnection);
    connect(m_btnClose, &QToolButton::clicked, window, &QWidget::close, Qt::UniqueConnection);
    connect(m_btnSetting, &QToolButton::clicked, this, &LoginTitle::s_setting, Qt::UniqueConnection);
    m_titleText->setText(window->windowTitle());
}

void LoginTitle::setTitleIcon() {
    m_titleIcon->setPixmap(productIconPixmap(32, 32));
    m_titleIcon->setFixedSize(20, 20);
}

}  // namespace moderon
