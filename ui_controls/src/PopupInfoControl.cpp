#include "ui_controls/PopupInfoControl.h"

#include <QApplication>
#include <QFile>

#include "KitLog.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/IniFile.h"
#include "scrivo/Scrivo.h"
#include "ui_controls/MeetingEngine.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

const char* const kVersion = "1.1";
const char* const kStartType = "StartType";

quint16 countUp(quint16 n) { return n == kNoHelpLimit ? n : quint16(n + 1); }

int fieldValue(const QStringList& fields, int i) { return i < fields.size() ? fields[i].toInt() : 0; }

}  // namespace

PopupInfoControl* PopupInfoControl::instance() {
    static PopupInfoControl control;
    return &control;
}

PopupInfoControl::PopupInfoControl(QObject* parent) : PopupInfoMgr(parent) {
    qRegisterMetaType<PopupInfoDat>("PopupInfoDat");
}

QString PopupInfoControl::stateFilePath() {
    return qtutil::getAppDirPath() + QStringLiteral("helpState.data");
}

int PopupInfoControl::currentMeetingId() { return qtutil::CAppParameterI::instance().getMeetID(); }

void PopupInfoControl::init() {
    const QString file = stateFilePath();
    if (qtutil::getPrivateProfileStr(QStringLiteral("Ver"), QStringLiteral("Ver"), file) !=
        QLatin1String(kVersion))
        QFile::remove(file);
    const HelpInfoRow* table = helpInfoTable();
    if (helpInfoTableSize() != kHelpTypeCount) {
        mainLogDebug("PopupInfoControl cfgitem count err (%d!=%d)", helpInfoTableSize(), kHelpTypeCount);
        return;
    }
    const int meeting = currentMeetingId();
    for (int i = 0; i < kHelpTypeCount; ++i) {
        if (table[i].type != i) {
            mainLogDebug("PopupInfoControl::init err! (cfgitem[%d]==%d)", i, table[i].type);
            break;
        }
        const QStringList fields =
            qtutil::getPrivateProfileStr(QStringLiteral("ItemState"), QLatin1String(table[i].key), file)
                .split(QLatin1Char(';'));
        ItemState item;
        item.row = &table[i];
        item.state = fieldValue(fields, 0);
        if (item.state == 1)
            item.state = 0;  // "not in this meeting" ends with the run that set it
        item.totalShown = quint16(fieldValue(fields, 1));
        item.meetingId = fieldValue(fields, 2);
        item.shownInMeeting = quint16(fieldValue(fields, 3));
        if (item.meetingId != meeting) {
            item.meetingId = meeting;
            item.shownInMeeting = 0;
        }
        m_items.insert(i, item);
    }
    connect(&m_autoPopTimer, &QTimer::timeout, this, &PopupInfoControl::slot_DelayStartAutoPop_Timeout,
            Qt::UniqueConnection);
    if (MeetingEngine* engine = meetingEngine()) {
        connect(engine, &MeetingEngine::s_loginSuccess, this, &PopupInfoControl::slot_DelayStartAutoPop,
                Qt::UniqueConnection);
        connect(engine, &MeetingEngine::s_actorTypeChanged, this, &PopupInfoControl::slot_actorTypeChanged,
                Qt::UniqueConnection);
    }
    m_chainActive = false;
    m_autoPopEnabled = false;
}

bool PopupInfoControl::itemState(HelpInfoTypeDef type, ItemState& out) const {
    auto it = m_items.constFind(type);
    if (it == m_items.constEnd())
        return false;
    out = it.value();
    return true;
}

void PopupInfoControl::setDisabled(bool disabled) { m_disabled = disabled; }

bool PopupInfoControl::canPop(HelpInfoTypeDef type) const {
    auto it = m_items.constFind(type);
    if (m_disabled || it == m_items.constEnd() || it->state > 0)
        return false;
    if (it->row->totalLimit != kNoHelpLimit && it->totalShown >= it->row->totalLimit)
        return false;
    if (it->row->perMeetingLimit != kNoHelpLimit && it->shownInMeeting >= it->row->perMeetingLimit)
        return false;
    return true;
}

