// The engine's video manager: local cameras, members' videos, the main video, the video wall with
// its layouts, subscriptions and the latest picture of each camera. A subscribed camera (and the
// own camera once opened) yields frames of colour bars whose size follows the subscribed display
// size. Called on the engine's thread; its events are emitted there.
#pragma once

#include <map>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

enum NBDefinitionType { DEF_LOW = 0, DEF_STANDARD = 1, DEF_HIGH = 2, DEF_FULL_HIGH = 3 };

namespace Plenova {

enum VIDEO_SIZE_TYPE { VSIZE_SMALL = 0, VSIZE_MIDDLE = 1, VSIZE_BIG = 2, VSIZE_FULL = 3 };
// 0: 320x180, 1: 640x360, 2: 1280x720, 3: 1920x1080. Of a fixed type: the other sizes a client
// subscribes with (its camera tiles' 4) pass unchanged and show as the small one.
enum VIDEO_SHOW_SIZE : int { SHOW_SMALL = 0, SHOW_MIDDLE = 1, SHOW_BIG = 2, SHOW_FULL = 3 };
// Of a fixed type: the other modes a terminal's main picture has (2 among them) pass unchanged.
enum WINDOW_MODE : int { WINDOW_NORMAL = 0, WINDOW_FULL = 1 };
enum VIDEOLAYOUTMODE { LAYOUT_1 = 0, LAYOUT_4 = 1, LAYOUT_6 = 2, LAYOUT_9 = 3, LAYOUT_16 = 4 };
enum MAIN_VIDEO_SHOW_MODE { MAIN_SHOW_FIT = 0, MAIN_SHOW_FILL = 1 };

struct CameraInfo {
    int cameraId = 0;
    std::string name;
    int width = 0;
    int height = 0;
};

struct VideoSetting {
    unsigned char b1 = 0;
    std::vector<short> values;
    unsigned char b2 = 0;
    unsigned char b3 = 0;
    int i1 = 0;
    int i2 = 0;
};

struct VideoStreamStatic {
    short termID = 0;
    short camID = 0;
    float rate = 0;
    int bytes = 0;
    short lost = 0;
};

inline bool operator<(const UsrCamID& a, const UsrCamID& b) {
    return a.termID != b.termID ? a.termID < b.termID : a.camID < b.camID;
}

inline bool operator==(const UsrCamID& a, const UsrCamID& b) {
    return a.termID == b.termID && a.camID == b.camID;
}

inline bool operator!=(const UsrCamID& a, const UsrCamID& b) { return !(a == b); }

typedef std::map<UsrCamID, VIDEO_SHOW_SIZE> SubscribeMap;

// One frame as the meeting panels take it (VideoMgr::getVideoImg): its own copy of the picture.
struct VideoImg {
    int showNo = 0;
    int reserved = 0;
    QByteArray data;  // height rows of width 32-bit ARGB pixels
    int width = 0;
    int height = 0;
    int definition = 0;  // 0 none, 1 high, larger ultra high
    quint64 stamp = 0;   // as in s_memberVideoData
};

}  // namespace Plenova

// One picture: bits per pixel, sequence number, the pixel bytes (top-down rows of 32-bit pixels),
// width, height, bytes per row and the time in milliseconds.
struct RawFrame {
    int bitsPerPixel = 0;
    int seq = 0;
    QByteArray data;
    int width = 0;
    int height = 0;
    int stride = 0;
    qint64 time = 0;
};

class PLENOVA_API VideoMgr : public QObject {
    Q_OBJECT
public:
    enum CLOSEHD_REASON { CLOSEHD_CPU = 0, CLOSEHD_BANDWIDTH = 1 };
    enum IPCamera_STATE { IPCAM_CONNECTING = 0, IPCAM_CONNECTED = 1, IPCAM_FAILED = 2 };

