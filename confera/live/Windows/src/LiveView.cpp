/*
 * Holds a scene measured in output pixels, scales it to fit the parent widget and manages the
 * items placed on it. New items are connected to slot_itemChanged first and then placed, selected
 * and raised, as their kind requires. Their changes lead to commitLayout, which sends the visible
 * items to the broadcast if this is the current view and a broadcast is running. A new resolution
 * resizes the scene and rescales the items by the same width ratio. Menu and key commands arrive
 * through an event filter on the scene and act on its selection.
 */
#include "confera_live_windows/LiveView.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "confera_live_logic/LiveLayoutRules.h"
#include "confera_live_windows/LV_PicItem.h"
#include "confera_live_windows/LV_ScreenItem.h"
#include "confera_live_windows/LV_TextItem.h"
#include "confera_live_windows/LV_VideoItem.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_live_windows/LiveViewGlobals.h"
#include "plenova/Plenova.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/TranslucentBackground.h"

using namespace confera::live;

// One value is shared by all views and is rewritten whenever applyResolution accepts a size.
float liveItemSide = 400.0f;

namespace {

// Holds the factory for media items. Until one is set, addMediaItem does nothing, so this code
// needs no knowledge of the concrete media class.
LiveView::MediaItemMaker& LiveMediaItemMaker() {
    static LiveView::MediaItemMaker maker;
    return maker;
}

}  // namespace

void LiveView::setMediaItemMaker(MediaItemMaker maker) { LiveMediaItemMaker() = std::move(maker); }