bool PopupInfoControl::canAutoPop(HelpInfoTypeDef type) const {
    auto it = m_items.constFind(type);
    if (m_disabled || it == m_items.constEnd())
        return false;
    if (!it->row->autoPop || !canPop(type))
        return false;
    if (it->meetingId != currentMeetingId())
        return true;
    return it->shownInMeeting == 0;
}

void PopupInfoControl::requestPopInfo(PopupInfoDat& request) {
    request.setHandled(false);
    emit s_updatePopInfo(request);
}

bool PopupInfoControl::isPopable(const PopupInfoDat& request) {
    return request.m_type < kHelpTypeCount && request.m_handled &&
           (!request.m_anchor || request.m_anchor->isVisible());
}

void PopupInfoControl::makeAPopInfo(HelpInfoTypeDef type) {
    if (!canPop(type))
        return;
    mainLogDebug("PopInfo: makeAPopInfo(%d)!", type);
    PopupInfoDat request(nullptr, type, true);
    request.setNextCount(0);
    requestPopInfo(request);
    if (isPopable(request))
        showPopInfo(request);
}

bool PopupInfoControl::isShowing(HelpInfoTypeDef type) {
    auto it = m_items.constFind(type);
    return type < kHelpTypeCount && it != m_items.constEnd() && it->bubble;
}

// Showing bubbles is switched off in this system.
void PopupInfoControl::showTextPopup(QWidget*, QWidget*, const QString&, int) {}

void PopupInfoControl::showPopInfo(PopupInfoDat&) {}

void PopupInfoControl::usrOperated(HelpInfoTypeDef type) {
    auto it = m_items.find(type);
    if (it == m_items.end())
        return;
    if (it->bubble) {
        PopupInfoDlg* bubble = it->bubble;
        mainLogDebug("PopInfo: usrOperated(%d), Dlg:%p!", type, static_cast<void*>(bubble));
        it->bubble = nullptr;
        bubble->close();
        return;
    }
    saveItemState(type, PopupInfoDlg::PopCloseDat());
}

void PopupInfoControl::enableAutoPop() {
    m_autoPopEnabled = true;
    slot_DelayStartAutoPop();
}

void PopupInfoControl::slot_DelayStartAutoPop() {
    m_autoPopTimer.setSingleShot(true);
    m_autoPopTimer.setProperty(kStartType, 0);
    m_autoPopTimer.start(3000);
}

void PopupInfoControl::slot_DelayStartAutoPop_Timeout() {
    if (!m_autoPopEnabled || m_chainActive)
        return;
    startAutoPop(m_autoPopTimer.property(kStartType).toInt());
}

void PopupInfoControl::slot_actorTypeChanged(short termId, char, char showHelp) {
    IMemberManager* members = memberManagerInstance();
    if (members && termId == members->localTermId() && showHelp != 0)
        slot_DelayStartAutoPop();
}

void PopupInfoControl::startAutoPop(HelpInfoTypeDef from) {
    if (!QApplication::activeWindow()) {
        m_autoPopTimer.setProperty(kStartType, from);
        m_autoPopTimer.start(1000);
        return;
    }
    PopupInfoDat first(nullptr, kHelpTypeNone, false);
    for (HelpInfoTypeDef t = from; t < kHelpTypeCount; ++t) {
        if (!canAutoPop(t))
            continue;
        PopupInfoDat request(nullptr, t, true);
        requestPopInfo(request);
        if (!isPopable(request))
            continue;
        if (first.m_type == kHelpTypeNone)
            first = request;
        else
            ++first.m_nextCount;
    }
    if (first.m_type != kHelpTypeNone)
        showPopInfo(first);
}

void PopupInfoControl::slot_PopDlgClosing(HelpInfoTypeDef type, const PopupInfoDlg::PopCloseDat& report) {
    auto it = m_items.find(type);
    if (it == m_items.end())
        return;
    auto* bubble = qobject_cast<PopupInfoDlg*>(sender());
    if (!bubble)
        ScrivoAssert("sender() is a PopupInfoDlg", "Assert", "ui_controls/PopupInfoControl", __LINE__);
    // A replaced bubble closes later; its report does not count.
    if (bubble != it->bubble)
        return;
    mainLogDebug("PopInfo: PopDlgClosing(%d), Dlg:%p!", type, static_cast<void*>(bubble));
    it->bubble = nullptr;
    if (report.nextCount > 0)
        m_chainActive = false;
    saveItemState(type, report);
    if (report.next)
        startAutoPop(type + 1);
}

