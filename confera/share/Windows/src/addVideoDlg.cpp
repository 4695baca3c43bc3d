/*
 * Builds a balloon with one row per local camera, each with a box for showing the camera and a box
 * for showing it full. The constructor creates the rows from the video manager's devices, and
 * showBeside copies the live layout's current state into the boxes before the dialog appears. A
 * click goes the other way: slot_stateChanged finds the row, works out an action and calls the
 * matching LiveLayout hook. The canvas is reached only through those hooks, and each is tested
 * before use because it may be unset.
 */
#include "confera_share_windows/addVideoDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "confera_services/LiveLayout.h"
#include "confera_share_logic/ControlBarRules.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"

using namespace confera;

// A row keeps its device id so that a click can be traced back to a camera. The full box starts
// ticked, so a camera added without touching that box is passed on as full.
UI_Item::UI_Item(int number, const QString& deviceId, const QString& deviceName, QWidget* parent)
    : QWidget(parent), m_deviceId(deviceId) {
    setObjectName(QStringLiteral("video_widgetItem"));
    auto* row = new QHBoxLayout(this);
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    m_number = new QLabel(QObject::tr("camera%1:").arg(number), this);
    m_device = new QCheckBox(deviceName, this);
    m_device->setChecked(false);
    m_full = new QCheckBox(QObject::tr("Full"), this);
    m_full->setChecked(true);
    for (QWidget* part :
         {static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_device), static_cast<QWidget*>(m_full)}) {
        part->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->addWidget(part);
    }
    row->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Measured once the parts are in the layout. Fixing it here gives refreshDevices a usable
    // width() before the row has been shown.
    setFixedWidth(row->minimumSize().width());
    // A scale of 1.5 gives a height of 45; fractions are cut off, so 1.25 gives 37.
    setFixedHeight(int(30 * qtutil::getScreenScale()));
}

addVideoDlg::addVideoDlg(QWidget* parent) : QArrowDialog(ArrowBottom, parent) {
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("addVideoDlg"));
    m_content->setWindowTitle(tr("CentralPage"));
    m_content->resize(508, 142);
    m_content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(m_content);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(m_content);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    auto* layout = new QVBoxLayout(widget);
    layout->setObjectName(QStringLiteral("layout"));
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    m_label1 = new QLabel(tr("Add video item to view"), widget);
    m_label1->setObjectName(QStringLiteral("label1"));
    m_label1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lbNone = new QLabel(tr("None device"), widget);
    m_lbNone->setObjectName(QStringLiteral("lbNone"));
    m_lbNone->setAlignment(Qt::AlignCenter);
    m_itemLayWidget = new QWidget(widget);
    m_itemLayWidget->setObjectName(QStringLiteral("ItemLayWidget"));
    m_itemLayWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_mainLayout = new QVBoxLayout(m_itemLayWidget);
    m_mainLayout->setObjectName(QStringLiteral("mainLayout"));
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label1);
    layout->addWidget(m_lbNone);
    layout->addWidget(m_itemLayWidget);
    setContentWidget(m_content);
    // The dialog deletes itself on close, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Comes last because it fills the label, row container and layout built above and fixes the
    // size of m_content.
    refreshDevices();
}

UI_Item* addVideoDlg::addItem(int number, const QString& deviceId) {
    return new UI_Item(number, deviceId, getVideoMgrInstance()->getDevNameBySId(deviceId), m_itemLayWidget);
}

// Only appends rows and never clears earlier ones, so it relies on starting from an empty list, as
// it does in the constructor. Rows are numbered from 1 in the order the video manager lists the
// devices.
void addVideoDlg::refreshDevices() {
    const QStringList devices = getVideoMgrInstance()->getDevSIds();
    m_lbNone->setVisible(devices.isEmpty());
    m_itemLayWidget->setVisible(!devices.isEmpty());
    std::vector<int> widths;
    int number = 0;
    for (const QString& device : devices) {
        UI_Item* row = addItem(++number, device);
        // clicked fires for user clicks but not for setChecked, so syncWithLayout can set the
        // boxes without sending actions back to the canvas. With toggled, each sync would call
        // slot_stateChanged.
        connect(row->deviceBox(), &QCheckBox::clicked, this, &addVideoDlg::slot_stateChanged);
        connect(row->fullBox(), &QCheckBox::clicked, this, &addVideoDlg::slot_stateChanged);
        m_items.insert(device, row);
        m_mainLayout->addWidget(row);
        widths.push_back(row->width());
    }
    m_content->setFixedSize(balloonContentSize(qtutil::getScreenScale(), widths));
}

void addVideoDlg::showBeside(QWidget* target) {
    // Runs before the base class shows the dialog, so it does not open with ticks left from an
    // earlier showing.
    syncWithLayout();
    QArrowDialog::showBeside(target);
}

void addVideoDlg::syncWithLayout() {
    const LiveLayout& layout = LiveLayout::instance();
    // An unset hook counts as no canvas, and the item list then stays empty.
    const bool canvas = layout.hasCanvas && layout.hasCanvas();
    const QList<LiveVideoItemInfo> items =
        canvas && layout.videoItems ? layout.videoItems() : QList<LiveVideoItemInfo>();
    VideoMgr* video = getVideoMgrInstance();
    // checks[i] is applied to rows[i], so this one key list serves both the rule call and the
    // lookup. Its order must not change in between.
    const QStringList rows = m_items.keys();
    const std::vector<BalloonRowCheck> checks = balloonRowChecks(
        canvas, rows, items, [video](short cameraId) { return video->getSIDByCameraID(cameraId); });
    for (size_t i = 0; i < checks.size(); ++i) {
        UI_Item* row = m_items.value(rows[int(i)]);
        row->deviceBox()->setChecked(checks[i].deviceChecked);
        // full is optional: when it holds no value, the row's full box keeps its current tick.
        if (checks[i].full)
            row->fullBox()->setChecked(*checks[i].full);
    }
}

// Serves both boxes of every row, so it relies on sender() to tell which row was clicked. Called
// directly rather than through a signal, it matches no row and returns.
void addVideoDlg::slot_stateChanged() {
    const LiveLayout& layout = LiveLayout::instance();
    const bool canvas = layout.hasCanvas && layout.hasCanvas();
    if (!canvas)
        return;
    UI_Item* row = nullptr;
    for (UI_Item* item : m_items) {
        if (sender() == item->deviceBox() || sender() == item->fullBox())
            row = item;
    }
    if (!row)
        return;
    // The canvas identifies a camera by terminal and camera id, so the row's device id is
    // translated and paired with the local terminal.
    const Plenova::UsrCamID cam{getMemberInstance()->getMyTermId(),
                                getVideoMgrInstance()->getCameraIDBySID(row->deviceId())};
    bool present = false;
    if (layout.videoItems) {
        for (const LiveVideoItemInfo& item : layout.videoItems())
            present = present || item.cam == cam;
    }
    const bool full = row->fullBox()->isChecked();
    // The box has already changed when clicked arrives, so isChecked() is the state the user
    // wants, while present is what the canvas shows now. The two together select the action.
    switch (balloonClickAction(canvas, present, row->deviceBox()->isChecked())) {
    case BalloonAction::AddItem:
        if (layout.addVideoItem)
            layout.addVideoItem(cam, full);
        break;
    case BalloonAction::RemoveItem:
        if (layout.removeVideoItem)
            layout.removeVideoItem(cam);
        break;
    case BalloonAction::PlaceItem:
        if (layout.placeVideoItem)
            layout.placeVideoItem(cam, full);
        break;
    case BalloonAction::None: break;
    }
}
