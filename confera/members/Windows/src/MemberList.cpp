/*
 * Keeps one sorted row per meeting member and stores the row's button and icon state in the item,
 * because widgets come and go with scrolling. The audio and video updates ask a fresh
 * MemberEngineView for the current jobs, compare them with the stored ones and, on a change, store
 * them, signal, and repaint the bound widget if there is one. When a widget is bound to an item,
 * the stored state is pushed into it. Sorting runs through sortNow, which renews the order copies
 * and the file-wide order context first; insertion into the sorted list needs both set as well.
 */
#include "confera_members_windows/MemberList.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QToolButton>

#include "confera_members_logic/MemberEngineView.h"
#include "confera_members_windows/MemberListItemWidget.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/PopupInfoControl.h"
#include "ui_controls/PopupInfoDat.h"

using confera_members::MemberEngineView;

namespace {

MemberList* g_currentMemberList = nullptr;
// What the order needs beyond the rows, set before the list compares them.
short g_memberOrderMyId = 0;
bool g_memberOrderTestMode = false;

// operator< receives nothing but two items, so the local member's id and the test mode reach it
// through these globals. They must be current before rows are compared, both in insertItem and in
// sortItems.
void setMemberOrderContext(const MemberEngineView& view) {
    g_memberOrderMyId = view.myId();
    g_memberOrderTestMode = confera_members::memberListTestMode();
}

}  // namespace

CListItem::CListItem(short memberId) : QListWidgetItem(nullptr, QListWidgetItem::UserType), id(memberId) {}

// Compares the copies held in the items instead of asking the engine, so the facts cannot change
// in the middle of a sort. An item of another type gives false, which also guards the cast below.
bool CListItem::operator<(const QListWidgetItem& other) const {
    if (other.type() != QListWidgetItem::UserType)
        return false;
    const auto& b = static_cast<const CListItem&>(other);
    return confera_members::memberSortsBefore(order, b.order, g_memberOrderMyId, g_memberOrderTestMode);
}

MemberList::MemberList(QWidget* parent) : ui_controls::QWidgetListWidget(parent) {
    g_currentMemberList = this;
    qRegisterMetaType<MemberList::BTN_JOBDEF>("MemberList::BTN_JOBDEF");
    m_resortTimer.setSingleShot(true);
    m_resortTimer.setInterval(kResortDelayMs);
    // resort has two overloads; the timer needs the one without arguments, which sorts at once.
    // The bool overload would restart or stop this same timer.
    connect(&m_resortTimer, &QTimer::timeout, this, qOverload<>(&MemberList::resort));
    connect(this, &QWidgetListWidget::s_itemWidgetNeedCreate, this, &MemberList::slot_itemWidgetNeedCreate);
    connect(this, &QWidgetListWidget::s_widgetItemChanged, this, &MemberList::slot_widgetItemChanged);
    connect(ui_controls::PopupInfoControl::instance(), &ui_controls::PopupInfoMgr::s_updatePopInfo, this,
            &MemberList::slot_updatePopInfo);
    // setupView switches sorting on, so the sortNow after it runs at once instead of queuing
    // itself. With no rows yet, its effect is to set the order context before the first insertion.
    setupView();
    sortNow();
}

MemberList::~MemberList() {
    // If a newer list has taken over the pointer, the end of the older one must not clear it.
    if (g_currentMemberList == this)
        g_currentMemberList = nullptr;
}

MemberList* MemberList::current() { return g_currentMemberList; }

void MemberList::setupView() {
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFlow(QListView::TopToBottom);
    setResizeMode(QListView::Adjust);
    setViewMode(QListView::ListMode);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setUniformItemSizes(true);
    const float scale = qtutil::getScreenScale();
    // At a screen scale of 1.5 a row is 60 pixels high and the hint 225 wide. The height is kept
    // for resizeEvent, which changes only the width.
    m_rowHeight = static_cast<int>(40 * scale);
    setItemsSizeHint(QSize(static_cast<int>(150 * scale), m_rowHeight));
    setSortingEnabled(true);
}

