// The engine's screen sharing: sharing the local screen with its capture configuration, remote
// control of a shared screen, and marks drawn over it. Called on the engine's thread; its events are
// emitted there. A start while sharing, or a stop while not, fails with s_callFailed.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

typedef std::vector<unsigned char> ByteSeq;

struct MarkData {
    short id1 = 0;
    short id2 = 0;
    int value = 0;
    ByteSeq data;
};
typedef std::vector<MarkData> MarkDataSeq;

struct RemoveMarkData {
    short id1 = 0;
    short id2 = 0;
};
typedef std::vector<RemoveMarkData> RemoveMarkDataSeq;

struct ScreenShareInfo {
    std::string s1, s2;
    uint8_t b1 = 0;
    uint8_t b2 = 0;
    short v1 = 0;
    short v2 = 0;
    uint8_t b3 = 0;
};

// A screen position.
struct Point {
    int x = 0;
    int y = 0;
};

// What the meeting window shares: the areas (screen coordinates) and the program windows (X window
// ids); both empty, the whole screen. The further collection and the two plain values are kept as
// the engine filled them.
struct ScreenShareCfg {
    int first = -1;
    QList<QRect> areas;
    std::set<quint32> windows;
    std::set<quint32> processWindows;
    int last = 8;
};

}  // namespace Plenova

class PLENOVA_API VScreenShare : public QObject {
    Q_OBJECT
public:
    enum MOUSE_MSG_TYPE { MOUSE_MOVE = 0, MOUSE_DOWN = 1, MOUSE_UP = 2, MOUSE_DBLCLICK = 3, MOUSE_WHEEL = 4 };
    enum MOUSE_KEY_TYPE { MOUSE_KEY_NONE = 0, MOUSE_KEY_LEFT = 1, MOUSE_KEY_RIGHT = 2, MOUSE_KEY_MIDDLE = 3 };
    enum KEY_MSG_TYPE { KEY_DOWN = 0, KEY_UP = 1 };
    enum SC_CMD_DEF { SC_CMD_START = 0, SC_CMD_STOP = 1, SC_CMD_CTRL = 2, SC_CMD_MARK = 3 };

    // The capture configuration.
    struct SSCFG {
        int first = -1;
        int encodeType = 0;
        QList<QRect> rects;
        std::set<int> set1;
        std::set<int> set2;
        int value5 = 0;
        int value6 = 12;
        int value7 = 800;
        QSize captureSize{-1, -1};
        int value11 = 29;
        int extra1 = 70;
        int extra2 = 90;
    };

