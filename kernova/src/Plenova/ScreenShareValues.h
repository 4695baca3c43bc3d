// Conversions between the SDK's screen-share records and the core's (terminal ids to member ids
// through the installed meeting side; mark bytes whole, zeros included).
#pragma once

#include <vector>

#include "bridgeon/ScreenShareRecords.h"
#include "kernova/ScreenShareRecords.h"

namespace kernova::media {

Bridgeon::MarkData toSdkMark(const CVT::ScreenMarkData& mark);
CVT::ScreenMarkData fromSdkMark(const Bridgeon::MarkData& mark);
std::vector<CVT::ScreenMarkData> fromSdkMarks(const ZArray<Bridgeon::MarkData>& marks);
std::vector<CVT::ScreenMarkID> fromSdkMarkIds(const ZArray<Bridgeon::RemoveMarkData>& ids);
ZArray<Bridgeon::RemoveMarkData> toSdkMarkIds(const std::vector<CVT::ScreenMarkID>& ids);
CVT::ScreenShareInfo fromSdkShareInfo(const Bridgeon::ScreenShareInfo& info);
Bridgeon::SSCFG toSdkConfig(const CVT::ScreenShareCfg& config);
CVT::ScreenShareCfg fromSdkConfig(const Bridgeon::SSCFG& config);

}  // namespace kernova::media
