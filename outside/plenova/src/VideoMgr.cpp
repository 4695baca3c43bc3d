/*
 * Keeps the video side of a meeting: local cameras, subscriptions, the main video, the video wall,
 * network cameras and the frames that callers fetch. Setters journal the call, store the value and
 * often raise a signal through PlenovaPost; main video and wall changes also go out through
 * PlenovaLink, and the playRemote methods apply such changes without sending them. For frames,
 * batSubVideo decides which cameras have one and at what size, the timer of setFrameRate announces
 * them with a stamp, and getVideoImg or GetVideoImg then delivers a generated picture.
 */
#include "plenova/VideoMgr.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include "Answering.h"
#include "PlenovaLink.h"
#include "plenova/Plenova.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("VideoMgr", op, args); }

QString Cam(const Plenova::UsrCamID& cam) { return QStringLiteral("%1:%2").arg(cam.termID).arg(cam.camID); }

QString Num(qint64 value) { return QString::number(value); }

short Me() { return getMemberInstance()->myTermId(); }

// The local cameras' display names: answer "VideoMgr::cameras" (a list of names), else two. The
// device id of the i-th is "cam-<i>".
QStringList LocalCameraNames() {
    return PlenovaAnswer("VideoMgr::cameras",
                         QStringList{QStringLiteral("Camera 0"), QStringLiteral("Camera 1")});
}

// The ids follow the name list by position, so two names give "cam-0" and "cam-1". Changing the
// number of names changes which ids exist.
QStringList LocalCameraIds() {
    QStringList ids;
    for (int i = 0; i < LocalCameraNames().size(); ++i)
        ids << QStringLiteral("cam-%1").arg(i);
    return ids;
}

// A local camera's id is its place in the list counted from 1: 0 names no camera.
short LocalCameraIdOf(const QString& sid) { return short(LocalCameraIds().indexOf(sid) + 1); }

// Small and unknown sizes both end in the default, so a caller always gets a usable 16:9 size.
QSize SizeOf(int showSize) {
    switch (showSize) {
    case Plenova::SHOW_MIDDLE: return {640, 360};
    case Plenova::SHOW_BIG: return {1280, 720};
    case Plenova::SHOW_FULL: return {1920, 1080};
    default: return {320, 180};
    }
}

}  // namespace

QStringList VideoMgr::getDevSIds() {
    Record("getDevSIds");
    return LocalCameraIds();
}

// An unknown id gives index -1, for which value() returns an empty string instead of failing.
QString VideoMgr::getDevNameBySId(const QString& sid) {
    Record("getDevNameBySId", sid);
    return LocalCameraNames().value(LocalCameraIds().indexOf(sid));
}

// Turns the id counted from 1 back into a list position: 1 gives "cam-0". Zero, negative and too
// large ids give an empty string.
QString VideoMgr::getSIDByCameraID(short cameraId) {
    Record("getSIDByCameraID", Num(cameraId));
    return cameraId > 0 ? LocalCameraIds().value(cameraId - 1) : QString();
}

// The opposite of getSIDByCameraID: "cam-1" is at index 1 and gives 2, while an unknown id is at
// index -1 and gives 0.
short VideoMgr::getCameraIDBySID(const QString& sid) {
    Record("getCameraIDBySID", sid);
    return LocalCameraIdOf(sid);
}

// Returns 0 for an unknown device, 1 for a known one and 2 for the current one while local video
// is open.
int VideoMgr::getDevState(const QString& sid) {
    Record("getDevState", sid);
    return LocalCameraIds().contains(sid) ? (sid == m_currentSid && m_localOpen ? 2 : 1) : 0;
}

void VideoMgr::createAdvOption(const QString& sid, void* parent) {
    Record("createAdvOption", sid + "," + (parent ? "parent" : "null"));
}

PLENOVA_JOURNALLED(VideoMgr, startLocalSetting)
PLENOVA_JOURNALLED(VideoMgr, stopLocalSetting)

void VideoMgr::setFPSType(int fps) {
    Record("setFPSType", Num(fps));
    m_fps = fps;
}

int VideoMgr::getFPSType() {
    Record("getFPSType");
    return m_fps;
}