void PopupInfoControl::saveItemState(HelpInfoTypeDef type, const PopupInfoDlg::PopCloseDat& report) {
    auto it = m_items.find(type);
    if (type >= kHelpTypeCount || it == m_items.end())
        return;
    if (report.notNextTime)
        it->state = 2;
    if (report.notThisMeeting)
        it->state = 1;
    if (report.counted) {
        it->totalShown = countUp(it->totalShown);
        it->shownInMeeting = countUp(it->shownInMeeting);
    }
    // Each write replaces the whole file at once, so a failed one leaves the old counts.
    const QString file = stateFilePath();
    qtutil::writePrivateProfileStr(QStringLiteral("Ver"), QStringLiteral("Ver"), QLatin1String(kVersion),
                                   file);
    qtutil::writePrivateProfileStr(QStringLiteral("ItemState"), QLatin1String(it->row->key),
                                   QStringLiteral("%1;%2;%3;%4")
                                       .arg(it->state)
                                       .arg(it->totalShown)
                                       .arg(it->meetingId)
                                       .arg(it->shownInMeeting),
                                   file);
}

PopupInfoDlg* PopupInfoControl::createPopDlg(const PopupInfoDat& request) {
    auto it = m_items.constFind(request.m_type);
    if (request.m_type >= kHelpTypeCount || it == m_items.constEnd())
        return nullptr;
    QWidget* anchor = request.m_anchor;
    if (anchor && PopupInfoDlg::anchorObscured(
                      anchor, PopupInfoDlg::targetRect(request.m_owner, anchor, request.m_anchorRect))) {
        if (request.m_anchorRequired)
            return nullptr;
        anchor = nullptr;
    }
    auto* bubble = new PopupInfoDlg(request.m_owner, anchor, request.m_type);
    bubble->setAnchorRect(request.m_anchorRect);
    bubble->setNotNextTimeVisible(it->row->notAgainOption == 2);
    bubble->setNotThisMeetingVisible(it->row->notAgainOption == 1);
    bubble->setNextCount(request.m_nextCount);
    bubble->setShowSecs(request.m_showSecs);
    bubble->setCloseVisible(true);
    bubble->setText(request.m_text.isEmpty() ? helpText(request.m_type) : request.m_text);
    bubble->setAttribute(Qt::WA_DeleteOnClose);
    bubble->show();
    return bubble;
}

bool PopupInfoControl::distinctShow(PopupInfoDat& request) {
    auto it = m_items.find(request.m_type);
    if (request.m_type >= kHelpTypeCount || it == m_items.end())
        return false;
    if (PopupInfoDlg* old = it->bubble) {
        mainLogDebug("PopInfo: distinctShow(%d), close oldDlg:%p!", request.m_type, static_cast<void*>(old));
        it->bubble = nullptr;
        old->close();
    }
    PopupInfoDlg* bubble = createPopDlg(request);
    it = m_items.find(request.m_type);
    it->bubble = bubble;
    if (!bubble)
        return false;
    if (request.m_nextCount > 0)
        m_chainActive = true;
    connect(bubble, &PopupInfoDlg::s_closing, this, &PopupInfoControl::slot_PopDlgClosing);
    mainLogDebug("PopInfo: distinctShow(%d), newDlg:%p!", request.m_type, static_cast<void*>(bubble));
    return true;
}

void PopupInfoControl::showTextBubble(QWidget* owner, QWidget* anchor, const QString& text, int seconds) {
    auto* bubble = new PopupInfoDlg(owner, anchor, 0);
    bubble->setShowSecs(seconds);
    bubble->setText(text);
    bubble->setAttribute(Qt::WA_DeleteOnClose);
    bubble->show();
}

}  // namespace ui_controls