    virtual int IsAllowCtrlReq();
    virtual void SetAllowCtrlReq(bool allow);
    virtual void Cfg(SSCFG& cfg);
    virtual void getConfig(SSCFG& cfg);
    virtual int IsStarted();
    virtual void Start();
    virtual void Stop();
    virtual void pause();
    virtual void resume();
    virtual short GetSharer();
    virtual void GetSharerSrcPic();
    virtual void requestCtrlRight();
    virtual void cancelCtrlReq();
    virtual void rejectCtrlReq(short termId, uint8_t reason);
    virtual void giveCtrlRight(short termId);
    virtual void releaseCtrlRight(short termId);
    virtual void ctrlMsg(const Plenova::ByteSeq* message);
    virtual short GetController();
    virtual bool isPauseControl();
    virtual void requestMarked();
    virtual void cancelMarkedReq();
    virtual void startMarked();
    virtual void stopMarked();
    virtual void enableOtherMark(bool on);
    virtual bool IsMarkedState();
    virtual bool IsEnableOtherMark();
    virtual void syncGetAllMarkData();
    virtual void sendMarkData(const Plenova::MarkData& mark);
    virtual void removeMarkDatas(const Plenova::RemoveMarkDataSeq& marks);
    virtual void clearAllMarks();
    virtual void sendMouseMsg(MOUSE_MSG_TYPE type, MOUSE_KEY_TYPE key, Plenova::Point* point);
    virtual QString getMouseMsgName(MOUSE_MSG_TYPE type, MOUSE_KEY_TYPE key);
    virtual void sendKeyMsg(KEY_MSG_TYPE type, uint16_t key, bool extended);
    virtual bool IsLineOffWhenScreenShare();
    virtual void getSupportMaxScreenSize(int* width, int* height);
    // The latest decoded picture of the shared screen (32-bit pixels); false while nothing is shared.
    virtual bool getDecodeImg(QByteArray& bytes, QSize& size, QPoint& offset, int flag);
    virtual void customizeCatchScreen(bool on);
    virtual bool isCustomizeCatchScreen();
    virtual void setCustomizeScreenImage(const QByteArray& bytes, const QSize& size);
    // The local screen share as the live layout drives it: start and stop (as Start and Stop),
    // whether it runs and is paused, and the latest captured screen (32-bit pixels), announced by
    // s_notifyCatchedImg once after each start; false while nothing is shared.
    virtual void startShare();
    virtual void stopShare();
    virtual bool isSharing();
    virtual bool isSharePaused();
    virtual bool getCatchedImg(QByteArray& bytes, QSize& size);
    // The sharing program came to the front or went behind others (journalled only).
    virtual void setAppForeground();
    virtual void setAppBackground();
    // The sharing configuration over the capture configuration (Cfg, getConfig).
    virtual void getScreenShareCfg(Plenova::ScreenShareCfg& cfg);
    virtual void setScreenShareCfg(const Plenova::ScreenShareCfg& cfg);
    // Another stand-in's member started (on) or stopped sharing (the link between stand-ins).
    void playRemoteShare(short sharer, bool on);
    // The link ended (engine's thread): another member's share is forgotten without a word.
    void forgetRemote();

signals:
    void s_CfgChanged();
    void s_notifyCtrlReqState(bool allow);
    void s_notifyStartScreenShare(Plenova::ScreenShareInfo info);
    void s_notifyStopScreenShare(short termId);
    void s_notifyShareRectChanged(QRect rect);
    void s_GetSharerSrcPicRsp(QByteArray bytes, QSize size);
    void s_notifyRequestCtrlRight(short termId);
    void s_notifyCancelCtrlReq(short termId);
    void s_notifyRejctCtrlReq(short operatorId, short termId, int reason);
    void s_notifyGiveCtrlRight(short operatorId, short termId);
    void s_notifyReleaseCtrlRight(short operatorId, short termId);
    void s_notifyTmpSetRemoteCtrlState(short termId, bool on);
    void s_notifyRequestMark(short termId);
    void s_notifyCancelMarkReq(short termId);
    void s_notifyStartMark(short termId);
    void s_notifyStopMark(short termId);
    void s_notifyMarkData(Plenova::MarkData mark);
    void s_notifyRemoveMarkData(short termId, Plenova::RemoveMarkDataSeq marks);
    void s_sendAllMarkData(Plenova::MarkDataSeq marks);
    void s_notifyClearAllMarks();
    void s_notifyEnableOtherMarked(short termId, bool on);
    void s_notifyMousePos(short termId, int x, int y);
    void s_notifyFameData(short termId, QRect rect, QSize size);
    void s_frameRate(float sent, float shown);
    void s_notifySendBuf(int size);
    void s_notifyCatchScreen();
    void s_notifyIndicator(int a, int b);
    void s_transSlideData(QByteArray data);
    void s_callSucceed(VScreenShare::SC_CMD_DEF command);
    void s_callFailed(VScreenShare::SC_CMD_DEF command, PLENOVA_ERR_DEF error);
    void s_carvoConnectReq(QString text, int value);
    void s_carvoClientOffline();
    void s_notifyCatchedImg();

private:
    void Announce(short sharer);

    SSCFG m_cfg;
    class QTimer* m_frames = nullptr;
    bool m_started = false;
    bool m_paused = false;
    bool m_allowCtrl = true;
    short m_sharer = 0;
    short m_controller = 0;
    bool m_marking = false;
    bool m_otherMark = false;
    bool m_customize = false;
    QSize m_customSize;
    Plenova::MarkDataSeq m_marks;
    int m_cfgLast = 8;
};

Q_DECLARE_METATYPE(Plenova::ByteSeq)
Q_DECLARE_METATYPE(Plenova::MarkData)
Q_DECLARE_METATYPE(Plenova::MarkDataSeq)
Q_DECLARE_METATYPE(Plenova::RemoveMarkDataSeq)
Q_DECLARE_METATYPE(Plenova::ScreenShareInfo)
Q_DECLARE_METATYPE(VScreenShare::SSCFG)
Q_DECLARE_METATYPE(VScreenShare::SC_CMD_DEF)