void MemberList::resizeEvent(QResizeEvent* event) {
    QWidgetListWidget::resizeEvent(event);
    // Rows span the view; the items keep their own size hints, so no row is touched.
    const int width = qMax(static_cast<int>(150 * qtutil::getScreenScale()), viewport()->width());
    // Setting the grid size starts a new layout, so it is done only when the width really differs.
    // At scale 1.5 a viewport of 200 pixels gives 225, one of 300 gives 300.
    if (gridSize().width() != width)
        setGridSize(QSize(width, m_rowHeight));
}

void MemberList::refreshOrderFacts(CListItem* item) const {
    const MemberEngineView view;
    item->order = view.orderFacts(item->id);
}

void MemberList::addMember(const MemberLocalData* record) {
    // Id 0 means "no member" throughout the list, so it never gets a row.
    if (!record || record->member.termID == 0)
        return;
    const short id = record->member.termID;
    // A repeated add refreshes the existing row and emits neither s_countChanged nor
    // s_memberChanged.
    if (m_items.contains(id)) {
        refreshMember(id);
        return;
    }
    const MemberEngineView view;
    // With sorting enabled, insertItem places the item by comparing it with its neighbours. The
    // context and the new item's order facts therefore have to be set before it, or the row lands
    // in the wrong place.
    setMemberOrderContext(view);
    auto* item = new CListItem(id);
    item->order = view.orderFacts(id);
    m_items.insert(id, item);
    const QString nickname = QString::fromStdString(record->member.name);
    // Nicknames may repeat, and the last one added wins: if 5 and then 9 are called "Ann", a
    // search for "Ann" gives 9. m_nameOf keeps the name by id, so a later rename or removal knows
    // which entry to look at.
    m_names.insert(nickname, id);
    m_nameOf.insert(id, nickname);
    insertItem(count(), item);
    refreshMemberState(id);
    emit s_countChanged(count() - 1, count());
    emit s_memberChanged(nickname, id, 2);
}

QListWidgetItem* MemberList::removeMember(short id) {
    CListItem* item = findItem(id, true);
    if (!item)
        return nullptr;
    const int before = count();
    // The id and the nickname are read out first because the item is deleted by removeItem; after
    // that the pointer serves only as a value to compare.
    const short rowId = item->id;
    const QString nickname = m_nameOf.take(rowId);
    removeItem(item);
    m_items.remove(rowId);
    // The name entry goes only if it still points to this row. With 5 and 9 both called "Ann" and
    // the entry at 9, removing 5 leaves the entry alone.
    if (m_names.value(nickname, 0) == rowId)
        m_names.remove(nickname);
    if (count() != before) {
        emit s_countChanged(before, count());
        emit s_memberChanged(nickname, id, 1);
    }
    return item;
}

void MemberList::clearMembers() {
    const int before = count();
    // The lookup tables are emptied before clear() deletes the items, so a lookup made during the
    // clearing cannot return a dead item.
    m_items.clear();
    m_names.clear();
    m_nameOf.clear();
    clear();
    if (before != 0) {
        emit s_countChanged(before, 0);
        emit s_memberChanged(QString(), 0, 0);
    }
}

// A member's own row takes precedence. Only without one, and with followBound set, does the
// member's bindTermID help to choose another row. The result can thus carry a different id from
// the one asked for, which is why callers use item->id for the widget table and the engine queries
// about the row.
CListItem* MemberList::findItem(short id, bool followBound) const {
    if (id == 0)
        return nullptr;
    if (CListItem* own = itemOf(id))
        return own;
    if (!followBound)
        return nullptr;
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(id);
    const short rowId =
        confera_members::memberRowIdFor(id, true, record ? record->member.bindTermID : 0,
                                        [this](short candidate) { return m_items.contains(candidate); });
    return itemOf(rowId);
}

MemberListItemWidget* MemberList::widgetOfMember(short id) const {
    CListItem* item = findItem(id, true);
    return item ? m_widgets.value(item->id, nullptr) : nullptr;
}

MemberListItemWidget* MemberList::selectMember(short id) {
    CListItem* item = findItem(id, true);
    if (!item)
        return nullptr;
    scrollToItem(item);
    setCurrentItem(item);
    item->setSelected(true);
    // Brings the widgets in line with the new scroll position, so that the lookup below can find
    // one for a row that was out of view a moment ago.
    updateItemViews();
    return m_widgets.value(item->id, nullptr);
}