    virtual QStringList getDevSIds();
    virtual QString getDevNameBySId(const QString& sid);
    // A local camera's id is its place in getDevSIds counted from 1 (0: none).
    virtual QString getSIDByCameraID(short cameraId);
    virtual short getCameraIDBySID(const QString& sid);
    virtual int getDevState(const QString& sid);
    virtual void createAdvOption(const QString& sid, void* parent);
    virtual void startLocalSetting();
    virtual void stopLocalSetting();
    virtual void setFPSType(int fps);
    virtual int getFPSType();
    virtual void setMultiCamera(bool on);
    virtual bool isMuttiCamera();
    virtual void setCurrentDevSID(const QString& sid);
    virtual QString getCurrentDevSID();
    // Opens the current device (answers s_openDevRslt); false without a device.
    virtual bool OpenLocVideo();
    virtual void CloseLocVideo();
    virtual int getUsrBuyType();
    virtual bool isEnableVDefinition(NBDefinitionType def);
    virtual int getDevMaxVType(const QStringList& sids);
    virtual bool setVDefinition(NBDefinitionType def);
    virtual int getVDefinition();
    virtual int getVDefTypeBySizeType(Plenova::VIDEO_SIZE_TYPE size);
    virtual void setDeNoise(bool on);
    virtual bool getDeNoise();
    virtual void setDeinterlace(bool on);
    virtual bool getDeinterlace();
    virtual void startVideoWall(bool start);
    virtual bool isVideoWallStart();
    virtual void openMemberVideo(short termId);
    virtual void closeMemberVideo(short termId);
    virtual void requestOpenVideo(short termId);
    virtual void refuseOpenVideo();
    virtual int getMainVideoStatus();
    virtual void setMainVideo(Plenova::WINDOW_MODE mode, short termId);
    virtual int getMainVideoMode();
    virtual short getMainVideoTermID();
    virtual Plenova::UsrCamID getMainVideoCam();
    virtual void batSubVideo(const Plenova::SubscribeMap& subscriptions);
    virtual int subSize(const Plenova::UsrCamID& cam);
    virtual int getShowSizeByWallLayout(const Plenova::UsrCamID& cam);
    virtual void setVideoPolling(bool on, int interval);
    virtual bool isStartVideoPolling();
    virtual void updateVideoWall(const std::vector<Plenova::UsrCamID>& cams);
    virtual bool isShowAdvertisement();
    virtual void setVideoLayout(Plenova::VIDEOLAYOUTMODE layout);
    virtual int getVCurLayout();
    virtual int getVideoCountByLayout(Plenova::VIDEOLAYOUTMODE layout);
    virtual void setMainVideoShowMode(Plenova::MAIN_VIDEO_SHOW_MODE mode);
    virtual int getMainVideoShowMode();
    // The camera's next picture; false for a camera that is neither subscribed nor the own open one.
    virtual bool GetVideoImg(const Plenova::UsrCamID& cam, RawFrame& frame);
    // The same picture copied into img, with the camera's show number, the definition of its
    // subscribed size (big 1, full 2, else 0) and the stamp of its last s_memberVideoData; false
    // (img untouched) as GetVideoImg, or when the answer "VideoMgr::getVideoImg" is false.
    virtual bool getVideoImg(const Plenova::UsrCamID* cam, Plenova::VideoImg& img);
    virtual void getVideoSetting(short termId);
    virtual void setCamera(const Plenova::UsrCamID& cam);
    virtual void setCamera(short termId, const Plenova::VideoSetting& setting);
    virtual std::vector<Plenova::CameraInfo> getCameraInfos(short termId);
    virtual std::vector<Plenova::UsrCamID> getAllOpenCamera(short termId);
    virtual int getCameraShowNo(const Plenova::UsrCamID& cam);
    virtual bool checkCam(const Plenova::UsrCamID& cam);
    virtual Plenova::UsrCamID getDefCam(short termId);
    virtual bool isSupportPTZ(const Plenova::UsrCamID& cam);
    virtual void startAdjustDirection(const Plenova::UsrCamID& cam, int direction);
    virtual void startAdjustZoom(const Plenova::UsrCamID& cam, int zoom);
    virtual void stopAdjustDirection(const Plenova::UsrCamID& cam);
    virtual void stopAdjustZoom(const Plenova::UsrCamID& cam);
    virtual QString getAllIPCamera();
    virtual int addIPCamera(const QString& url);
    // Answers s_updateIPCameraState: connected for an added camera, else failed.
    virtual void tryConnectIPCamera(const QString& url);
    virtual void deleteIPCamera(const QString& url);
    virtual bool isIPCamera(const QString& sid);

