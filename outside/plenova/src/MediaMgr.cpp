/*
 * Plays one local file by clock alone and keeps track of the file another member plays; the
 * contents of neither are read here. A start, pause or stop changes the shared state at once, then
 * hands its signals and the call to Link to PlenovaPost. Link keeps one timer that advances the
 * clock and position and announces frames, and it passes the own file's state to PlenovaLink. The
 * own file goes before the remote one, and getMediaFrame builds a picture from the same counters
 * when asked.
 */
#include "plenova/MediaMgr.h"

#include "PlenovaLink.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("MediaMgr", op, args); }

short Me() { return getMemberInstance()->myTermId(); }

// Every file plays for a minute.
constexpr int kMediaDuration = 60000;

}  // namespace

void MediaMgr::setDefaultPicture(const QString& name) {
    Record("setDefaultPicture", name);
    m_defaultPicture = name;
}

void MediaMgr::startPlay(const QString& file, int a, int b, int c) {
    Record("startPlay", QStringLiteral("%1,%2,%3,%4").arg(file).arg(a).arg(b).arg(c));
    // Cleared so that the picture of an earlier start is not shown for this file.
    m_soundPicture = QImage();
    Start(file);
}

void MediaMgr::startPlay(const QString& file, const QByteArray& picture, const QSize& pictureSize) {
    Record("startPlay",
           QStringLiteral("%1,%2x%3").arg(file).arg(pictureSize.width()).arg(pictureSize.height()));
    m_soundPicture = QImage();
    // Four bytes a pixel: 640x360 needs at least 921600 bytes. The product is taken in qsizetype
    // so large sizes do not overflow int. QImage only refers to the buffer it is given, so the
    // copy is what lets the picture outlive the caller's array. A size or buffer that fails the
    // test leaves the picture null.
    if (pictureSize.width() > 0 && pictureSize.height() > 0 &&
        picture.size() >= qsizetype(pictureSize.width()) * pictureSize.height() * 4)
        m_soundPicture = QImage(reinterpret_cast<const uchar*>(picture.constData()), pictureSize.width(),
                                pictureSize.height(), QImage::Format_ARGB32)
                             .copy();
    Start(file);
}

// Judged by the file name's suffix alone, in any case: "song.MP3" counts as a sound.
bool MediaMgr::SoundOnly() const {
    static const QStringList kSoundSuffixes = {"mp3", "wma", "wav", "aac", "flac", "ogg"};
    return kSoundSuffixes.contains(QFileInfo(m_file).suffix().toLower());
}

void MediaMgr::Start(const QString& file) {
    const bool found = QFileInfo::exists(file);
    m_file = file;
    // A file that does not exist leaves nothing playing, and the posted step then reports only the
    // failed open.
    m_playing = found;
    m_paused = false;
    m_position = 0;
    m_clock = 0;
    PlenovaPost([this, found] {
        if (!found) {
            emit s_mediaStop(Me(), STOP_OPEN_FAILED);
            return;
        }
        emit s_mediaOpened(kMediaDuration, QSize(640, 360));
        emit s_mediaStart(Me());
        Link(0);
    });
}

// State 0 is playing, 1 paused and 2 stopped; -1 only makes sure the timer runs and sends nothing,
// which is what a remote play needs.
void MediaMgr::Link(int state) {
    // the playing member's frames are announced as a media stream's are, ten a second, and the
    // own file's position runs on to its end
    if (!m_frames && state != 2) {
        m_frames = new QTimer;  // on the engine's thread, until nothing plays
        connect(m_frames, &QTimer::timeout, m_frames, [this] {
            const short playing = m_playing ? Me() : m_remote;
            // Nothing plays any more, so the timer retires itself. It is inside its own timeout
            // here, hence deleteLater and not delete; the null pointer lets the next Link make a
            // new one.
            if (playing == 0) {
                m_frames->deleteLater();
                m_frames = nullptr;
                return;
            }
            // A pause keeps the timer ticking but holds the clock, the position and the frame
            // announcements.
            if (m_playing ? m_paused : m_remotePaused)
                return;
            m_clock += m_frames->interval();
            if (m_playing) {
                m_position = qMin(m_position + m_frames->interval(), kMediaDuration);
                if (m_position == kMediaDuration) {
                    // Cleared before the signal, so a handler that asks already finds the file
                    // stopped. The timer stays: its next tick goes on with a remote play or ends
                    // itself.
                    m_playing = false;
                    emit s_mediaStop(Me(), STOP_FINISHED);
                    Link(2);
                    return;
                }
            }
            emit s_memberMediaData(playing, 0);
        });
        m_frames->start(100);
    }
    if (state == 2) {
        PlenovaLink::Send("media", {{"state", 2}});
        PlenovaLink::Clear("media");
        return;
    }
    if (state < 0)
        return;
    // Only the file name goes out, without its folder.
    PlenovaLink::Send("media", {{"state", state}, {"file", QFileInfo(m_file).fileName()}}, "media");
}