QWidget* MemberList::partWidgetOfMember(short id, int part) const {
    MemberListItemWidget* widget = widgetOfMember(id);
    return widget ? widget->partWidget(part) : nullptr;
}

QWidget* MemberList::partWidgetOfItem(QListWidgetItem* item, int part) const {
    const short id = termIdOfItem(item);
    MemberListItemWidget* widget = id ? m_widgets.value(id, nullptr) : nullptr;
    return widget ? widget->partWidget(part) : nullptr;
}

// Gives 0 for null and for items of another type, so callers can pass on whatever the view hands
// them.
short MemberList::termIdOfItem(QListWidgetItem* item) const {
    if (!item || item->type() != QListWidgetItem::UserType)
        return 0;
    return static_cast<CListItem*>(item)->id;
}

// An unknown name gives -1, not 0.
short MemberList::termIdByName(const QString& nickname) const { return m_names.value(nickname, -1); }

void MemberList::updateName(short id) {
    CListItem* item = findItem(id, true);
    if (!item)
        return;
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(item->id);
    if (record) {
        // The search finds a renamed member under its new name.
        const QString nickname = QString::fromStdString(record->member.name);
        const QString former = m_nameOf.value(item->id);
        if (former != nickname) {
            // The former name may meanwhile belong to another member with the same nickname; that
            // member's entry must stay.
            if (m_names.value(former, 0) == item->id)
                m_names.remove(former);
            m_names.insert(nickname, item->id);
            m_nameOf.insert(item->id, nickname);
        }
    }
    if (MemberListItemWidget* widget = m_widgets.value(item->id, nullptr))
        widget->updateName(record);
    sortNow();
}

void MemberList::updateRoleIcon(short id) {
    CListItem* item = findItem(id, true);
    if (!item)
        return;
    // The order copy is renewed even when the picture stays the same, since the role bits are read
    // from it. No sort is requested here.
    refreshOrderFacts(item);
    const int job = confera_members::memberRoleIconJob(item->order.roleBits);
    if (job == item->roleIconJob)
        return;
    item->roleIconJob = job;
    if (MemberListItemWidget* widget = m_widgets.value(item->id, nullptr))
        widget->setRoleIcon(jobDefText(job));
}

void MemberList::refreshVisibleRoleIcons() {
    // This start value makes an empty range: if visibleRows leaves it untouched, the loop does not
    // run.
    int first = 0, last = -1;
    visibleRows(first, last);
    for (int row = first; row <= last; ++row) {
        if (QListWidgetItem* it = item(row))
            updateRoleIcon(termIdOfItem(it));
    }
}

// Works out icon, button job and visibility together and stops if none of them changed, which
// spares a sort and a repaint. A member the engine does not know leaves the stored state as it
// was. With delayedResort the row keeps its place until the resort timer fires.
void MemberList::updateAudioBtn(short id, bool delayedResort) {
    CListItem* item = findItem(id, true);
    if (!item)
        return;
    const MemberEngineView view;
    if (!view.facts(item->id).known)
        return;
    item->order = view.orderFacts(item->id);
    const int icon = view.audioIconJob(item->id, item->voiceLevel);
    const int job = view.audioBtnJob(item->id, icon);
    const bool shown = view.canControlAudio(item->id);
    if (icon == item->audioIconJob && job == item->audioBtnJob && shown == item->audioBtnShown)
        return;
    item->audioIconJob = icon;
    item->audioBtnJob = job;
    item->audioBtnShown = shown;
    // Sorting moves items without deleting them, so item stays valid for the signal and the
    // repaint below.
    if (!confera_members::memberListTestMode())
        resort(delayedResort);
    emit s_audioBtnStateChanged(item->id);
    refreshAudioView(item);
}