void VideoMgr::setMultiCamera(bool on) {
    Record("setMultiCamera", Num(on));
    m_multiCamera = on;
}

bool VideoMgr::isMuttiCamera() {
    Record("isMuttiCamera");
    return m_multiCamera;
}

void VideoMgr::setCurrentDevSID(const QString& sid) {
    Record("setCurrentDevSID", sid);
    m_currentSid = sid;
}

QString VideoMgr::getCurrentDevSID() {
    Record("getCurrentDevSID");
    return m_currentSid;
}

bool VideoMgr::OpenLocVideo() {
    Record("OpenLocVideo");
    // The prepared answer is asked for only if the selected device exists, so it can refuse a
    // known camera but not open an unknown one. The result is stored either way: a failed open
    // also marks an already open video as closed.
    const bool ok = LocalCameraIds().contains(m_currentSid) && PlenovaAnswer("VideoMgr::OpenLocVideo", true);
    m_localOpen = ok;
    // Copied so that the signal names the device chosen at the time of the call, even if
    // setCurrentDevSID runs before the lambda.
    const QString sid = m_currentSid;
    PlenovaPost([this, sid, ok] { emit s_openDevRslt(sid, ok); });
    return ok;
}

void VideoMgr::CloseLocVideo() {
    Record("CloseLocVideo");
    m_localOpen = false;
}

PLENOVA_ANSWERING(VideoMgr, int, getUsrBuyType, 0)

bool VideoMgr::isEnableVDefinition(NBDefinitionType def) {
    Record("isEnableVDefinition", Num(def));
    return def <= DEF_FULL_HIGH;
}

// Tells an empty list from a filled one; the ids themselves are not checked.
int VideoMgr::getDevMaxVType(const QStringList& sids) {
    Record("getDevMaxVType", sids.join(';'));
    return sids.isEmpty() ? 0 : DEF_HIGH;
}

bool VideoMgr::setVDefinition(NBDefinitionType def) {
    Record("setVDefinition", Num(def));
    m_definition = def;
    return true;
}

int VideoMgr::getVDefinition() {
    Record("getVDefinition");
    return m_definition;
}

int VideoMgr::getVDefTypeBySizeType(Plenova::VIDEO_SIZE_TYPE size) {
    Record("getVDefTypeBySizeType", Num(size));
    return size;
}

void VideoMgr::setDeNoise(bool on) {
    Record("setDeNoise", Num(on));
    m_deNoise = on;
}

bool VideoMgr::getDeNoise() {
    Record("getDeNoise");
    return m_deNoise;
}

void VideoMgr::setDeinterlace(bool on) {
    Record("setDeinterlace", Num(on));
    m_deinterlace = on;
}

bool VideoMgr::getDeinterlace() {
    Record("getDeinterlace");
    return m_deinterlace;
}

void VideoMgr::startVideoWall(bool start) {
    Record("startVideoWall", Num(start));
    m_wallStarted = start;
    PlenovaPost([this, start] { emit s_startVideoWall(start, Me()); });
}

bool VideoMgr::isVideoWallStart() {
    Record("isVideoWallStart");
    return m_wallStarted;
}

// Announces the member's camera 1 with stamp 0. Nothing is subscribed by this, so GetVideoImg
// still needs an entry from batSubVideo for another member.
void VideoMgr::openMemberVideo(short termId) {
    Record("openMemberVideo", Num(termId));
    PlenovaPost([this, termId] { emit s_memberVideoData({termId, 1}, 0); });
}

void VideoMgr::closeMemberVideo(short termId) { Record("closeMemberVideo", Num(termId)); }

void VideoMgr::requestOpenVideo(short termId) { Record("requestOpenVideo", Num(termId)); }

void VideoMgr::refuseOpenVideo() {
    Record("refuseOpenVideo");
    PlenovaPost([this] { emit s_refuseOpenVideo(Me()); });
}

// Terminal 0 means that no main video is set, so setMainVideo with 0 also brings this back to 0.
int VideoMgr::getMainVideoStatus() {
    Record("getMainVideoStatus");
    return m_mainCam.termID ? 1 : 0;
}