void MediaMgr::forgetRemote() {
    m_remote = 0;
    delete m_frames;
    m_frames = nullptr;
}

void MediaMgr::playRemoteMedia(short termId, int state, const QString& file) {
    if (m_playing)
        return;  // the own file plays
    const bool was = m_remote == termId;
    // A stop counts only for the member now remembered; one from another member changes nothing.
    if (state == 2) {
        if (!was)
            return;
        m_remote = 0;
        emit s_mediaStop(termId, STOP_BY_USER);
        return;
    }
    m_remote = termId;
    m_remoteFile = file;
    if (!was)
        m_clock = 0;
    Link(-1);
    if (!was)
        emit s_mediaStart(termId);
    // A first state 0 gives just the start signal, a following 1 gives pause true, and a 0 after
    // that pause false. A first state 1 gives start and then pause true.
    if (was || state == 1)
        emit s_mediaPause(termId, state == 1);
    m_remotePaused = state == 1;
}

void MediaMgr::stopPlay() {
    Record("stopPlay");
    if (!m_playing)
        return;
    m_playing = false;
    PlenovaPost([this] {
        emit s_mediaStop(Me(), STOP_BY_USER);
        Link(2);
    });
}

void MediaMgr::pausePlay(bool pause) {
    Record("pausePlay", QString::number(pause));
    if (!m_playing)
        return;
    m_paused = pause;
    PlenovaPost([this, pause] {
        emit s_mediaPause(Me(), pause);
        Link(pause ? 1 : 0);
    });
}

void MediaMgr::setPlayPosition(int position) {
    Record("setPlayPosition", QString::number(position));
    if (!m_playing)
        return;
    m_position = position;
    PlenovaPost([this, position] { emit s_playPosSetted(position); });
}

Plenova::MediaInfo MediaMgr::getMediaInfo() {
    Record("getMediaInfo");
    // Asked only when the own file is idle. The remote position is not tracked, so it is reported
    // as 0.
    if (!m_playing && m_remote != 0)
        return {m_remote, 0, m_remoteFile.toStdString(), m_remotePaused ? 1 : 0};
    if (!m_playing)
        return {};
    return {Me(), m_position, m_file.toStdString(), m_paused ? 1 : 0};
}

bool MediaMgr::getMediaFrame(short termId, Plenova::MediaFrame& frame) {
    Record("getMediaFrame", QString::number(termId));
    // A remote id of 0 means no remote play, so it must not match a request for term id 0.
    if (termId != Me() && (termId != m_remote || m_remote == 0))
        return false;
    if (termId == m_remote && !m_playing) {
        // One pattern step for each 40 ms of clock: 1000 ms gives step 25.
        const QImage image = PlenovaControl::testPatternFrame(640, 360, m_clock / 40);
        frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        frame.width = image.width();
        frame.height = image.height();
    } else if (m_playing) {
        // a sound has no picture of its own: the one the start gave stands in for it
        const QImage image = SoundOnly() && !m_soundPicture.isNull()
                                 ? m_soundPicture
                                 : PlenovaControl::testPatternFrame(640, 360, m_position / 40);
        frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        frame.width = image.width();
        frame.height = image.height();
    } else {
        // Nothing plays: the default picture is given, or false if no resource has its name.
        OverlayResource::Resource picture;
        if (!getOverlayResource()->findResource(m_defaultPicture, picture))
            return false;
        frame.data = picture.data;
        frame.width = picture.size.width();
        frame.height = picture.size.height();
    }
    frame.type = 32;
    // linked, the file's own clock (frames of one moment are not drawn twice)
    frame.time = PlenovaLink::Configured() ? m_clock : QDateTime::currentMSecsSinceEpoch();
    return true;
}