void MemberList::refreshAudioView(CListItem* item) {
    const MemberEngineView view;
    const bool alert = (item->audioIconJob == 7 || item->audioIconJob == 22) && view.privileged();
    if (alert) {
        // A request to speak is brought into view for whoever may answer it.
        scrollToItem(item);
        // The row may just have been scrolled into view; its widget has to exist before the lookup
        // below, or there would be nothing to flash.
        updateItemViews();
    }
    MemberListItemWidget* widget = m_widgets.value(item->id, nullptr);
    if (!widget)
        return;
    const confera_members::MemberFacts facts = view.facts(item->id);
    if (!facts.known)
        return;
    widget->setAudioIcon(jobDefText(item->audioIconJob));
    widget->setAudioTip(btnJobTip(item->audioBtnJob));
    widget->showAudioButton(item->audioBtnShown);
    widget->flashPart(PartAudio, alert);
    if (facts.audioStatus != 3)
        widget->setNetBad(false, false);
}

// Follows the same pattern as updateAudioBtn, but requests no sort.
void MemberList::updateVideoBtn(short id) {
    CListItem* item = findItem(id, true);
    if (!item)
        return;
    const MemberEngineView view;
    if (!view.facts(item->id).known)
        return;
    const int icon = view.videoIconJob(item->id);
    const int job = view.videoBtnJob(item->id);
    const bool shown = view.canControlVideo(item->id);
    if (icon == item->videoIconJob && job == item->videoBtnJob && shown == item->videoBtnShown)
        return;
    item->videoIconJob = icon;
    item->videoBtnJob = job;
    item->videoBtnShown = shown;
    emit s_videoBtnStateChanged(item->id);
    refreshVideoView(item);
}

void MemberList::refreshVideoView(CListItem* item) {
    MemberListItemWidget* widget = m_widgets.value(item->id, nullptr);
    if (!widget)
        return;
    widget->setVideoIcon(jobDefText(item->videoIconJob));
    widget->setVideoTip(btnJobTip(item->videoBtnJob));
    widget->showVideoButton(item->videoBtnShown);
}

// Only stores the jobs: there is no signal and no repaint, and the telephone column is hidden when
// a row widget is created. slot_callBtnClicked later sends phoneJob.
void MemberList::updateCallBtn(short id) {
    CListItem* item = findItem(id, true);
    if (!item)
        return;
    const MemberEngineView view;
    const int icon = view.phoneIconJob(item->id);
    item->phoneIconJob = icon;
    item->phoneJob = confera_members::memberPhoneJob(icon);
}

void MemberList::setVoiceLevel(short id, int level) {
    CListItem* item = findItem(id, true);
    if (!item)
        return;
    // The level is stored even if the icon stays the same, because updateAudioBtn derives its icon
    // from it later. A level change touches neither the button job nor the order.
    item->voiceLevel = level;
    const MemberEngineView view;
    const int icon = view.audioIconJob(item->id, level);
    if (icon == item->audioIconJob)
        return;
    item->audioIconJob = icon;
    emit s_audioBtnStateChanged(item->id);
    refreshAudioView(item);
}

void MemberList::applyNetState(MemberListItemWidget* widget, short id, int level, bool wireless) {
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(id);
    // A row out of view has no widget, and the state is dropped here. Nothing is lost, as
    // pushState asks for the net state again when a widget is bound.
    if (!widget || !record)
        return;
    switch (confera_members::memberNetHint(record->member.audioStatus, level)) {
    case confera_members::NetHintAction::Show: widget->setNetBad(true, wireless); break;
    case confera_members::NetHintAction::Clear: widget->setNetBad(false, wireless); break;
    case confera_members::NetHintAction::Untouched: break;
    }
}

void MemberList::setNetState(short id, int level, bool wireless) {
    applyNetState(widgetOfMember(id), id, level, wireless);
}

void MemberList::refreshMemberState(short id) {
    if (id == 0)
        return;
    updateName(id);
    updateRoleIcon(id);
    updateAudioBtn(id, false);
    updateVideoBtn(id);
    updateCallBtn(id);
}

void MemberList::refreshMember(short id) {
    refreshMemberState(id);
    sortNow();
}

void MemberList::refreshAllAudio() {
    ++m_batchDepth;
    // keys() returns a copy, so a slot that adds or removes members during the loop does not
    // disturb it; an id that has gone is simply not found. While the depth is above 0, sortNow
    // only notes the request: 30 changed rows lead to one sort in endBatch.
    for (short id : m_items.keys()) {
        updateAudioBtn(id, false);
        updateCallBtn(id);
    }
    endBatch();
}

