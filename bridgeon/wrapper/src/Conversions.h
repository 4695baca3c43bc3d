// Between the engine's values and the wrapper's records. Texts stop at the first zero byte except
// where a function says otherwise; every target is cleared before it is filled.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/VideoRecords.h"
#include "plenova/AudioMgr.h"
#include "plenova/CFileTransfer.h"
#include "plenova/CInvite.h"
#include "plenova/FileSvrCover.h"
#include "plenova/MediaMgr.h"
#include "plenova/PlenovaTypes.h"
#include "plenova/VScreenShare.h"
#include "plenova/VideoMgr.h"
#include "plenova/WhiteBoardMgr.h"

namespace bridgeon {

// The engine's types that cross threads in its signals, under the names the signals use.
void RegisterMetaTypes();

ZString ToZ(const QString& text);  // UTF-8
ZString ToZ(const std::string& text);
ZString ToZ(const QByteArray& bytes);
// All bytes, zeros included.
ZString ToZWhole(const QByteArray& bytes);
std::string ToStd(const ZString& text);
QString ToQ(const ZString& text);  // UTF-8
// All bytes; an empty text gives an empty vector.
std::vector<unsigned char> ToBytes(const ZString& text);

void ToZ(const std::vector<std::string>& from, ZArray<ZString>& to);
void ToZ(const QStringList& from, ZArray<ZString>& to);
QStringList ToQ(const ZArray<ZString>& from);
void ToStd(const ZMap<ZString, ZString>& from, std::map<std::string, std::string>& to);
void ToZ(const std::map<std::string, std::string>& from, ZMap<ZString, ZString>& to);

Bridgeon::UsrCamID ToZ(const Plenova::UsrCamID& id);
Plenova::UsrCamID ToEngine(const Bridgeon::UsrCamID& id);
void ToZ(const std::vector<Plenova::UsrCamID>& from, ZArray<Bridgeon::UsrCamID>& to);
std::vector<Plenova::UsrCamID> ToEngine(const ZArray<Bridgeon::UsrCamID>& from);
Bridgeon::CameraInfo ToZ(const Plenova::CameraInfo& info);
Bridgeon::VideoSetting ToZ(const Plenova::VideoSetting& setting);
Plenova::VideoSetting ToEngine(const Bridgeon::VideoSetting& setting);
Bridgeon::VideoStreamStatic ToZ(const Plenova::VideoStreamStatic& stat);
ZSize ToZ(const QSize& size);
ZRect ToZ(const QRect& rect);
void ToZ(const QImage& image, ZImage& to);

Bridgeon::Contact ToZ(const Plenova::Contact& contact);
Plenova::Contact ToEngine(const Bridgeon::Contact& contact);
void ToZ(const Plenova::ContactSeq& from, Bridgeon::ContactSeq& to);
Plenova::ContactSeq ToEngine(const Bridgeon::ContactSeq& from);
Bridgeon::InvitedMember ToZ(const Plenova::InvitedMember& member);
Plenova::InvitedMember ToEngine(const Bridgeon::InvitedMember& member);
void ToZ(const CInvite::InviteeMap& from, ZMap<ZString, Bridgeon::InvitedMember>& to);
void ToZ(const Plenova::Member& from, Bridgeon::Member& to);
void ToZ(const MemberLocalData& from, Bridgeon::MemberLocalData& to);
// Ascending terminal ids.
void ToZ(const MembersMap& from, ZMap<short, Bridgeon::MemberLocalData>& to);

}  // namespace bridgeon