// Chooses a member, not a camera: the main video is taken to be that member's camera 1.
void VideoMgr::setMainVideo(Plenova::WINDOW_MODE mode, short termId) {
    Record("setMainVideo", Num(mode) + "," + Num(termId));
    m_mainMode = mode;
    m_mainCam = {termId, 1};
    // The lambda holds its own copy, so a further change of m_mainCam does not alter the signal
    // already posted.
    PlenovaPost([this, cam = m_mainCam] { emit s_mainVideoChanged(cam); });
    // the main video is the meeting's: the others' stand-ins show it too, members joining later as well
    PlenovaLink::Send("mainVideo", {{"member", PlenovaLink::AccountOf(termId)}, {"mode", int(mode)}},
                      "mainVideo");
}

// Does what setMainVideo does but without the journal entry and the Send, so a change applied here
// does not go out again.
void VideoMgr::playRemoteMainVideo(short termId, int mode) {
    m_mainMode = mode;
    m_mainCam = {termId, 1};
    PlenovaPost([this, cam = m_mainCam] { emit s_mainVideoChanged(cam); });
}

int VideoMgr::getMainVideoMode() {
    Record("getMainVideoMode");
    return m_mainMode;
}

short VideoMgr::getMainVideoTermID() {
    Record("getMainVideoTermID");
    return m_mainCam.termID;
}

Plenova::UsrCamID VideoMgr::getMainVideoCam() {
    Record("getMainVideoCam");
    return m_mainCam;
}

// Replaces the whole set: cameras missing from the new map lose their subscription, and an empty
// map ends them all.
void VideoMgr::batSubVideo(const Plenova::SubscribeMap& subscriptions) {
    QStringList parts;
    for (const auto& [cam, size] : subscriptions)
        parts << Cam(cam) + "=" + Num(size);
    Record("batSubVideo", parts.join(';'));
    m_subscriptions = subscriptions;
}

// Returns -1 for a camera without a subscription, because the sizes themselves are the other
// possible results.
int VideoMgr::subSize(const Plenova::UsrCamID& cam) {
    Record("subSize", Cam(cam));
    auto it = m_subscriptions.find(cam);
    return it == m_subscriptions.end() ? -1 : it->second;
}

// The size depends on the current layout alone; the camera is just journalled. Layouts up to
// LAYOUT_4 get big pictures, later ones small.
int VideoMgr::getShowSizeByWallLayout(const Plenova::UsrCamID& cam) {
    Record("getShowSizeByWallLayout", Cam(cam));
    return m_layout <= Plenova::LAYOUT_4 ? Plenova::SHOW_BIG : Plenova::SHOW_SMALL;
}

void VideoMgr::setVideoPolling(bool on, int interval) {
    Record("setVideoPolling", Num(on) + "," + Num(interval));
    m_polling = on;
    PlenovaPost([this, on, interval] { emit s_startVideoPolling(on, interval, Me()); });
}

bool VideoMgr::isStartVideoPolling() {
    Record("isStartVideoPolling");
    return m_polling;
}

void VideoMgr::updateVideoWall(const std::vector<Plenova::UsrCamID>& cams) {
    QStringList parts;
    for (const Plenova::UsrCamID& cam : cams)
        parts << Cam(cam);
    Record("updateVideoWall", parts.join(';'));
    // The order matters: a camera's index in m_wall is the show number that getCameraShowNo and
    // getVideoImg report.
    m_wall = cams;
    PlenovaPost([this, cams] { emit s_updateVideWallVideos(cams, Me()); });
    // the host's wall is the meeting's: the others' stand-ins lay it out, members joining later too
    QJsonArray wall;
    // Cameras are sent with the member's account in place of the terminal id; the camera number
    // goes along as it is.
    for (const Plenova::UsrCamID& cam : cams)
        wall.append(QJsonObject{{"member", PlenovaLink::AccountOf(cam.termID)}, {"cam", cam.camID}});
    PlenovaLink::Send("videoWall", {{"cams", wall}}, "videoWall");
}

// Stores a wall laid out by another member and names that member as operator. Unlike
// updateVideoWall it sends nothing on.
void VideoMgr::playRemoteWall(const std::vector<Plenova::UsrCamID>& cams, short operatorId) {
    m_wall = cams;
    PlenovaPost([this, cams, operatorId] { emit s_updateVideWallVideos(cams, operatorId); });
}

