#include "plenova/MediaMgr.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("MediaMgr", op, args); }

short Me() { return getMemberInstance()->myTermId(); }

}  // namespace

void MediaMgr::setDefaultPicture(const QString& name) {
    Record("setDefaultPicture", name);
    m_defaultPicture = name;
}

void MediaMgr::startPlay(const QString& file, int a, int b, int c) {
    Record("startPlay", QStringLiteral("%1,%2,%3,%4").arg(file).arg(a).arg(b).arg(c));
    const bool found = QFileInfo::exists(file);
    m_file = file;
    m_playing = found;
    m_paused = false;
    m_position = 0;
    PlenovaPost([this, found] {
        if (!found) {
            emit s_mediaStop(Me(), STOP_OPEN_FAILED);
            return;
        }
        emit s_mediaOpened(60000, QSize(640, 360));
        emit s_mediaStart(Me());
    });
}

void MediaMgr::stopPlay() {
    Record("stopPlay");
    if (!m_playing)
        return;
    m_playing = false;
    PlenovaPost([this] { emit s_mediaStop(Me(), STOP_BY_USER); });
}

void MediaMgr::pausePlay(bool pause) {
    Record("pausePlay", QString::number(pause));
    if (!m_playing)
        return;
    m_paused = pause;
    PlenovaPost([this, pause] { emit s_mediaPause(Me(), pause); });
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
    if (!m_playing)
        return {};
    return {Me(), m_position, m_file.toStdString(), m_paused ? 1 : 0};
}

bool MediaMgr::getMediaFrame(short termId, Plenova::MediaFrame& frame) {
    Record("getMediaFrame", QString::number(termId));
    if (termId != Me())
        return false;
    if (m_playing) {
        const QImage image = PlenovaControl::testPatternFrame(640, 360, m_position / 40);
        frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        frame.width = image.width();
        frame.height = image.height();
    } else {
        OverlayResource::Resource picture;
        if (!getOverlayResource()->findResource(m_defaultPicture, picture))
            return false;
        frame.data = picture.data;
        frame.width = picture.size.width();
        frame.height = picture.size.height();
    }
    frame.type = 32;
    frame.time = QDateTime::currentMSecsSinceEpoch();
    return true;
}