LiveView::LiveView(QWidget* parent) : QGraphicsView(parent) {
    setDragMode(QGraphicsView::RubberBandDrag);
    setAlignment(Qt::AlignCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    setMouseTracking(true);
    setContentsMargins(0, 0, 0, 0);

    m_scene = new QGraphicsScene(this);
    m_scene->setSceneRect(0, 0, m_logicalSize.width(), m_logicalSize.height());
    setCacheMode(QGraphicsView::CacheBackground);
    setScene(m_scene);

    m_menu = new QMenu(this);
    ui_controls::setTranslucentBackground(m_menu);
    m_deleteAction = m_menu->addAction(tr("Delete"));
    connect(m_deleteAction, &QAction::triggered, this, &LiveView::act_deleteItem, Qt::UniqueConnection);
    connect(m_menu->addAction(tr("Top")), &QAction::triggered, this, &LiveView::act_bringToFront);
    connect(m_menu->addAction(tr("Bottom")), &QAction::triggered, this, &LiveView::act_sendToBack);

    // The meeting application reports every mouse press; other applications (tests) do not.
    if (QCoreApplication* app = QCoreApplication::instance();
        app && app->metaObject()->indexOfSignal("s_appMousePressed(QObject*)") >= 0)
        connect(app, SIGNAL(s_appMousePressed(QObject*)), this, SLOT(slot_appMousePressed(QObject*)));

    m_scene->installEventFilter(this);
    if (parentWidget())
        parentWidget()->installEventFilter(this);

    LiveViewControl::instance()->registerView(this);
    CBroadCast* broadcast = getBroadCastInstance();
    // This needs m_scene and is therefore done after the setup above. If no broadcast object
    // exists, applyResolution returns early and m_logicalSize keeps its initial value.
    applyResolution(broadcast ? broadcast->getResolution() : 13);
}

LiveView::~LiveView() {
    // Leaving the controller first means it can no longer forward calls to this view. existing()
    // is used so that closing a view does not create a controller.
    if (LiveViewControl* control = LiveViewControl::existing())
        control->unregisterView(this);
    // The items go before the view stops being one.
    const QList<QGraphicsItem*> items = m_scene->items();
    for (QGraphicsItem* item : items) {
        // Without this, a change signal sent while the items are being deleted would reach
        // commitLayout on a half destroyed view.
        if (auto* base = dynamic_cast<LV_BaseItem*>(item))
            disconnect(base, nullptr, this, nullptr);
    }
    // The map holds plain pointers to items that the next line deletes, so it is emptied first.
    m_videoItems.clear();
    m_scene->clear();
}

float LiveView::fitScale() const {
    const QSize parent = parentWidget() ? parentWidget()->size() : size();
    return liveFitScale(parent, m_logicalSize);
}

void LiveView::applyResolution(int code) {
    CBroadCast* broadcast = getBroadCastInstance();
    const QSize size = broadcast ? broadcast->getResolutionSize(code) : QSize();
    // An unknown code keeps the output as it is.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // The old width is read before it is overwritten, as the item factor depends on it: going from
    // 1280 to 1920 scales the items by 1.5, so they keep their share of the output width.
    const int oldWidth = m_logicalSize.width();
    m_logicalSize = size;
    liveItemSide = float(liveItemSideFor(size.width()));
    updateViewGeometry();
    updateViewItems(float(size.width()) / float(oldWidth));
}

// Scene coordinates stay in output pixels and only the view's transform shrinks them, which lets
// commitLayout use item positions directly. The scale is also published in liveCanvasZoom, from
// which screen items derive the size of their pause text.
void LiveView::updateViewGeometry() {
    m_scene->setSceneRect(0, 0, m_logicalSize.width(), m_logicalSize.height());
    const QSize parent = parentWidget() ? parentWidget()->size() : size();
    const LiveViewFit fit = liveViewFit(parent, m_logicalSize);
    ui_controls::liveCanvasZoom = fit.scale;
    setFixedSize(fit.viewSize);
    move(fit.viewPos);
    setTransform(QTransform::fromScale(fit.scale, fit.scale));
}

void LiveView::updateViewItems(float factor) {
    const QList<QGraphicsItem*> items = m_scene->items();
    for (QGraphicsItem* item : items) {
        // The cast skips scene items that are not an LV_BaseItem.
        if (auto* base = dynamic_cast<LV_BaseItem*>(item))
            base->scaleBy(factor);
    }
}

// Call this right after construction, so that changes made while the item is being placed are
// already reported.
void LiveView::adopt(LV_BaseItem* item) {
    connect(item, &LV_BaseItem::s_changed, this, &LiveView::slot_itemChanged);
}

void LiveView::addPicItem(const QString& path) {
    auto* item = new LV_PicItem(path, this, m_scene);
    adopt(item);
    item->setSelected(true);
    raiseItem(item);
}

void LiveView::addTextItem(const LiveTextInfo& text) {
    auto* item = new LV_TextItem(this, m_scene);
    adopt(item);
    // setText may delete the item through removeItem. The guarded pointer turns null when that
    // happens, whereas the plain pointer would dangle unnoticed.
    QPointer<QObject> alive(item);
    item->setText(text);
    if (!alive)
        return;  // an empty text took it off again
    item->setSelected(true);
    raiseItem(item);
}

void LiveView::addScreenItem() {
    auto* item = new LV_ScreenItem(this, m_scene);
    adopt(item);
    item->placeInScene(true);
    item->setSelected(true);
    raiseItem(item);
}

bool LiveView::hasScreenItem() const {
    const QList<QGraphicsItem*> all = m_scene->items();
    return std::any_of(all.begin(), all.end(), [](QGraphicsItem* item) {
        auto* base = dynamic_cast<LV_BaseItem*>(item);
        return base && base->itemType() == LiveScreenKind;
    });
}

// Takes off one screen item per call. The view lists its items in descending stacking order, so it
// is the front one.
void LiveView::removeScreenItem() {
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        auto* base = dynamic_cast<LV_BaseItem*>(item);
        if (base && base->itemType() == LiveScreenKind) {
            removeItem(item);
            return;
        }
    }
}

void LiveView::addMediaItem() {
    if (!LiveMediaItemMaker())
        return;
    // The factory may decline by returning null; nothing has been connected or placed at that
    // point.
    LV_BaseItem* item = LiveMediaItemMaker()(this, m_scene);
    if (!item)
        return;
    adopt(item);
    item->placeInScene(true);
    item->setSelected(true);
    raiseItem(item);
}

bool LiveView::hasMediaItem() const {
    const QList<QGraphicsItem*> all = m_scene->items();
    return std::any_of(all.begin(), all.end(), [](QGraphicsItem* item) {
        auto* base = dynamic_cast<LV_BaseItem*>(item);
        return base && base->itemType() == LiveMediaKind;
    });
}

void LiveView::addVideoItem(const Plenova::UsrCamID& cam, bool fit) {
    // One item per camera.
    if (m_videoItems.contains(cam))
        return;
    auto* item = new LV_VideoItem(this, m_scene);
    adopt(item);
    item->setUsrVideo(cam, 0);
    item->placeInScene(fit);
    item->setSelected(true);
    raiseItem(item);
    m_videoItems.insert(cam, item);
}

