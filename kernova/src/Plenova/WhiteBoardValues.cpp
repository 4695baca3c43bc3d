#include "WhiteBoardValues.h"

#include <algorithm>

#include "IMeetingSide.h"
#include "MediaValues.h"

namespace kernova::media {

namespace {

// Boards and elements share one id shape: terminal id, number.
template <class SdkId>
SdkId toSdkId(const WB::TabID& id) {
    SdkId sdk;
    sdk.id1 = meetingSide().terminalOf(id.memberId);
    sdk.id2 = id.number;
    return sdk;
}

template <class SdkId>
WB::TabID fromSdkId(const SdkId& id) {
    return {meetingSide().memberOf(id.id1), id.id2};
}

}  // namespace

Bridgeon::TabID toSdkTab(const WB::TabID& id) { return toSdkId<Bridgeon::TabID>(id); }
WB::TabID fromSdkTab(const Bridgeon::TabID& id) { return fromSdkId(id); }
Bridgeon::ElementID toSdkElementId(const WB::ElementID& id) { return toSdkId<Bridgeon::ElementID>(id); }
WB::ElementID fromSdkElementId(const Bridgeon::ElementID& id) { return fromSdkId(id); }

Bridgeon::ElementData toSdkElement(const WB::ElementData& element) {
    Bridgeon::ElementData sdk;
    sdk.id = toSdkElementId(element.id);
    std::copy(std::begin(element.values), std::end(element.values), sdk.values);
    sdk.data = toZString(element.text);
    return sdk;
}

WB::ElementData fromSdkElement(const Bridgeon::ElementData& element) {
    WB::ElementData core;
    core.id = fromSdkElementId(element.id);
    std::copy(std::begin(element.values), std::end(element.values), core.values);
    core.text = fromZString(element.data);
    return core;
}

Bridgeon::ElementPos toSdkPos(const WB::ElementPos& pos) {
    Bridgeon::ElementPos sdk;
    sdk.id = toSdkElementId(pos.id);
    sdk.x = pos.x;
    sdk.y = pos.y;
    return sdk;
}

WB::ElementPos fromSdkPos(const Bridgeon::ElementPos& pos) {
    return {fromSdkElementId(pos.id), pos.x, pos.y};
}

Bridgeon::PageData toSdkPage(const WB::PageData& page) {
    Bridgeon::PageData sdk;
    sdk.index = page.page;
    sdk.kind = page.kind;
    sdk.text = toZString(page.name);
    sdk.elements = toSdkArray<Bridgeon::ElementData>(page.elements, toSdkElement);
    return sdk;
}

WB::PageData fromSdkPage(const Bridgeon::PageData& page) {
    return {page.index, page.kind, fromZString(page.text),
            fromSdkArray<WB::ElementData>(page.elements, fromSdkElement)};
}

Bridgeon::WhiteBoardDescribe toSdkBoard(const WB::WhiteBoardDescribe& board) {
    Bridgeon::WhiteBoardDescribe sdk;
    sdk.id = toSdkTab(board.wbId);
    sdk.i1 = board.kind;
    sdk.i2 = board.setting;
    sdk.name = toZString(board.name);
    sdk.text = toZString(board.fileName);
    std::copy(std::begin(board.values), std::end(board.values), sdk.values);
    sdk.b1 = board.thumbnails;
    sdk.b2 = board.flag;
    sdk.terms = toSdkTerminals(board.terms);
    return sdk;
}

WB::WhiteBoardDescribe fromSdkBoard(const Bridgeon::WhiteBoardDescribe& sdk) {
    WB::WhiteBoardDescribe board;
    board.wbId = fromSdkTab(sdk.id);
    board.kind = sdk.i1;
    board.setting = sdk.i2;
    board.name = fromZString(sdk.name);
    board.fileName = fromZString(sdk.text);
    std::copy(std::begin(sdk.values), std::end(sdk.values), board.values);
    board.thumbnails = sdk.b1 != 0;
    board.flag = sdk.b2 != 0;
    board.terms = fromSdkTerminals(sdk.terms);
    return board;
}

ZArray<short> toSdkTerminals(const std::vector<std::string>& members) {
    return toSdkArray<short>(members, [](const std::string& m) { return meetingSide().terminalOf(m); });
}

std::vector<std::string> fromSdkTerminals(const ZArray<short>& terminals) {
    return fromSdkArray<std::string>(terminals, [](short t) { return meetingSide().memberOf(t); });
}

}  // namespace kernova::media
