/*
 * Keeps the state of one screen share, of its remote control and of the marks drawn over it, and
 * reports changes through signals. Calls from the application are journalled, change the fields at
 * once and mostly raise their signals from lambdas given to PlenovaPost. m_started and m_sharer
 * describe a local and a remote share alike: Start and Stop handle this terminal's own and pass it
 * on through PlenovaLink, while playRemoteShare and forgetRemote handle another member's. Pictures
 * are generated test patterns of one fixed size.
 */
#include "plenova/VScreenShare.h"

#include <QImage>
#include <QTimer>

#include "Answering.h"
#include "PlenovaLink.h"
#include "plenova/Plenova.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("VScreenShare", op, args); }

QString Num(qint64 value) { return QString::number(value); }

short Me() { return getMemberInstance()->myTermId(); }

// Writes the numbers in ascending order, as std::set holds them: 7 and 3 become "{3;7}", and an
// empty set becomes "{}".
QString SetText(const std::set<int>& set) {
    QStringList parts;
    for (int v : set)
        parts << Num(v);
    return "{" + parts.join(';') + "}";
}

QString MarkText(const Plenova::MarkData& mark) {
    return QStringLiteral("%1,%2,%3,%4 bytes")
        .arg(mark.id1)
        .arg(mark.id2)
        .arg(mark.value)
        .arg(mark.data.size());
}

const QSize kScreen(1280, 720);

// The byte array is built from pointer and length, which copies the pixels. That copy is needed
// because the image is destroyed on return.
QByteArray Pattern(int seq) {
    const QImage image = PlenovaControl::testPatternFrame(kScreen.width(), kScreen.height(), seq);
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
}

}  // namespace

int VScreenShare::IsAllowCtrlReq() {
    Record("IsAllowCtrlReq");
    return m_allowCtrl ? 1 : 0;
}

// The flag changes at once, while the lambda carries its own copy of the value, so two quick calls
// each report what they were given.
void VScreenShare::SetAllowCtrlReq(bool allow) {
    Record("SetAllowCtrlReq", Num(allow));
    m_allowCtrl = allow;
    PlenovaPost([this, allow] { emit s_notifyCtrlReqState(allow); });
}

void VScreenShare::Cfg(SSCFG& cfg) {
    QStringList rects;
    for (const QRect& r : cfg.rects)
        rects << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    // The three texts go in through a single arg() call, which fills %3, %4 and %5 in one pass.
    // Text placed in one of them is therefore not searched for markers when the next is filled.
    Record("Cfg", QStringLiteral("%1,%2,[%3],%4,%5,%6,%7,%8,%9,%10x%11,%12,%13")
                      .arg(cfg.first)
                      .arg(cfg.encodeType)
                      .arg(rects.join(';'), SetText(cfg.set1), SetText(cfg.set2))
                      .arg(cfg.value5)
                      .arg(cfg.value6)
                      .arg(cfg.value7)
                      .arg(cfg.value11)
                      .arg(cfg.captureSize.width())
                      .arg(cfg.captureSize.height())
                      .arg(cfg.extra1)
                      .arg(cfg.extra2));
    m_cfg = cfg;
}

void VScreenShare::getConfig(SSCFG& cfg) {
    Record("getConfig");
    cfg = m_cfg;
}

int VScreenShare::IsStarted() {
    Record("IsStarted");
    return m_started ? 1 : 0;
}

// m_started is set before posting, so a second Start is refused even if the first one's lambda has
// not run yet. Since the flag covers remote shares too, Start is also refused while another member
// is sharing.
void VScreenShare::Start() {
    Record("Start");
    if (m_started) {  // refused: the running share stays as it is
        PlenovaPost([this] { emit s_callFailed(SC_CMD_START, PLENOVA_ERR_REFUSED); });
        return;
    }
    m_started = true;
    m_paused = false;
    m_sharer = Me();
    PlenovaPost([this] {
        // Sent under the key "share", the one Stop later passes to Clear; the two have to stay the
        // same.
        PlenovaLink::Send("share", {{"on", true}}, "share");
        Announce(Me());
        emit s_frameRate(15.0f, 15.0f);
    });
}

