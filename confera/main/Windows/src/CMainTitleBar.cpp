#include "confera_windows/CMainTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "qtutil/ScreenHelpers.h"
#include "ui_controls/QActionStyleBtn.h"

using ui_controls::QActionStyleBtn;

namespace {

QActionStyleBtn* mainTitleButton(QWidget* parent, const char* name, const QString& tip) {
    auto* button = new QActionStyleBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

}  // namespace

CMainTitleBar::CMainTitleBar(QWidget* window)
    : TitleBar(window, CloseButton | MaximizeButton | MinimizeButton) {
    const float scale = qtutil::getScreenScale();
    setFixedHeight(int(54 * scale));
    setObjectName(QStringLiteral("MainTitleBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);
    auto* barWidget = new QWidget(this);
    barWidget->setObjectName(QStringLiteral("MainTitleBarWidget"));
    auto* bottomLine = new QWidget(this);
    bottomLine->setObjectName(QStringLiteral("titleBottomLine"));
    bottomLine->setFixedHeight(3);
    vertical->addWidget(barWidget);
    vertical->addWidget(bottomLine);

    auto* row = new QHBoxLayout(barWidget);
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 3, 0);

    auto* oem = new QWidget(barWidget);
    oem->setObjectName(QStringLiteral("oemDisplayWidget"));
    oem->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* oemRow = new QHBoxLayout(oem);
    oemRow->setSpacing(15);
    oemRow->setContentsMargins(10, 0, 0, 0);
    m_logo = new QLabel(oem);
    m_logo->setObjectName(QStringLiteral("mainLogo"));
    m_title = new QLabel(QStringLiteral("..."), oem);
    m_title->setObjectName(QStringLiteral("mainTitleTxt"));
    oemRow->addWidget(m_logo);
    oemRow->addWidget(m_title);
    row->addWidget(oem);

    auto* subTitle = new QLabel(barWidget);
    subTitle->setObjectName(QStringLiteral("lbSubTiltle"));
    subTitle->setAlignment(Qt::AlignCenter);
    subTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(subTitle);

    auto* tools = new QWidget(barWidget);
    tools->setObjectName(QStringLiteral("titleTools"));
    auto* toolsRow = new QHBoxLayout(tools);
    toolsRow->setSpacing(10);
    toolsRow->setContentsMargins(0, 0, 5, 0);
    m_settings = mainTitleButton(tools, "btnSysSetting", tr("Set"));
    // The network signal icon is built with the network status window; its place stays empty.
    m_netPlace = new QWidget(tools);
    m_netPlace->setObjectName(QStringLiteral("NetWidget"));
    toolsRow->addWidget(m_settings);
    toolsRow->addWidget(m_netPlace);
    row->addWidget(tools);

    auto* sys = new QWidget(barWidget);
    sys->setObjectName(QStringLiteral("sysBtn"));
    sys->setMaximumWidth(160);
    auto* sysRow = new QHBoxLayout(sys);
    sysRow->setSpacing(0);
    sysRow->setContentsMargins(0, 0, 0, 0);
    QActionStyleBtn* minBtn = mainTitleButton(sys, "titleMinBtn", tr("Minimize"));
    QActionStyleBtn* restoreBtn = mainTitleButton(sys, "titleRestoreBtn", tr("Restoration"));
    QActionStyleBtn* maxBtn = mainTitleButton(sys, "titleMaxBtn", tr("Maximize"));
    QActionStyleBtn* closeBtn = mainTitleButton(sys, "titleCloseBtn", tr("Close"));
    for (QActionStyleBtn* button : {minBtn, restoreBtn, maxBtn, closeBtn})
        sysRow->addWidget(button);
    row->addWidget(sys);

    setSysButtons(closeBtn, minBtn, restoreBtn, maxBtn);

    const QSize logoSize(int(86 * scale), int(24 * scale));
    m_logo->setFixedSize(logoSize);
    QPixmap logo(QStringLiteral(":/Res/text_logo.png"));
    if (!logo.isNull())
        m_logo->setPixmap(logo.scaled(logoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    connect(m_settings, &QAbstractButton::clicked, this, &CMainTitleBar::s_systemSet);
}

void CMainTitleBar::setTitleText(const QString& text) { m_title->setText(text); }

void CMainTitleBar::netStateSlot(int state) { Q_UNUSED(state); }
