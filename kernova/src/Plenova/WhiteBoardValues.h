// Conversions between the SDK's white-board records and the core's: terminal ids to member ids
// through the installed meeting side, element bytes whole, lists in order.
#pragma once

#include <string>
#include <vector>

#include "bridgeon/WhiteBoardRecords.h"
#include "kernova/IWhiteBoardManager.h"

namespace kernova::media {

using WB = IWhiteBoardManager;

Bridgeon::TabID toSdkTab(const WB::TabID& id);
WB::TabID fromSdkTab(const Bridgeon::TabID& id);
Bridgeon::ElementID toSdkElementId(const WB::ElementID& id);
WB::ElementID fromSdkElementId(const Bridgeon::ElementID& id);
Bridgeon::ElementData toSdkElement(const WB::ElementData& element);
WB::ElementData fromSdkElement(const Bridgeon::ElementData& element);
Bridgeon::ElementPos toSdkPos(const WB::ElementPos& pos);
WB::ElementPos fromSdkPos(const Bridgeon::ElementPos& pos);
Bridgeon::PageData toSdkPage(const WB::PageData& page);
WB::PageData fromSdkPage(const Bridgeon::PageData& page);
Bridgeon::WhiteBoardDescribe toSdkBoard(const WB::WhiteBoardDescribe& board);
WB::WhiteBoardDescribe fromSdkBoard(const Bridgeon::WhiteBoardDescribe& board);
ZArray<short> toSdkTerminals(const std::vector<std::string>& members);
std::vector<std::string> fromSdkTerminals(const ZArray<short>& terminals);

// Element by element, in order.
template <class To, class From, class Fn>
ZArray<To> toSdkArray(const std::vector<From>& from, Fn convert) {
    ZArray<To> to;
    for (const From& item : from)
        to.push_back(convert(item));
    return to;
}

template <class To, class From, class Fn>
std::vector<To> fromSdkArray(const ZArray<From>& from, Fn convert) {
    std::vector<To> to;
    for (int i = 0; i < from.size(); ++i)
        to.push_back(convert(from[i]));
    return to;
}

}  // namespace kernova::media