// Used for a local share by Start and for a remote one by playRemoteShare. The start signal comes
// before the first picture, so a slot can prepare its view before it is told to draw.
void VScreenShare::Announce(short sharer) {
    // the sharer's terminal first, then the second one (none)
    Plenova::ScreenShareInfo info;
    info.s1 = "screen";
    info.s2 = "desktop " + std::to_string(sharer);
    info.b1 = 1;
    info.v1 = sharer;
    info.v2 = 0;
    emit s_notifyStartScreenShare(info);
    emit s_notifyFameData(sharer, QRect(QPoint(0, 0), kScreen), kScreen);
    // linked, the shared screen keeps coming as the engine's frames do, until the share ends
    if (PlenovaLink::Configured() && !m_frames) {
        m_frames = new QTimer;  // on the engine's thread
        // The timer is its own context object, so the connection disappears with it. Stop does not
        // touch the timer: the first tick that finds no share removes it, up to about 200 ms
        // later.
        connect(m_frames, &QTimer::timeout, m_frames, [this] {
            if (m_started && m_sharer != 0) {
                emit s_notifyFameData(m_sharer, QRect(QPoint(0, 0), kScreen), kScreen);
                return;
            }
            // deleteLater is required here because the timer is still delivering its own timeout.
            // Clearing the pointer lets the next Announce make a new one.
            m_frames->deleteLater();
            m_frames = nullptr;
        });
        // One tick per 200 ms makes five picture signals a second.
        m_frames->start(200);
    }
}

// Drops another member's share without raising a stop signal; a share of this terminal keeps its
// state. Deleting m_frames needs no check, since deleting a null pointer does nothing.
void VScreenShare::forgetRemote() {
    if (m_started && m_sharer != Me()) {
        m_started = false;
        m_sharer = 0;
    }
    delete m_frames;
    m_frames = nullptr;
}

// Takes a start or stop coming from another member and emits directly, without a journal entry or
// PlenovaPost. A repeated start from the current sharer is ignored, and a start from someone else
// replaces the sharer. A stop counts only from the current sharer: while terminal 5 shares, a stop
// for terminal 3 changes nothing.
void VScreenShare::playRemoteShare(short sharer, bool on) {
    if (on) {
        if (m_started && m_sharer == sharer)
            return;
        m_started = true;
        m_sharer = sharer;
        Announce(sharer);
    } else if (m_started && m_sharer == sharer) {
        m_started = false;
        m_sharer = 0;
        emit s_notifyStopScreenShare(sharer);
    }
}

void VScreenShare::Stop() {
    Record("Stop");
    // Remembered because the fields are cleared before the lambda runs; without it the lambda
    // could not tell a real stop from a refused one.
    const bool was = m_started;
    m_started = false;
    m_sharer = 0;
    m_controller = 0;
    PlenovaPost([this, was] {
        if (!was)
            emit s_callFailed(SC_CMD_STOP, PLENOVA_ERR_REFUSED);
        else {
            PlenovaLink::Send("share", {{"on", false}});
            PlenovaLink::Clear("share");
            emit s_notifyStopScreenShare(Me());
        }
    });
}

void VScreenShare::pause() {
    Record("pause");
    m_paused = true;
}

void VScreenShare::resume() {
    Record("resume");
    m_paused = false;
}

short VScreenShare::GetSharer() {
    Record("GetSharer");
    return m_sharer;
}

// With no share running the call is journalled and no response signal follows, so a caller must
// not wait for one unconditionally.
void VScreenShare::GetSharerSrcPic() {
    Record("GetSharerSrcPic");
    if (!m_started)
        return;
    PlenovaPost([this] { emit s_GetSharerSrcPicRsp(Pattern(0), kScreen); });
}

void VScreenShare::requestCtrlRight() {
    Record("requestCtrlRight");
    PlenovaPost([this] { emit s_notifyRequestCtrlRight(Me()); });
}

void VScreenShare::cancelCtrlReq() {
    Record("cancelCtrlReq");
    PlenovaPost([this] { emit s_notifyCancelCtrlReq(Me()); });
}

void VScreenShare::rejectCtrlReq(short termId, uint8_t reason) {
    Record("rejectCtrlReq", Num(termId) + "," + Num(reason));
    PlenovaPost([this, termId, reason] { emit s_notifyRejctCtrlReq(Me(), termId, reason); });
}

