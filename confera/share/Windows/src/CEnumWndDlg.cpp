/*
 * Fills a list with one radio button per choosable window when the dialog is built, and turns the
 * checked button back into a window id when the user accepts. Two things tie a row together: the
 * list item holds the window id in Qt::UserRole, and the button's id in the group is the item's
 * row number. StartShare relies on both, so rows must not be removed, sorted or inserted above
 * others once they are added.
 */
#include "confera_share_windows/CEnumWndDlg.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "confera_share_logic/ShareWindowRules.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/StandardTitleBar.h"
#include "win/TopWindows.h"

namespace {

constexpr int kChooserIconSide = 32;

// Builds the icon from the window's pixels; a window that yields none gets an empty icon and its
// row shows the title alone.
QIcon IconOfWindow(quint32 window) {
    const TopWindowIcon icon = GetTopWindowIcon(window, kChooserIconSide);
    if (icon.argb.empty())
        return QIcon();
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        // The pixels lie row after row without gaps: in an icon 32 wide, x = 3 and y = 2 is entry
        // 2 * 32 + 3 = 67. The target row is fetched through scanLine because QImage decides its
        // own line layout.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon.width; ++x)
            row[x] = icon.argb[size_t(y) * size_t(icon.width) + size_t(x)];
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

CEnumWndDlg::CEnumWndDlg(QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_list(nullptr),
      m_group(new QButtonGroup(this)),
      m_okButton(nullptr) {
    setRejectAcceptEnabled(true, false);
    setTitleBar(new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton), false);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(client);
    m_list->setObjectName(QStringLiteral("WndList"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_list);
    auto* bottom = new QWidget(client);
    bottom->setObjectName(QStringLiteral("pub_bottomTool"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setSpacing(10);
    bottomLayout->setContentsMargins(10, 10, 10, 10);
    bottomLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_okButton = new QPushButton(tr("Start share"), bottom);
    m_okButton->setObjectName(QStringLiteral("pub_bottomTool_ok"));
    // Enter must not start a share: no button of the dialog is a default one.
    m_okButton->setAutoDefault(false);
    m_okButton->setDefault(false);
    bottomLayout->addWidget(m_okButton);
    layout->addWidget(bottom);
    setClientWidget(client, true);
    setWindowTitle(tr("Select the program you want to share"));
    const float scale = qtutil::getScreenScale();
    // The size follows the screen scale: at 1.5 the dialog is 690 x 450.
    setFixedSize(int(460 * scale), int(300 * scale));

    connect(m_okButton, &QPushButton::clicked, this, &CEnumWndDlg::StartShare);
    // Comes last because the rows need both m_list and m_group. The list is filled this once, so a
    // window opened while the dialog is up does not appear in it.
    fillWindowList();
}

quint32 CEnumWndDlg::selectedWnd() const { return m_selectedWnd; }

QString CEnumWndDlg::selectedTitle() const { return m_selectedTitle; }

void CEnumWndDlg::fillWindowList() {
    for (const TopWindowInfo& window : ListTopWindowInfos()) {
        if (confera::isChoosableShareWindow(window))
            addWindowRow(window);
    }
}

void CEnumWndDlg::addWindowRow(const TopWindowInfo& window) {
    auto* item = new QListWidgetItem(m_list);
    item->setData(Qt::UserRole, uint(window.window));
    auto* button = new QRadioButton(confera::shareChooserTitle(window.title), m_list);
    button->setIconSize(QSize(kChooserIconSide, kChooserIconSide));
    button->setIcon(IconOfWindow(window.window));
    // A list row does not take its height from the widget set on it, so the button's size is
    // passed on as the hint. It is read after text, icon size and icon are set, since all three
    // count in it.
    item->setSizeHint(button->sizeHint());
    m_list->setItemWidget(item, button);
    // The item was appended when it was created, so its row is final here and can serve as the
    // button's id.
    m_group->addButton(button, m_list->row(item));
}

void CEnumWndDlg::StartShare() {
    // checkedId is -1 while no button is checked.
    const int id = m_group->checkedId();
    if (id < 0)
        return;
    QListWidgetItem* item = m_list->item(id);
    if (!item)
        return;
    m_selectedWnd = item->data(Qt::UserRole).toUInt();
    // This is the text on the button, so the title as shareChooserTitle shaped it and not the raw
    // window title.
    m_selectedTitle = m_group->button(id)->text();
    // The qualified call goes straight to QDialog, past any accept of QNoNCDialog, for which
    // acceptance was switched off in the constructor.
    QDialog::accept();
}
