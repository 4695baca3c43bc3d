/*
 * Converts white-board records in both directions through one shared record converter. The
 * FieldsOf overloads list the core records' fields, and CoreLeaf says how to turn over the values
 * whose types differ between the sides. The public functions only name the target type and call
 * as, so a change to a rule or a field list affects both directions at once.
 */
#include "WhiteBoardValues.h"

#include "IMeetingSide.h"
#include "MediaValues.h"
#include "bridgeon/WhiteBoardConversion.h"

// The core's records in the order of the SDK's (the element position has the SDK's names already).
template <Bridgeon::RecordOf<IWhiteBoardManager::ElementData> R>
auto FieldsOf(R& r) {
    // The tuple holds references into the record, not copies, so it must not outlive the record.
    // Fields are matched by position, so a changed order here would pair a field with the wrong
    // one on the SDK's side.
    return std::tie(r.id, r.values, r.text);
}
template <Bridgeon::RecordOf<IWhiteBoardManager::PageData> R>
auto FieldsOf(R& r) {
    return std::tie(r.page, r.kind, r.name, r.elements);
}
template <Bridgeon::RecordOf<IWhiteBoardManager::WhiteBoardDescribe> R>
auto FieldsOf(R& r) {
    // A field added to the board's record has to be added here at the same place as in the SDK's
    // order, or it takes no part in the conversion.
    return std::tie(r.wbId, r.kind, r.setting, r.name, r.fileName, r.values, r.thumbnails, r.flag, r.terms);
}

namespace kernova::media {

namespace {

// What differs between the SDK's records and the core's: terminal ids are member ids here, texts
// keep every byte.
struct CoreLeaf {
    // The constraint limits this template to the SDK's two id records, which both hold a terminal
    // id in id1 and a number in id2. One rule therefore serves tabs and elements.
    template <class SdkId>
    requires Bridgeon::RecordOf<SdkId, Bridgeon::TabID> || Bridgeon::RecordOf<SdkId, Bridgeon::ElementID>
    void operator()(const WB::TabID& from, SdkId& to) const {
        to.id1 = meetingSide().terminalOf(from.memberId);
        to.id2 = from.number;
    }
    template <class SdkId>
    requires Bridgeon::RecordOf<SdkId, Bridgeon::TabID> || Bridgeon::RecordOf<SdkId, Bridgeon::ElementID>
    void operator()(const SdkId& from, WB::TabID& to) const {
        to = {meetingSide().memberOf(from.id1), from.id2};
    }
    void operator()(const std::string& from, ZString& to) const { to = toZString(from); }
    void operator()(const ZString& from, std::string& to) const { to = fromZString(from); }
    // A string can become a ZString or a short, and the target's type decides. A string that meets
    // a short is thus taken as a member id, so a short with another meaning must not be paired
    // with a string in the field lists.
    void operator()(const std::string& member, short& terminal) const {
        terminal = meetingSide().terminalOf(member);
    }
    void operator()(short terminal, std::string& member) const { member = meetingSide().memberOf(terminal); }
};

// To comes first so that callers name only the target and From is deduced. CoreLeaf has no state,
// so a new one for each call costs nothing and the ids are looked up afresh.
template <class To, class From>
To as(const From& from) {
    return Bridgeon::ConvertedRecord<To>(from, CoreLeaf());
}

}  // namespace

Bridgeon::TabID toSdkTab(const WB::TabID& id) { return as<Bridgeon::TabID>(id); }
WB::TabID fromSdkTab(const Bridgeon::TabID& id) { return as<WB::TabID>(id); }
Bridgeon::ElementID toSdkElementId(const WB::ElementID& id) { return as<Bridgeon::ElementID>(id); }
WB::ElementID fromSdkElementId(const Bridgeon::ElementID& id) { return as<WB::ElementID>(id); }
Bridgeon::ElementData toSdkElement(const WB::ElementData& element) {
    return as<Bridgeon::ElementData>(element);
}
WB::ElementData fromSdkElement(const Bridgeon::ElementData& element) { return as<WB::ElementData>(element); }
Bridgeon::ElementPos toSdkPos(const WB::ElementPos& pos) { return as<Bridgeon::ElementPos>(pos); }
WB::ElementPos fromSdkPos(const Bridgeon::ElementPos& pos) { return as<WB::ElementPos>(pos); }
Bridgeon::PageData toSdkPage(const WB::PageData& page) { return as<Bridgeon::PageData>(page); }
WB::PageData fromSdkPage(const Bridgeon::PageData& page) { return as<WB::PageData>(page); }
Bridgeon::WhiteBoardDescribe toSdkBoard(const WB::WhiteBoardDescribe& board) {
    return as<Bridgeon::WhiteBoardDescribe>(board);
}
WB::WhiteBoardDescribe fromSdkBoard(const Bridgeon::WhiteBoardDescribe& board) {
    return as<WB::WhiteBoardDescribe>(board);
}
// Here the lists themselves are converted: each member id becomes one terminal id through
// CoreLeaf's string and short overloads.
ZArray<short> toSdkTerminals(const std::vector<std::string>& members) { return as<ZArray<short>>(members); }
std::vector<std::string> fromSdkTerminals(const ZArray<short>& terminals) {
    return as<std::vector<std::string>>(terminals);
}

}  // namespace kernova::media