// One field holds the controller, so giving the right to a second terminal replaces the first.
// releaseCtrlRight puts back 0, which stands for nobody.
void VScreenShare::giveCtrlRight(short termId) {
    Record("giveCtrlRight", Num(termId));
    m_controller = termId;
    PlenovaPost([this, termId] { emit s_notifyGiveCtrlRight(Me(), termId); });
}

void VScreenShare::releaseCtrlRight(short termId) {
    Record("releaseCtrlRight", Num(termId));
    m_controller = 0;
    PlenovaPost([this, termId] { emit s_notifyReleaseCtrlRight(Me(), termId); });
}

// Journals the size of the message, not its content, and accepts a null pointer.
void VScreenShare::ctrlMsg(const Plenova::ByteSeq* message) {
    Record("ctrlMsg", message ? Num(qint64(message->size())) + " bytes" : QStringLiteral("null"));
}

short VScreenShare::GetController() {
    Record("GetController");
    return m_controller;
}

bool VScreenShare::isPauseControl() {
    Record("isPauseControl");
    return m_paused;
}

void VScreenShare::requestMarked() {
    Record("requestMarked");
    PlenovaPost([this] { emit s_notifyRequestMark(Me()); });
}

void VScreenShare::cancelMarkedReq() {
    Record("cancelMarkedReq");
    PlenovaPost([this] { emit s_notifyCancelMarkReq(Me()); });
}

void VScreenShare::startMarked() {
    Record("startMarked");
    m_marking = true;
    PlenovaPost([this] { emit s_notifyStartMark(Me()); });
}

void VScreenShare::stopMarked() {
    Record("stopMarked");
    m_marking = false;
    PlenovaPost([this] { emit s_notifyStopMark(Me()); });
}

void VScreenShare::enableOtherMark(bool on) {
    Record("enableOtherMark", Num(on));
    m_otherMark = on;
    PlenovaPost([this, on] { emit s_notifyEnableOtherMarked(Me(), on); });
}

bool VScreenShare::IsMarkedState() {
    Record("IsMarkedState");
    return m_marking;
}

bool VScreenShare::IsEnableOtherMark() {
    Record("IsEnableOtherMark");
    return m_otherMark;
}

void VScreenShare::syncGetAllMarkData() {
    Record("syncGetAllMarkData");
    // The marks are copied at the call, so one added before the lambda runs is not in this answer.
    PlenovaPost([this, marks = m_marks] { emit s_sendAllMarkData(marks); });
}

void VScreenShare::sendMarkData(const Plenova::MarkData& mark) {
    Record("sendMarkData", MarkText(mark));
    m_marks.push_back(mark);
    PlenovaPost([this, mark] { emit s_notifyMarkData(mark); });
}

// A mark goes when both ids match: removing 4:7 leaves 4:8 in place. Marks sharing the same pair
// go together, since sendMarkData appends without looking for duplicates. A pair that matches
// nothing is still journalled.
void VScreenShare::removeMarkDatas(const Plenova::RemoveMarkDataSeq& marks) {
    QStringList ids;
    for (const Plenova::RemoveMarkData& m : marks) {
        ids << QStringLiteral("%1:%2").arg(m.id1).arg(m.id2);
        std::erase_if(m_marks, [&](const Plenova::MarkData& d) { return d.id1 == m.id1 && d.id2 == m.id2; });
    }
    Record("removeMarkDatas", ids.join(';'));
}

void VScreenShare::clearAllMarks() {
    Record("clearAllMarks");
    m_marks.clear();
    PlenovaPost([this] { emit s_notifyClearAllMarks(); });
}

// A null point is treated as a default Point. Type and key go to the journal, while the signal
// carries just the sender and the position.
void VScreenShare::sendMouseMsg(MOUSE_MSG_TYPE type, MOUSE_KEY_TYPE key, Plenova::Point* point) {
    const Plenova::Point p = point ? *point : Plenova::Point();
    Record("sendMouseMsg", QStringLiteral("%1,%2,%3,%4").arg(type).arg(key).arg(p.x).arg(p.y));
    PlenovaPost([this, p] { emit s_notifyMousePos(Me(), p.x, p.y); });
}

