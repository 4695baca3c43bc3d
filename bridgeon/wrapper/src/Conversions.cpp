/*
 * Turns the engine's Qt and standard-library values into the wrapper's Z types and records, and
 * back, through overloads that the argument type selects. Larger conversions are built from
 * smaller ones: an invitee map goes through InvitedMember to Contact and from there to the single
 * texts. Plain texts bound for a ZString pass through UpToZero, which sets where they end. No
 * function keeps state between calls except RegisterMetaTypes, which fills Qt's type registry and
 * has to run before a signal carrying these types is queued to another thread.
 */
#include "Conversions.h"

#include <cstring>

namespace bridgeon {

namespace {

// Copies the bytes before the first zero, or all size bytes when there is none. memchr looks no
// further than size, so the input needs no terminator. For the five bytes 'a', 'b', 0, 'c', 'd'
// the zero is found at offset 2 and the result is "ab". The length ends up as an int, so size has
// to fit in one.
ZString UpToZero(const char* data, size_t size) {
    const void* zero = std::memchr(data, 0, size);
    return ZString(data, static_cast<int>(zero ? static_cast<const char*>(zero) - data : size));
}

}  // namespace

// A queued signal stores copies of its arguments, and Qt can only copy types it knows; an
// unregistered type makes it drop the delivery with a warning. A type added to an engine signal
// that is handled on another thread therefore needs a line here. The InterfaceObject constructor
// calls this for each interface object, and registering the same type under the same name again
// yields the same id.
void RegisterMetaTypes() {
    qRegisterMetaType<PLENOVA_ERR_DEF>("PLENOVA_ERR_DEF");
    qRegisterMetaType<Plenova::INVITE_TYPE>("Plenova::INVITE_TYPE");
    qRegisterMetaType<Plenova::VSTATUS>("Plenova::VSTATUS");
    qRegisterMetaType<Plenova::ASTATUS>("Plenova::ASTATUS");
    qRegisterMetaType<Plenova::SDKInitDat>("Plenova::SDKInitDat");
    qRegisterMetaType<Plenova::Contact>("Plenova::Contact");
    qRegisterMetaType<Plenova::ContactIdType>("Plenova::ContactIdType");
    qRegisterMetaType<Plenova::ContactSeq>("Plenova::ContactSeq");
    qRegisterMetaType<Plenova::InvitedMember>("Plenova::InvitedMember");
    qRegisterMetaType<Plenova::Member>("Plenova::Member");
    qRegisterMetaType<MemberLocalData>("MemberLocalData");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<Plenova::UsrCamID>("Plenova::UsrCamID");
    // A container needs an entry of its own: registering the element type does not make a vector
    // of it known under this name.
    qRegisterMetaType<std::vector<Plenova::UsrCamID>>("std::vector<Plenova::UsrCamID>");
    qRegisterMetaType<Plenova::VideoSetting>("Plenova::VideoSetting");
    qRegisterMetaType<Plenova::VideoStreamStatic>("Plenova::VideoStreamStatic");
    qRegisterMetaType<Plenova::VIDEOLAYOUTMODE>("Plenova::VIDEOLAYOUTMODE");
    qRegisterMetaType<Plenova::MAIN_VIDEO_SHOW_MODE>("Plenova::MAIN_VIDEO_SHOW_MODE");
    qRegisterMetaType<VideoMgr::CLOSEHD_REASON>("VideoMgr::CLOSEHD_REASON");
    qRegisterMetaType<VideoMgr::IPCamera_STATE>("VideoMgr::IPCamera_STATE");
    qRegisterMetaType<AudioMgr::AudioCfg>("AudioMgr::AudioCfg");
    qRegisterMetaType<MediaMgr::STOP_REASON>("MediaMgr::STOP_REASON");
    qRegisterMetaType<Plenova::ByteSeq>("Plenova::ByteSeq");
    qRegisterMetaType<Plenova::MarkData>("Plenova::MarkData");
    qRegisterMetaType<Plenova::MarkDataSeq>("Plenova::MarkDataSeq");
    qRegisterMetaType<Plenova::RemoveMarkDataSeq>("Plenova::RemoveMarkDataSeq");
    qRegisterMetaType<Plenova::ScreenShareInfo>("Plenova::ScreenShareInfo");
    qRegisterMetaType<VScreenShare::SSCFG>("VScreenShare::SSCFG");
    qRegisterMetaType<VScreenShare::SC_CMD_DEF>("VScreenShare::SC_CMD_DEF");
    // Qt looks types up by the text of the name, so the leading colons are part of the key and
    // must stay as the signal spells them.
    qRegisterMetaType<TransDataType>("::TransDataType");
    qRegisterMetaType<Plenova::ParamDict>("Plenova::ParamDict");
    qRegisterMetaType<FileSvrCover::COVER_INFO>("FileSvrCover::COVER_INFO");
    qRegisterMetaType<QFileFailEvent::ERR_TYPE>("QFileFailEvent::ERR_TYPE");
    qRegisterMetaType<Plenova::DocConvertResponse>("Plenova::DocConvertResponse");
    qRegisterMetaType<CFileTransfer::FileLevel>("CFileTransfer::FileLevel");
    qRegisterMetaType<Plenova::WB_SCALE_TYPE>("Plenova::WB_SCALE_TYPE");
    qRegisterMetaType<Plenova::WB_ROTATE_TYPE>("Plenova::WB_ROTATE_TYPE");
    qRegisterMetaType<Plenova::WB_ELEMENT_ZPOS>("Plenova::WB_ELEMENT_ZPOS");
    qRegisterMetaType<Plenova::TabID>("Plenova::TabID");
    qRegisterMetaType<Plenova::ElementID>("Plenova::ElementID");
    qRegisterMetaType<Plenova::WhiteBoardDescribe>("Plenova::WhiteBoardDescribe");
    qRegisterMetaType<Plenova::WhiteBoardDescribeSeq>("Plenova::WhiteBoardDescribeSeq");
    qRegisterMetaType<Plenova::ElementData>("Plenova::ElementData");
    qRegisterMetaType<Plenova::ShortSeq>("Plenova::ShortSeq");
    qRegisterMetaType<Plenova::PageData>("Plenova::PageData");
    qRegisterMetaType<Plenova::PageDataSeq>("Plenova::PageDataSeq");
    qRegisterMetaType<Plenova::ElementIDSeq>("Plenova::ElementIDSeq");
    qRegisterMetaType<Plenova::ElementPosSeq>("Plenova::ElementPosSeq");
    qRegisterMetaType<Plenova::ElementSeq>("Plenova::ElementSeq");
    qRegisterMetaType<QList<Plenova::PageData>>("QList<Plenova::PageData>");
    qRegisterMetaType<AudioMgr::MIC_TEST_STATE>("AudioMgr::MIC_TEST_STATE");
    qRegisterMetaType<Plenova::MusicList>("Plenova::MusicList");
    qRegisterMetaType<Plenova::remoteAudio>("Plenova::remoteAudio");
    qRegisterMetaType<Plenova::remoteAudioInf>("Plenova::remoteAudioInf");
}

// The size handed on counts UTF-8 bytes, not characters: "é" is one QChar but two bytes. The byte
// array is a named local because UpToZero reads through its pointer.
ZString ToZ(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return UpToZero(utf8.constData(), static_cast<size_t>(utf8.size()));
}

ZString ToZ(const std::string& text) { return UpToZero(text.data(), text.size()); }

ZString ToZ(const QByteArray& bytes) {
    return UpToZero(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Takes the length from the array instead of searching for a zero. The bytes 1, 0, 2 give a text
// of size 3 here, but of size 1 through ToZ, so binary content has to come this way.
ZString ToZWhole(const QByteArray& bytes) { return ZString(bytes.constData(), bytes.size()); }

// Building from c_str() ends the result at the first zero byte, even if the ZString holds more
// after it. Use ToBytes where those later bytes matter.
std::string ToStd(const ZString& text) { return std::string(text.c_str()); }

QString ToQ(const ZString& text) { return QString::fromUtf8(text.c_str()); }

// Uses data() and size(), so zero bytes inside the text do not end the copy. Reading as unsigned
// char keeps each byte in 0 to 255; a byte 0xFF arrives as 255 whatever the sign of char.
std::vector<unsigned char> ToBytes(const ZString& text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    return std::vector<unsigned char>(data, data + text.size());
}

void ToZ(const std::vector<std::string>& from, ZArray<ZString>& to) {
    to.clear();
    for (const std::string& s : from)
        to.push_back(ToZ(s));
}

void ToZ(const QStringList& from, ZArray<ZString>& to) {
    to.clear();
    for (const QString& s : from)
        to.push_back(ToZ(s));
}

// The const char* constructor of QString decodes UTF-8, so each entry reads the same as it would
// through ToQ for a single text.
QStringList ToQ(const ZArray<ZString>& from) {
    QStringList out;
    for (int i = 0; i < from.size(); ++i)
        out << QString(from[i].c_str());
    return out;
}

// Walks the source by index; extract writes each pair into key and value, which are reused from
// one round to the next. Keys are cut at their first zero byte, so two that differ only after it
// land on one entry and the later one wins.
void ToStd(const ZMap<ZString, ZString>& from, std::map<std::string, std::string>& to) {
    to.clear();
    ZString key, value;
    for (int i = 0; i < from.size(); ++i) {
        from.extract(i, key, value);
        to[ToStd(key)] = ToStd(value);
    }
}

// Assigning through operator[] means that keys which become equal once cut at a zero byte share
// one entry, holding the value of the last in the source's order.
void ToZ(const std::map<std::string, std::string>& from, ZMap<ZString, ZString>& to) {
    to.clear();
    for (const auto& [key, value] : from)
        to[ToZ(key)] = ToZ(value);
}

Bridgeon::UsrCamID ToZ(const Plenova::UsrCamID& id) { return {id.termID, id.camID}; }

Plenova::UsrCamID ToEngine(const Bridgeon::UsrCamID& id) { return {id.termID, id.camID}; }

void ToZ(const std::vector<Plenova::UsrCamID>& from, ZArray<Bridgeon::UsrCamID>& to) {
    to.clear();
    for (const Plenova::UsrCamID& id : from)
        to.push_back(ToZ(id));
}

// The result has the order and length of the source, so an empty array gives an empty vector.
// Reserving first avoids reallocation while it grows.
std::vector<Plenova::UsrCamID> ToEngine(const ZArray<Bridgeon::UsrCamID>& from) {
    std::vector<Plenova::UsrCamID> out;
    out.reserve(static_cast<size_t>(from.size()));
    for (int i = 0; i < from.size(); ++i)
        out.push_back(ToEngine(from[i]));
    return out;
}

Bridgeon::CameraInfo ToZ(const Plenova::CameraInfo& info) {
    Bridgeon::CameraInfo out;
    out.cameraId = info.cameraId;
    out.name = ToZ(info.name);
    out.width = info.width;
    out.height = info.height;
    return out;
}

// values has no fixed length, so it is copied element by element in order; out is new, so nothing
// has to be cleared first. ToEngine below mirrors this field for field, and a field added to one
// has to be added to the other.
Bridgeon::VideoSetting ToZ(const Plenova::VideoSetting& setting) {
    Bridgeon::VideoSetting out;
    out.b1 = setting.b1;
    for (short v : setting.values)
        out.values.push_back(v);
    out.b2 = setting.b2;
    out.b3 = setting.b3;
    out.i1 = setting.i1;
    out.i2 = setting.i2;
    return out;
}

Plenova::VideoSetting ToEngine(const Bridgeon::VideoSetting& setting) {
    Plenova::VideoSetting out;
    out.b1 = setting.b1;
    for (int i = 0; i < setting.values.size(); ++i)
        out.values.push_back(setting.values[i]);
    out.b2 = setting.b2;
    out.b3 = setting.b3;
    out.i1 = setting.i1;
    out.i2 = setting.i2;
    return out;
}

Bridgeon::VideoStreamStatic ToZ(const Plenova::VideoStreamStatic& stat) {
    return {stat.termID, stat.camID, stat.rate, stat.bytes, stat.lost};
}

ZSize ToZ(const QSize& size) { return {size.width(), size.height()}; }

// The last two numbers are the edges just past the rectangle, not its size. A QRect at (10, 20)
// sized 100 by 50 becomes {10, 20, 110, 70}. QRect::right() and bottom() would give 109 and 69,
// one less, which is why they are not used.
ZRect ToZ(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

void ToZ(const QImage& image, ZImage& to) {
    if (image.format() == QImage::Format_RGB32)
        to.setFormat(ZImage::FormatRGB32);
    else if (image.format() == QImage::Format_ARGB32)
        to.setFormat(ZImage::FormatARGB32);
    to.setWidth(image.width());
    to.setHeight(image.height());
    // constBits() reads the pixels without detaching, so a shared image is not deep-copied.
    // sizeInBytes() is bytes per line times height: at 32 bits per pixel and without row padding,
    // 640 by 480 gives 2560 * 480 = 1228800.
    to.setData(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
}

Bridgeon::Contact ToZ(const Plenova::Contact& contact) {
    Bridgeon::Contact out;
    out.id = contact.id;
    out.kind = contact.kind;
    out.text1 = ToZ(contact.text1);
    out.text2 = ToZ(contact.text2);
    out.text3 = ToZ(contact.text3);
    out.text4 = ToZ(contact.text4);
    return out;
}

Plenova::Contact ToEngine(const Bridgeon::Contact& contact) {
    Plenova::Contact out;
    out.id = contact.id;
    out.kind = contact.kind;
    out.text1 = ToStd(contact.text1);
    out.text2 = ToStd(contact.text2);
    out.text3 = ToStd(contact.text3);
    out.text4 = ToStd(contact.text4);
    return out;
}

void ToZ(const Plenova::ContactSeq& from, Bridgeon::ContactSeq& to) {
    to.clear();
    for (const Plenova::Contact& c : from)
        to.push_back(ToZ(c));
}

// The contacts keep their order, and each one passes through the single-contact overload, so its
// texts are cut at the first zero byte.
Plenova::ContactSeq ToEngine(const Bridgeon::ContactSeq& from) {
    Plenova::ContactSeq out;
    out.reserve(static_cast<size_t>(from.size()));
    for (int i = 0; i < from.size(); ++i)
        out.push_back(ToEngine(from[i]));
    return out;
}

Bridgeon::InvitedMember ToZ(const Plenova::InvitedMember& member) {
    Bridgeon::InvitedMember out;
    out.contact = ToZ(member.contact);
    out.value = member.value;
    out.state = member.state;
    return out;
}

Plenova::InvitedMember ToEngine(const Bridgeon::InvitedMember& member) {
    Plenova::InvitedMember out;
    out.contact = ToEngine(member.contact);
    out.value = member.value;
    out.state = member.state;
    return out;
}

void ToZ(const CInvite::InviteeMap& from, ZMap<ZString, Bridgeon::InvitedMember>& to) {
    to.clear();
    for (const auto& [key, invitee] : from)
        to[ToZ(key)] = ToZ(invitee);
}

// Writes into a record that may have been used before, so nothing old may remain: bytes is emptied
// here, props is cleared by the map overload, and the other fields are assigned over.
void ToZ(const Plenova::Member& from, Bridgeon::Member& to) {
    to.termID = from.termID;
    to.value2 = from.value2;
    to.memberType = from.memberType;
    to.memberId = ToZ(from.memberId);
    to.flags = from.flags;
    to.int1 = from.int1;
    to.int2 = from.int2;
    to.byte1 = from.byte1;
    to.bytes.clear();
    for (unsigned char b : from.bytes)
        to.bytes.push_back(b);
    to.int3 = from.int3;
    to.byte2 = from.byte2;
    to.name = ToZ(from.name);
    ToZ(from.props, to.props);
}

void ToZ(const MemberLocalData& from, Bridgeon::MemberLocalData& to) {
    ToZ(from.member, to.member);
    to.byte1 = from.byte1;
    to.byte2 = from.byte2;
    to.value = from.value;
    to.data = ToZ(from.data);
}

// Fills the target in ascending key order whatever order the source iterates in. Source keys 7, 2,
// 5 are inserted as 2, 5, 7.
void ToZ(const MembersMap& from, ZMap<short, Bridgeon::MemberLocalData>& to) {
    to.clear();
    // Holds pointers so that sorting copies no member data. They point into from, which is not
    // changed while they are in use.
    std::map<short, const MemberLocalData*> ordered;
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        ordered[it.key()] = &it.value();
    // to[termId] creates the entry and the record is then filled in place, which saves a
    // temporary.
    for (const auto& [termId, data] : ordered)
        ToZ(*data, to[termId]);
}

}  // namespace bridgeon