void MemberList::refreshAllVideo() {
    for (short id : m_items.keys())
        updateVideoBtn(id);
}

void MemberList::endBatch() {
    if (--m_batchDepth == 0 && m_batchSortPending) {
        m_batchSortPending = false;
        sortNow();
    }
}

int MemberList::audioIconJob(short id) const {
    CListItem* item = findItem(id, true);
    if (!item)
        return 0;
    return MemberEngineView().audioIconJob(id, item->voiceLevel);
}

// Computes the job afresh from the engine, whereas slot_audioClicked sends the job stored in the
// row. Of the row, only the voice level is used.
int MemberList::calcAudioBtnJob(short id) const {
    const MemberEngineView view;
    return view.audioBtnJob(id, audioIconJob(id));
}

QString MemberList::jobDefText(int job) { return confera_members::memberJobPicture(job); }

QString MemberList::btnJobTip(int job) { return confera_members::memberJobTip(job); }

void MemberList::myAudioBtnClicked() { slot_audioClicked(getMemberInstance()->getMyTermId()); }

void MemberList::myVideoBtnClicked() { slot_videoClicked(getMemberInstance()->getMyTermId()); }

void MemberList::askSpeakClicked() { slot_audioClicked(getMemberInstance()->getMyTermId()); }

void MemberList::slot_RowSelChanged(short id, bool selected) {
    if (CListItem* item = findItem(id, true))
        item->setSelected(selected);
}

// The signal carries the id that was clicked, which may differ from the row's id when the row was
// found through a binding.
void MemberList::slot_audioClicked(short id) {
    if (CListItem* item = findItem(id, true))
        emit s_audioClicked(id, static_cast<BTN_JOBDEF>(item->audioBtnJob));
}

void MemberList::slot_videoClicked(short id) {
    if (findItem(id, true))
        emit s_videoClicked(id);
}

void MemberList::slot_callBtnClicked(short id) {
    if (CListItem* item = findItem(id, true))
        emit s_audioClicked(id, static_cast<BTN_JOBDEF>(item->phoneJob));
}

void MemberList::slot_updatePopInfo(ui_controls::PopupInfoDat& info) {
    const short myId = getMemberInstance()->getMyTermId();
    CListItem* mine = itemOf(myId);
    if (!mine)
        return;
    // Scrolls the local member's row into view and updates the widgets first, since
    // partWidgetOfItem returns null for a row without a widget.
    auto anchorOn = [&](int part) {
        scrollToItem(mine);
        updateItemViews();
        info.setAnchor(partWidgetOfItem(mine, part), true);
    };
    switch (static_cast<int>(info.type())) {
    case 2:
        info.setHandled(true);
        info.setOwner(this);
        anchorOn(PartAudio);
        break;
    case 3:
        info.setHandled(true);
        info.setOwner(this);
        anchorOn(PartVideo);
        break;
    case 6:
    case 12:
        info.setHandled(true);
        info.setOwner(this);
        // The popup counts as handled in either case, but only a host gets the anchor on the
        // telephone part.
        if (getMemberInstance()->getMyActor() & confera_members::kMemberRoleHost)
            anchorOn(PartPhone);
        break;
    case 13: {
        // The button is a hidden child of the list, handed over as user data; a click on it acts
        // like one on the local member's own audio button. This case and the next do not scroll,
        // so the anchor is null while the own row has no widget.
        auto* button = new QToolButton(this);
        button->hide();
        button->setText(QCoreApplication::translate("MemberList", "Request to speak"));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, &MemberList::askSpeakClicked);
        info.setHandled(true);
        info.setOwner(this);
        info.setUserData(button);
        info.setAnchor(partWidgetOfItem(mine, PartAudio), true);
        break;
    }
    case 14:
        info.setHandled(true);
        info.setOwner(this);
        info.setAnchor(partWidgetOfItem(mine, PartAudio), true);
        break;
    default: break;
    }
}

