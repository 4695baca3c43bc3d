#include "moderon_windows/DlgAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "confera_shared/CProductInfo.h"
#include "moderon_logic/CApp.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/IniFile.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/StandardTitleBar.h"

namespace moderon {

namespace {

QPixmap aboutProductPicture(int side) {
    const int scaled = static_cast<int>(side * qtutil::getScreenScale());
    return windowServices().productIcon().pixmap(scaled, scaled);
}

}  // namespace

DlgAbout::DlgAbout(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("DlgAbout"));
    auto* verticalLayout = new QVBoxLayout(client);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(client);
    widget->setObjectName(QStringLiteral("widget"));
    auto* horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(11, 11, 11, 11);
    m_lbPic = new QLabel(widget);
    m_lbPic->setObjectName(QStringLiteral("lbPic"));
    horizontalLayout->addWidget(m_lbPic);
    auto* widget_3 = new QWidget(widget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    auto* verticalLayout_2 = new QVBoxLayout(widget_3);
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(11, 11, 11, 11);
    m_lbProductName = new QLabel(QStringLiteral("TextLabel"), widget_3);
    m_lbProductName->setObjectName(QStringLiteral("lbProductName"));
    m_lbProductName->setMouseTracking(true);
    m_lbVer = new QLabel(tr("version"), widget_3);
    m_lbVer->setObjectName(QStringLiteral("lbVer"));
    m_lbCompany = new QLabel(tr("company"), widget_3);
    m_lbCompany->setObjectName(QStringLiteral("lbCompany"));
    m_labelUrl = new QLabel(QStringLiteral("<a href=\"http://localhost\">localhost</a>"), widget_3);
    m_labelUrl->setObjectName(QStringLiteral("labelUrl"));
    m_labelUrl->setMouseTracking(true);
    m_labelUrl->setTextFormat(Qt::RichText);
    m_labelUrl->setOpenExternalLinks(true);
    verticalLayout_2->addWidget(m_lbProductName);
    verticalLayout_2->addWidget(m_lbVer);
    verticalLayout_2->addWidget(m_lbCompany);
    verticalLayout_2->addWidget(m_labelUrl);
    horizontalLayout->addWidget(widget_3);
    verticalLayout->addWidget(widget);
    auto* widgetBtns = new QWidget(client);
    widgetBtns->setObjectName(QStringLiteral("widgetBtns"));
    widgetBtns->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* horizontalLayout_2 = new QHBoxLayout(widgetBtns);
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setContentsMargins(11, 2, 11, 2);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnOk = new QPushButton(tr("Ok"), widgetBtns);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout_2->addWidget(m_btnOk);
    verticalLayout->addWidget(widgetBtns);

    auto* title = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    title->setTitleIcon(aboutProductPicture(32));
    setTitleBar(title, true);
    setClientWidget(client, true);
    const QString product =
        CApp::instance() ? CApp::instance()->productName() : confera::CProductInfo::instance().productName();
    setWindowTitle(tr("About ") + product);
    title->setTitleText(windowTitle());
    setRejectAcceptEnabled(true, false);
    initData();
}

void DlgAbout::initData() {
    connect(m_labelUrl, &QLabel::linkActivated, this, &DlgAbout::slot_linkClick);
    connect(m_btnOk, &QPushButton::clicked, this, &QWidget::close);
    const QPixmap small = aboutProductPicture(64);
    m_lbPic->setPixmap(small);
    m_lbPic->adjustSize();
    m_lbPic->setPixmap(aboutProductPicture(128));
    const confera::CProductInfo& product = confera::CProductInfo::instance();
    m_lbProductName->setText(product.productName());
    m_lbVer->setText(tr("Version: ") + qtutil::getUpdateInfoVer());
    m_lbCompany->setText(product.companyName());
    const QString site = product.companyWeb().toHtmlEscaped();
    m_labelUrl->setText(QStringLiteral("<a href= http://") + site + QStringLiteral(">") + site +
                        QStringLiteral("</a>"));
}

void DlgAbout::slot_linkClick(const QString& url) { openWebPage(url); }

}  // namespace moderon