// Gives way to a wall that is already laid out, whether by updateVideoWall or playRemoteWall.
// After leaveMeeting has emptied m_wall, it takes effect again.
void VideoMgr::playScriptedWall(const std::vector<Plenova::UsrCamID>& cams, short operatorId) {
    if (!m_wall.empty())
        return;
    m_wall = cams;
    PlenovaPost([this, cams, operatorId] { emit s_updateVideWallVideos(cams, operatorId); });
}

// Resets the wall alone; subscriptions, main video and camera settings stay as they are.
void VideoMgr::leaveMeeting() {
    m_wall.clear();
    m_wallStarted = false;
}

PLENOVA_ANSWERING(VideoMgr, bool, isShowAdvertisement, false)

void VideoMgr::setVideoLayout(Plenova::VIDEOLAYOUTMODE layout) {
    Record("setVideoLayout", Num(layout));
    m_layout = layout;
    PlenovaPost([this, layout] { emit s_updateVideoLayout(layout); });
}

int VideoMgr::getVCurLayout() {
    Record("getVCurLayout");
    return m_layout;
}

int VideoMgr::getVideoCountByLayout(Plenova::VIDEOLAYOUTMODE layout) {
    Record("getVideoCountByLayout", Num(layout));
    // Indexed by the layout value, so the table order must follow the enum: value 2 gives 6
    // videos. Values outside 0 to 4 give 0, which the check below ensures before the lookup.
    static const int counts[] = {1, 4, 6, 9, 16};
    return layout >= 0 && layout < 5 ? counts[layout] : 0;
}

void VideoMgr::setMainVideoShowMode(Plenova::MAIN_VIDEO_SHOW_MODE mode) {
    Record("setMainVideoShowMode", Num(mode));
    m_mainShowMode = mode;
    PlenovaPost([this, mode] { emit s_mainVideoShowModeChanged(mode); });
}

int VideoMgr::getMainVideoShowMode() {
    Record("getMainVideoShowMode");
    return m_mainShowMode;
}

// Draws each picture once and keeps it, as frames are asked for repeatedly. The reference points
// into m_patterns, so a caller that keeps the picture should copy it.
const QByteArray& VideoMgr::Pattern(int showSize, int seq) {
    // Eight pictures exist per size, and the multiplication by 8 keeps the sizes from sharing
    // keys. Size 2 with frame 13 gives 2 * 8 + 5 = 21, the same entry as frame 5.
    const int key = showSize * 8 + seq % 8;
    auto it = m_patterns.find(key);
    if (it == m_patterns.end()) {
        const QSize size = SizeOf(showSize);
        const QImage image = PlenovaControl::testPatternFrame(size.width(), size.height(), seq % 8);
        it = m_patterns.insert(
            key, QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())));
    }
    return *it;
}

// A subscription decides the size. Without one, just this terminal's own video is available, and
// only while it is open, at 640x360. Otherwise it returns false, leaves the frame untouched and
// uses up no sequence number.
bool VideoMgr::GetVideoImg(const Plenova::UsrCamID& cam, RawFrame& frame) {
    Record("GetVideoImg", Cam(cam));
    int showSize;
    auto it = m_subscriptions.find(cam);
    if (it != m_subscriptions.end())
        showSize = it->second;
    else if (m_localOpen && cam.termID == Me())
        showSize = Plenova::SHOW_MIDDLE;
    else
        return false;
    const QSize size = SizeOf(showSize);
    frame.bitsPerPixel = 32;
    frame.seq = m_seq++;
    frame.data = Pattern(showSize, frame.seq);
    frame.width = size.width();
    frame.height = size.height();
    // Four bytes per pixel at 32 bits and no padding: a 640 pixel row takes 2560 bytes.
    frame.stride = size.width() * 4;
    frame.time = QDateTime::currentMSecsSinceEpoch();
    return true;
}

