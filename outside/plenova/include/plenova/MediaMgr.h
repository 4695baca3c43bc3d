// The engine's shared media playback: a presenter plays a media file into the meeting; while nothing
// plays, the overlay resource named by setDefaultPicture is shown. Called on the engine's thread;
// its events are emitted there. A file that does not exist stops at once (STOP_OPEN_FAILED); a file
// that does plays a minute of colour bars (a sound file: the picture its start gave), its frames
// announced ten times a second (s_memberMediaData) while its position runs on, and then finishes
// (STOP_FINISHED).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>

#include "plenova/PlenovaTypes.h"
#include "plenova/VideoMgr.h"
#include "plenova_export.h"

namespace Plenova {

struct MediaInfo {
    int termId = 0;
    int position = 0;  // milliseconds
    std::string file;
    int state = 2;  // 0 playing, 1 paused, 2 stopped
};

// One frame of a member's media stream: 32-bit pixels, top-down rows.
struct MediaFrame {
    int type = 0;
    QByteArray data;
    int width = 0;
    int height = 0;
    qint64 time = 0;
};

}  // namespace Plenova

class PLENOVA_API MediaMgr : public QObject {
    Q_OBJECT
public:
    enum STOP_REASON : int { STOP_BY_USER = 0, STOP_FINISHED = 1, STOP_OPEN_FAILED = 2 };

    virtual void setDefaultPicture(const QString& name);
    virtual void startPlay(const QString& file, int a, int b, int c);
    // With the picture (32-bit ARGB rows of pictureSize) shown while a sound-only file plays.
    virtual void startPlay(const QString& file, const QByteArray& picture, const QSize& pictureSize);
    virtual void stopPlay();
    virtual void pausePlay(bool pause);
    virtual void setPlayPosition(int position);
    virtual Plenova::MediaInfo getMediaInfo();
    // While playing, the own terminal's frames are colour bars; otherwise the default picture.
    virtual bool getMediaFrame(short termId, Plenova::MediaFrame& frame);

signals:
    void s_mediaOpened(int duration, const QSize& size);
    void s_memberMediaData(short termId, int value);
    void s_mediaStart(short termId);
    void s_mediaStop(short termId, MediaMgr::STOP_REASON reason);
    void s_mediaPause(short termId, bool paused);
    void s_playPosSetted(int position);
    void s_speedStatic(const Plenova::VideoStreamStatic& stat);

public:
    // Another stand-in's member's file (the link between stand-ins): state 0 playing, 1 paused,
    // 2 stopped; shown while no own file plays.
    void playRemoteMedia(short termId, int state, const QString& file);
    // The link ended (engine's thread): another member's file is forgotten without a word.
    void forgetRemote();

private:
    void Start(const QString& file);
    bool SoundOnly() const;
    void Link(int state);

    QString m_defaultPicture;
    QString m_file;
    QImage m_soundPicture;
    bool m_playing = false;
    bool m_paused = false;
    int m_position = 0;
    short m_remote = 0;
    QString m_remoteFile;
    bool m_remotePaused = false;
    class QTimer* m_frames = nullptr;
    int m_clock = 0;  // milliseconds of the playing file
};

Q_DECLARE_METATYPE(MediaMgr::STOP_REASON)
