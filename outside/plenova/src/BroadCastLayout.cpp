// The broadcast layout, the output resolution and the viewers' broadcast pictures of CBroadCast.
#include "plenova/CBroadCast.h"
#include "plenova/PlenovaControl.h"

namespace {

// The type number alone selects the cast, unchecked, so it must match the item's real class.
// Camera 1 of terminal 5 at 0,0 with size 640x360 reads "video 5:1 0,0 640x360".
QString BroadCastRecordText(const CBroadCast::BroadCastItem& item) {
    QString head;
    switch (item.type) {
    case 0: {
        const auto& video = static_cast<const CBroadCast::BTVideoItem&>(item);
        head = QStringLiteral("video %1:%2").arg(video.cam.termID).arg(video.cam.camID);
        break;
    }
    case 1: head = QStringLiteral("screen"); break;
    case 2: head = QStringLiteral("pic ") + static_cast<const CBroadCast::BTPicItem&>(item).name; break;
    case 3: head = QStringLiteral("media"); break;
    default: head = QStringLiteral("type %1").arg(item.type); break;
    }
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(head)
        .arg(item.pos.x())
        .arg(item.pos.y())
        .arg(item.size.width())
        .arg(item.size.height());
}

}  // namespace

CBroadCast::BroadCastItem::~BroadCastItem() = default;

int CBroadCast::getResolution() {
    PlenovaRecord("CBroadCast", "getResolution", QString());
    return m_definition;
}

QSize CBroadCast::getResolutionSize(int code) {
    PlenovaRecord("CBroadCast", "getResolutionSize", QString::number(code));
    switch (code) {
    case 8: return {640, 360};
    case 10: return {854, 480};
    case 12: return {1280, 720};
    case 13:
    case 14: return {1920, 1080};
    // An unknown code gives 0x0, which QSize::isEmpty detects but isValid does not.
    default: return {0, 0};
    }
}

void CBroadCast::setBroadCastLayout(BroadCastLayout items) {
    QStringList parts;
    for (const auto& item : items) {
        // Null entries are left out of the text, so it may name fewer items than were passed.
        if (item)
            parts << BroadCastRecordText(*item);
    }
    m_lastLayout = parts.join(';');
    // Counts every call, even one with an empty or unchanged layout, which the text alone would
    // not reveal.
    ++m_layouts;
    PlenovaRecord("CBroadCast", "setBroadCastLayout", m_lastLayout);
}

QString CBroadCast::lastLayout() const { return m_lastLayout; }

int CBroadCast::layoutCount() const { return m_layouts; }

// For an id without stored data, out stays untouched.
bool CBroadCast::getLiveData(short id, Plenova::LiveData& out) {
    PlenovaRecord("CBroadCast", "getLiveData", QString::number(id));
    auto it = m_liveData.find(id);
    if (it == m_liveData.end())
        return false;
    out = *it;
    return true;
}

void CBroadCast::setLiveData(short id, const Plenova::LiveData& data) {
    // Stored before the signal is posted, so a receiver of s_broadCastData can fetch the data with
    // getLiveData. A second call for the same id replaces the first.
    m_liveData.insert(id, data);
    PlenovaPost([this, id] { emit s_broadCastData(id); });
}