// Answers with this terminal's frame rate and definition whichever member is asked about; the id
// is passed back so that a slot can match the answer to its request.
void VideoMgr::getVideoSetting(short termId) {
    Record("getVideoSetting", Num(termId));
    Plenova::VideoSetting setting;
    setting.b1 = 1;
    setting.values = {320, 240, 15};
    setting.i1 = m_fps;
    setting.i2 = m_definition;
    PlenovaPost([this, setting, termId] { emit s_getVideoSetting(setting, termId); });
}

void VideoMgr::setCamera(const Plenova::UsrCamID& cam) {
    Record("setCamera", Cam(cam));
    PlenovaPost([this, cam] { emit s_userDefCamChanged(cam.termID, cam.camID); });
}

void VideoMgr::setCamera(short termId, const Plenova::VideoSetting& setting) {
    QStringList values;
    for (short v : setting.values)
        values << Num(v);
    Record("setCamera", Num(termId) + "," + Num(setting.b1) + ",[" + values.join(';') + "]," +
                            Num(setting.b2) + "," + Num(setting.b3) + "," + Num(setting.i1) + "," +
                            Num(setting.i2));
}

// Lists the local cameras for any member, with ids counted from 1 to agree with getCameraIDBySID.
std::vector<Plenova::CameraInfo> VideoMgr::getCameraInfos(short termId) {
    Record("getCameraInfos", Num(termId));
    std::vector<Plenova::CameraInfo> out;
    const QStringList names = LocalCameraNames();
    for (int i = 0; i < names.size(); ++i)
        out.push_back({i + 1, names[i].toStdString(), 640, 360});
    return out;
}

std::vector<Plenova::UsrCamID> VideoMgr::getAllOpenCamera(short termId) {
    Record("getAllOpenCamera", Num(termId));
    // a member whose camera is open has its first camera open, subscribed or not
    std::vector<Plenova::UsrCamID> out;
    if (getMemberInstance()->getVideoStatus(termId) == Plenova::V_OPENED)
        out.push_back({termId, 1});
    for (const auto& [cam, size] : m_subscriptions) {
        // Leaves out camera 1 if it was already added from the member's status. With terminal 5
        // open and 5:1 and 5:2 subscribed, the result is 5:1 and 5:2, without a second 5:1.
        if (cam.termID == termId && !(cam.camID == 1 && !out.empty()))
            out.push_back(cam);
    }
    return out;
}

// Positions count from 0, so -1 is what marks a camera that is not on the wall.
int VideoMgr::getCameraShowNo(const Plenova::UsrCamID& cam) {
    Record("getCameraShowNo", Cam(cam));
    for (size_t i = 0; i < m_wall.size(); ++i) {
        if (m_wall[i].termID == cam.termID && m_wall[i].camID == cam.camID)
            return int(i);
    }
    return -1;
}

// Checks the form of the id alone: both halves must be non-zero. Whether such a camera exists is
// not looked up.
bool VideoMgr::checkCam(const Plenova::UsrCamID& cam) {
    Record("checkCam", Cam(cam));
    return cam.termID != 0 && cam.camID != 0;
}

Plenova::UsrCamID VideoMgr::getDefCam(short termId) {
    Record("getDefCam", Num(termId));
    return {termId, 1};
}

bool VideoMgr::isSupportPTZ(const Plenova::UsrCamID& cam) {
    Record("isSupportPTZ", Cam(cam));
    return PlenovaAnswer("VideoMgr::isSupportPTZ", false);
}

void VideoMgr::startAdjustDirection(const Plenova::UsrCamID& cam, int direction) {
    Record("startAdjustDirection", Cam(cam) + "," + Num(direction));
}

void VideoMgr::startAdjustZoom(const Plenova::UsrCamID& cam, int zoom) {
    Record("startAdjustZoom", Cam(cam) + "," + Num(zoom));
}

void VideoMgr::stopAdjustDirection(const Plenova::UsrCamID& cam) { Record("stopAdjustDirection", Cam(cam)); }

void VideoMgr::stopAdjustZoom(const Plenova::UsrCamID& cam) { Record("stopAdjustZoom", Cam(cam)); }

QString VideoMgr::getAllIPCamera() {
    Record("getAllIPCamera");
    return m_ipCameras.join(';');
}