void LiveView::removeVideoItem(const Plenova::UsrCamID& cam) {
    QGraphicsItem* item = m_videoItems.value(cam);
    if (!item)
        return;
    m_scene->removeItem(item);
    // The entry goes before the item is deleted, so no lookup can return a dangling pointer. An
    // unknown camera yields null above and is ignored.
    m_videoItems.remove(cam);
    delete item;
}

// Deletes the item, so the caller's pointer is invalid afterwards. Video items take the way
// through removeVideoItem to keep m_videoItems in step. The comparison with the map matters when
// the entry for that camera is a different item: that one must stay, and only the item passed in
// is deleted below.
void LiveView::removeItem(QGraphicsItem* item) {
    if (!item)
        return;
    if (auto* video = dynamic_cast<LV_VideoItem*>(item);
        video && m_videoItems.value(video->usrCamID()) == item) {
        removeVideoItem(video->usrCamID());
        return;
    }
    if (item->scene() == m_scene)
        m_scene->removeItem(item);
    delete item;
}

namespace {

// Only items that overlap this one count, so raising or lowering ignores the z values of items
// elsewhere in the scene.
std::vector<qreal> LiveOverlappingZ(QGraphicsItem* item) {
    std::vector<qreal> zs;
    const QList<QGraphicsItem*> colliding = item->collidingItems();
    for (QGraphicsItem* other : colliding)
        zs.push_back(other->zValue());
    return zs;
}

}  // namespace

void LiveView::raiseItem(QGraphicsItem* item) {
    if (item)
        item->setZValue(liveRaisedZ(LiveOverlappingZ(item)));
}

void LiveView::lowerItem(QGraphicsItem* item) {
    if (item)
        item->setZValue(liveLoweredZ(LiveOverlappingZ(item)));
}

bool LiveView::isCovered(LV_BaseItem* item) const {
    std::vector<LiveLayoutEntry> entries;
    size_t index = 0;
    const QList<QGraphicsItem*> all = m_scene->items();
    for (QGraphicsItem* each : all) {
        auto* base = dynamic_cast<LV_BaseItem*>(each);
        if (!base)
            continue;
        // The index counts LV_BaseItem entries, not scene items: if the item is third in the scene
        // but the first one was skipped, its index is 1. The item must be in this scene, as the
        // index otherwise stays 0.
        if (base == item)
            index = entries.size();
        entries.push_back({base->itemType(), base->sceneItemRect(), base->zValue()});
    }
    return !entries.empty() && liveIsCovered(entries, index);
}

void LiveView::commitLayout() {
    LiveViewControl* control = LiveViewControl::existing();
    if (!control || control->currentView() != this)
        return;
    CBroadCast* broadcast = getBroadCastInstance();
    if (!broadcast || !broadcast->isBroadcasting())
        return;
    // Both vectors are filled in step, so an index returned by liveVisibleEntries selects the
    // entry and its item alike.
    std::vector<LV_BaseItem*> bases;
    std::vector<LiveLayoutEntry> entries;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* each : all) {
        if (auto* base = dynamic_cast<LV_BaseItem*>(each)) {
            bases.push_back(base);
            entries.push_back({base->itemType(), base->sceneItemRect(), base->zValue()});
        }
    }
    CBroadCast::BroadCastLayout layout;
    for (size_t index : liveVisibleEntries(entries)) {
        LV_BaseItem* base = bases[index];
        std::unique_ptr<CBroadCast::BroadCastItem> record;
        switch (base->itemType()) {
        case LiveVideoKind: {
            auto video = std::make_unique<CBroadCast::BTVideoItem>();
            video->cam = static_cast<LV_VideoItem*>(base)->usrCamID();
            record = std::move(video);
            break;
        }
        case LiveScreenKind: record = std::make_unique<CBroadCast::BTScreenItem>(); break;
        case LiveMediaKind: record = std::make_unique<CBroadCast::BTMediaItem>(); break;
        // Pictures and captions are sent by resource name only; their pixels were put in the
        // overlay store under that name by the items themselves.
        case LivePicKind:
        case LiveTextKind: {
            auto pic = std::make_unique<CBroadCast::BTPicItem>();
            if (auto* picture = dynamic_cast<LV_PicItem*>(base))
                pic->name = picture->resourceName();
            else if (auto* text = dynamic_cast<LV_TextItem*>(base))
                pic->name = text->resourceName();
            record = std::move(pic);
            break;
        }
        // This continues the surrounding loop, so a kind without a record never reaches the code
        // below with a null pointer.
        default: continue;
        }
        const QRectF r = base->rect();
        // The rectangle need not start at the item's origin: a position of (100, 50) with a
        // rectangle starting at (20, 10) gives (120, 60).
        record->pos = (base->pos() + r.topLeft()).toPoint();
        record->size = r.size().toSize();
        layout.push_back(std::move(record));
    }
    // The background closes the layout at full output size, even when no item is visible. Its name
    // is the one under which LiveViewControl stored the picture.
    auto background = std::make_unique<CBroadCast::BTPicItem>();
    background->name = control->backgroundName();
    background->pos = QPoint(0, 0);
    background->size = m_logicalSize;
    layout.push_back(std::move(background));
    broadcast->setBroadCastLayout(std::move(layout));
}