QString VScreenShare::getMouseMsgName(MOUSE_MSG_TYPE type, MOUSE_KEY_TYPE key) {
    Record("getMouseMsgName", Num(type) + "," + Num(key));
    static const char* const types[] = {"move", "down", "up", "double click", "wheel"};
    static const char* const keys[] = {"", "left ", "right ", "middle "};
    // Guards both table lookups, so a new enum value needs a new table entry as well as a new
    // limit. Key 1 with type 1 gives "left down"; key 0 adds no prefix, so type 4 gives plain
    // "wheel".
    if (type < 0 || type > MOUSE_WHEEL || key < 0 || key > MOUSE_KEY_MIDDLE)
        return QString();
    return QString::fromLatin1(keys[key]) + QString::fromLatin1(types[type]);
}

void VScreenShare::sendKeyMsg(KEY_MSG_TYPE type, uint16_t key, bool extended) {
    Record("sendKeyMsg", Num(type) + "," + Num(key) + "," + Num(extended));
}

PLENOVA_ANSWERING(VScreenShare, bool, IsLineOffWhenScreenShare, false)

void VScreenShare::getSupportMaxScreenSize(int* width, int* height) {
    Record("getSupportMaxScreenSize");
    // Either pointer may be null when the caller wants just one of the two sizes.
    if (width)
        *width = 3840;
    if (height)
        *height = 2160;
}

// Without a running share it returns false and leaves bytes and size untouched. The offset is
// journalled but not written, so it keeps the caller's value.
bool VScreenShare::getDecodeImg(QByteArray& bytes, QSize& size, QPoint& offset, int flag) {
    Record("getDecodeImg", QStringLiteral("%1,%2,%3").arg(offset.x()).arg(offset.y()).arg(flag));
    if (!m_started)
        return false;
    bytes = Pattern(1);
    size = kScreen;
    return true;
}

void VScreenShare::customizeCatchScreen(bool on) {
    Record("customizeCatchScreen", Num(on));
    m_customize = on;
}

bool VScreenShare::isCustomizeCatchScreen() {
    Record("isCustomizeCatchScreen");
    return m_customize;
}

void VScreenShare::setCustomizeScreenImage(const QByteArray& bytes, const QSize& size) {
    Record("setCustomizeScreenImage",
           QStringLiteral("%1 bytes,%2x%3").arg(bytes.size()).arg(size.width()).arg(size.height()));
    m_customSize = size;
}

// Builds the answer from m_cfg, the same configuration that Cfg and getConfig use, plus m_cfgLast.
// The window sets are cleared first, so entries the caller left in cfg do not survive.
void VScreenShare::getScreenShareCfg(Plenova::ScreenShareCfg& cfg) {
    Record("getScreenShareCfg");
    cfg.first = m_cfg.first;
    cfg.areas = m_cfg.rects;
    cfg.windows.clear();
    for (int window : m_cfg.set1)
        cfg.windows.insert(quint32(window));
    cfg.processWindows.clear();
    for (int window : m_cfg.set2)
        cfg.processWindows.insert(quint32(window));
    cfg.last = m_cfgLast;
}

void VScreenShare::setScreenShareCfg(const Plenova::ScreenShareCfg& cfg) {
    QStringList areas;
    for (const QRect& r : cfg.areas)
        areas << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    // Window numbers are unsigned here but int in m_cfg. Large ones turn negative and come back
    // unchanged in getScreenShareCfg: 4294967295 is stored as -1 and read back as 4294967295.
    std::set<int> windows;
    for (quint32 window : cfg.windows)
        windows.insert(int(window));
    std::set<int> processWindows;
    for (quint32 window : cfg.processWindows)
        processWindows.insert(int(window));
    Record("setScreenShareCfg", QStringLiteral("%1,[%2],%3,%4,%5")
                                    .arg(cfg.first)
                                    .arg(areas.join(';'), SetText(windows), SetText(processWindows))
                                    .arg(cfg.last));
    // Overwrites just the parts both configuration types have; other fields of m_cfg, such as
    // captureSize, keep what Cfg last stored.
    m_cfg.first = cfg.first;
    m_cfg.rects = cfg.areas;
    m_cfg.set1 = windows;
    m_cfg.set2 = processWindows;
    m_cfgLast = cfg.last;
}