void MemberList::resort(bool delayed) {
    if (delayed) {
        // start() restarts a running timer, so a burst of changes sorts once after it calms down:
        // requests at 0 and 1000 ms give one sort at 2200 ms. An immediate request below cancels
        // the wait, as its sort covers the pending one.
        m_resortTimer.start(kResortDelayMs);
        return;
    }
    m_resortTimer.stop();
    sortNow();
}

void MemberList::resort() { sortNow(); }

void MemberList::sortNow() {
    // An open batch comes first: the request is noted and endBatch repeats it once the depth is
    // back at 0.
    if (m_batchDepth > 0) {
        m_batchSortPending = true;
        return;
    }
    if (!isSortingEnabled()) {
        // A fill with sorting off sorts once, after the loop that switched it back on.
        if (!m_deferredSortQueued) {
            m_deferredSortQueued = true;
            // The flag keeps a long fill from queuing one call per row. With this as context
            // object, Qt drops the call if the list is destroyed first. If sorting is still off
            // when it runs, nothing happens, and the next request can queue again.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_deferredSortQueued = false;
                    if (isSortingEnabled())
                        sortNow();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    const MemberEngineView view;
    setMemberOrderContext(view);
    // Every row is refreshed, not just the changed one, so that the comparisons rest on facts of
    // the same moment.
    for (CListItem* item : qAsConst(m_items))
        item->order = view.orderFacts(item->id);
    sortItems(Qt::AscendingOrder);
}

void MemberList::slot_itemWidgetNeedCreate(QListWidgetItem* item) {
    auto* widget = new MemberListItemWidget();
    connect(widget, &MemberListItemWidget::s_audioClicked, this, &MemberList::slot_audioClicked);
    connect(widget, &MemberListItemWidget::s_videoClicked, this, &MemberList::slot_videoClicked);
    connect(widget, &MemberListItemWidget::s_callClicked, this, &MemberList::slot_callBtnClicked);
    connect(widget, &MemberListItemWidget::s_selectChanged, this, &MemberList::slot_RowSelChanged);
    if (QWidget* phone = widget->partContainer(PartPhone))
        phone->hide();
    setItemWidget(item, widget);
    // Binds the new widget at once, so it enters m_widgets and shows the row's state from the
    // start.
    slot_widgetItemChanged(widget, item);
}

void MemberList::slot_widgetItemChanged(QWidget* widget, QListWidgetItem* item) {
    auto* row = qobject_cast<MemberListItemWidget*>(widget);
    if (!row)
        return;
    // Drops the old entry only if it still names this widget. If another widget has already taken
    // over member 5, rebinding this one from 5 to 9 must leave the entry for 5 alone.
    if (m_widgets.value(row->memberId(), nullptr) == row)
        m_widgets.remove(row->memberId());
    const short id = termIdOfItem(item);
    if (!id) {
        row->setMemberId(0);
        return;
    }
    auto* listItem = static_cast<CListItem*>(item);
    row->setMemberId(id);
    // The entry has to be in place before pushState, because refreshVideoView finds the widget
    // through m_widgets.
    m_widgets.insert(id, row);
    pushState(row, listItem);
}

// A reused widget still shows its previous member, so each shown part is set again, including the
// flashing and the net hint.
void MemberList::pushState(MemberListItemWidget* widget, CListItem* item) {
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(item->id);
    widget->updateName(record);
    widget->setRoleIcon(jobDefText(item->roleIconJob));
    widget->setAudioIcon(jobDefText(item->audioIconJob));
    widget->setAudioTip(btnJobTip(item->audioBtnJob));
    widget->showAudioButton(item->audioBtnShown);
    widget->flashPart(
        PartAudio, (item->audioIconJob == 7 || item->audioIconJob == 22) && MemberEngineView().privileged());
    refreshVideoView(item);
    int level = 0;
    bool wireless = false;
    getMemberInstance()->getMemberNetState(item->id, level, wireless);
    // Clears a hint left from the previous member first; applyNetState may answer Untouched and
    // would then leave it standing.
    if (record && record->member.audioStatus != 3)
        widget->setNetBad(false, false);
    applyNetState(widget, item->id, level, wireless);
}