void LiveView::slot_itemChanged() { commitLayout(); }

void LiveView::slot_itemChanged2() {}

void LiveView::act_deleteItem() {
    // The list is a copy, so it stays intact while removing items changes the scene's selection.
    const QList<QGraphicsItem*> selected = m_scene->selectedItems();
    for (QGraphicsItem* item : selected)
        removeItem(item);
}

void LiveView::act_bringToFront() {
    const QList<QGraphicsItem*> selected = m_scene->selectedItems();
    // With several items selected, just one of them is moved.
    if (!selected.isEmpty())
        raiseItem(selected.first());
}

void LiveView::act_sendToBack() {
    const QList<QGraphicsItem*> selected = m_scene->selectedItems();
    if (!selected.isEmpty())
        lowerItem(selected.first());
}

void LiveView::slot_appMousePressed(QObject* pressed) {
    // A press reaches the window before the widget in it; the widget's press is the one that counts.
    if (!pressed || !pressed->isWidgetType())
        return;
    // A press on this view or on one of its children keeps the selection. That includes m_menu,
    // whose actions work on the selected items and would find none if the press cleared them.
    for (QObject* o = pressed; o; o = o->parent()) {
        if (o == this)
            return;
    }
    m_scene->clearSelection();
}

void LiveView::mouseMoveEvent(QMouseEvent* event) {
    emit s_mouseMoveEvent(event);
    QGraphicsView::mouseMoveEvent(event);
}

void LiveView::showItemMenu(const QPointF& scenePos, const QPoint& screenPos) {
    QGraphicsItem* item = m_scene->itemAt(scenePos, transform());
    if (!item) {
        m_scene->clearSelection();
        return;
    }
    // The hit may be a child of the real item. One step up is taken, so a deeper child would not
    // lead to its top item.
    if (item->parentItem())
        item = item->parentItem();
    // A click on an item that is already selected keeps a multiple selection, so Delete applies to
    // all of it. Otherwise the clicked item replaces the selection.
    if (!item->isSelected())
        m_scene->clearSelection();
    item->setSelected(true);
    QAction* modify = nullptr;
    if (auto* text = dynamic_cast<LV_TextItem*>(item)) {
        modify = new QAction(tr("Modify"), m_menu);
        connect(modify, &QAction::triggered, text, &LV_TextItem::slot_modify);
        m_menu->addAction(modify);
    }
    // This blocks until the menu closes, and Delete may have destroyed the item by then. Only the
    // temporary action is touched afterwards; deleting it takes it off the shared menu, so it does
    // not show for other items.
    m_menu->exec(screenPos);
    delete modify;
}

bool LiveView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scene) {
        if (event->type() == QEvent::GraphicsSceneContextMenu) {
            auto* menuEvent = static_cast<QGraphicsSceneContextMenuEvent*>(event);
            showItemMenu(menuEvent->scenePos(), menuEvent->screenPos());
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Delete)) {
                act_deleteItem();
            } else if (key->matches(QKeySequence::SelectAll)) {
                const QList<QGraphicsItem*> all = m_scene->items();
                for (QGraphicsItem* item : all)
                    item->setSelected(true);
            }
        }
    } else if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The fit is computed about 10 ms later from the size the parent has then. With this view
        // as context, the call is dropped if the view is destroyed first.
        QTimer::singleShot(10, this, &LiveView::updateViewGeometry);
    }
    // The keys and the menu request handled above are not consumed here; the base class decides
    // whether they travel on.
    return QGraphicsView::eventFilter(watched, event);
}