// Returns 0 when the address was added and -1 when it is empty or already listed, which keeps the
// list free of duplicates.
int VideoMgr::addIPCamera(const QString& url) {
    Record("addIPCamera", url);
    if (url.isEmpty() || m_ipCameras.contains(url))
        return -1;
    m_ipCameras << url;
    return 0;
}

// Nothing is contacted: the state follows from the list, so an address has to pass through
// addIPCamera first to be reported as connected.
void VideoMgr::tryConnectIPCamera(const QString& url) {
    Record("tryConnectIPCamera", url);
    const IPCamera_STATE state = m_ipCameras.contains(url) ? IPCAM_CONNECTED : IPCAM_FAILED;
    PlenovaPost([this, url, state] { emit s_updateIPCameraState(url, state); });
}

void VideoMgr::deleteIPCamera(const QString& url) {
    Record("deleteIPCamera", url);
    m_ipCameras.removeAll(url);
}

bool VideoMgr::isIPCamera(const QString& sid) {
    Record("isIPCamera", sid);
    return m_ipCameras.contains(sid);
}

bool VideoMgr::getVideoImg(const Plenova::UsrCamID* cam, Plenova::VideoImg& img) {
    Record("getVideoImg", cam ? Cam(*cam) : QStringLiteral("null"));
    RawFrame frame;
    // The order matters: the null test protects the dereference, and a refusing answer stops
    // before GetVideoImg, so no sequence number is spent.
    if (!cam || !PlenovaAnswer("VideoMgr::getVideoImg", true) || !GetVideoImg(*cam, frame))
        return false;
    // The engine hands every caller its own copy of the picture.
    img.data = QByteArray(frame.data.constData(), frame.data.size());
    img.width = frame.width;
    img.height = frame.height;
    auto sub = m_subscriptions.find(*cam);
    // An own camera shown without a subscription counts as small here, which gives definition 0,
    // the same as its middle-sized picture would.
    const int size = sub == m_subscriptions.end() ? Plenova::SHOW_SMALL : int(sub->second);
    img.definition = size == Plenova::SHOW_BIG ? 1 : size == Plenova::SHOW_FULL ? 2 : 0;
    img.showNo = -1;
    for (size_t i = 0; i < m_wall.size(); ++i) {
        if (m_wall[i].termID == cam->termID && m_wall[i].camID == cam->camID)
            img.showNo = int(i);
    }
    // The stamp of the camera's latest timer tick, matching the one sent with s_memberVideoData,
    // or 0 if no tick has covered it yet.
    auto stamp = m_frameStamps.find(*cam);
    img.stamp = stamp == m_frameStamps.end() ? 0 : stamp->second;
    return true;
}

// Starts, changes or stops the regular picture announcements. The old timer is removed first, so
// two never run together, and a rate of 0 or less leaves none.
void VideoMgr::setFrameRate(int fps) {
    Record("setFrameRate", Num(fps));
    delete m_frameTimer;
    m_frameTimer = nullptr;
    if (fps <= 0)
        return;
    // The timer runs on the calling (engine) thread, whichever thread made the manager.
    auto* timer = new QTimer;
    m_frameTimer = timer;
    connect(timer, &QTimer::timeout, timer, [this] {
        // The cameras are gathered before any signal is raised, so a slot that calls batSubVideo
        // cannot disturb a running loop over m_subscriptions.
        std::vector<Plenova::UsrCamID> cams;
        for (const auto& [cam, size] : m_subscriptions)
            cams.push_back(cam);
        // The own camera is added while local video is open, unless a subscription already lists
        // it; otherwise it would be announced twice in one tick.
        const Plenova::UsrCamID own{Me(), LocalCameraIdOf(m_currentSid)};
        if (m_localOpen && m_subscriptions.find(own) == m_subscriptions.end())
            cams.push_back(own);
        for (const Plenova::UsrCamID& cam : cams) {
            // One counter serves all cameras, so stamps rise across them. The stamp is stored
            // before the signal, so a slot calling getVideoImg at once finds the same number.
            m_frameStamps[cam] = ++m_frameStamp;
            emit s_memberVideoData(cam, m_frameStamp);
        }
    });
    // Integer division rounds the interval down: 15 frames a second gives 66 ms. A rate above 1000
    // gives 0, which fires as often as the event loop allows.
    timer->start(1000 / fps);
}