    // The scripted meeting's wall arriving from its host (operator), unless the local member laid
    // one out: what a member entering as a participant shows.
    void playScriptedWall(const std::vector<Plenova::UsrCamID>& cams, short operatorId);
    // Another stand-in's member chose the main video (the link between stand-ins).
    void playRemoteMainVideo(short termId, int mode);
    // Another stand-in's host laid out the video wall (main camera first; a camera of a member not
    // here has terminal 0).
    void playRemoteWall(const std::vector<Plenova::UsrCamID>& cams, short operatorId);
    // The meeting ended for the local member (logout): its wall goes with it.
    void leaveMeeting();

signals:
    void s_startVideoWall(bool start, short termId);
    void s_notifyOpenVideo(short operatorId);
    void s_memberVideoData(Plenova::UsrCamID cam, quint64 value);
    void s_watchVideosPaused();
    void s_updateVideoLayout(Plenova::VIDEOLAYOUTMODE layout);
    void s_mainVideoChanged(Plenova::UsrCamID cam);
    void s_mainVideoShowModeChanged(Plenova::MAIN_VIDEO_SHOW_MODE mode);
    void s_openDevRslt(QString sid, bool ok);
    void s_getVideoSetting(Plenova::VideoSetting setting, short termId);
    void s_cammeraNumberChanged(short termId);
    void s_userDefCamChanged(short termId, short cameraId);
    void s_refuseOpenVideo(short termId);
    void s_needDownVDefinition(VideoMgr::CLOSEHD_REASON reason);
    void s_autoDownVDefinition(VideoMgr::CLOSEHD_REASON reason);
    void s_startVideoPolling(bool on, int interval, short termId);
    void s_updateVideWallVideos(std::vector<Plenova::UsrCamID> cams, short termId);
    void s_speedStatic(Plenova::VideoStreamStatic stat);
    void s_updateIPCameraState(QString url, VideoMgr::IPCamera_STATE state);
    void s_transVideoData(QByteArray data, uint value);
    // The cameras of a terminal changed (emitted by tests).
    void s_cammeraDevChanged(short termId);

public:
    // Simulation helper: announces a frame (s_memberVideoData, rising stamps) of every subscribed
    // camera and of the own open camera fps times a second; 0 stops. Engine thread.
    void setFrameRate(int fps);

private:
    // The pictures of one display size, made once and shared by every frame handed out.
    const QByteArray& Pattern(int showSize, int seq);

    QString m_currentSid = QStringLiteral("cam-0");
    bool m_localOpen = false;
    bool m_multiCamera = false;
    int m_fps = 15;
    int m_definition = DEF_STANDARD;
    bool m_deNoise = false;
    bool m_deinterlace = false;
    bool m_wallStarted = false;
    bool m_polling = false;
    int m_layout = Plenova::LAYOUT_4;
    int m_mainShowMode = Plenova::MAIN_SHOW_FIT;
    int m_mainMode = Plenova::WINDOW_NORMAL;
    Plenova::UsrCamID m_mainCam;
    Plenova::SubscribeMap m_subscriptions;
    std::vector<Plenova::UsrCamID> m_wall;
    QStringList m_ipCameras;
    QHash<int, QByteArray> m_patterns;  // showSize * 8 + seq % 8
    int m_seq = 0;
    QObject* m_frameTimer = nullptr;
    quint64 m_frameStamp = 0;
    std::map<Plenova::UsrCamID, quint64> m_frameStamps;
};

Q_DECLARE_METATYPE(Plenova::UsrCamID)
Q_DECLARE_METATYPE(Plenova::VideoImg)
Q_DECLARE_METATYPE(Plenova::VideoSetting)
Q_DECLARE_METATYPE(Plenova::VideoStreamStatic)
Q_DECLARE_METATYPE(std::vector<Plenova::UsrCamID>)
Q_DECLARE_METATYPE(Plenova::VIDEOLAYOUTMODE)
Q_DECLARE_METATYPE(Plenova::MAIN_VIDEO_SHOW_MODE)
Q_DECLARE_METATYPE(VideoMgr::CLOSEHD_REASON)
Q_DECLARE_METATYPE(VideoMgr::IPCamera_STATE)
