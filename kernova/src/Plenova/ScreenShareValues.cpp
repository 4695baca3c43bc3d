/*
 * Converts screen-share marks, share information and configurations between the SDK's records and
 * the core's. Owner and sharer ids go through meetingSide(), and texts through the length-keeping
 * ZString helpers. The configuration uses one template for both directions, which relies on the
 * small convert overloads to pick the right copy for each field's type.
 */
#include "ScreenShareValues.h"

#include "IMeetingSide.h"
#include "MediaValues.h"

namespace kernova::media {
namespace {

// Both containers must have the same element type T, or the call does not compile. The target is
// emptied first: two items copied into a vector that held five leave two.
template <class T>
void convert(const ZArray<T>& from, std::vector<T>& to) {
    to.clear();
    for (int i = 0; i < from.size(); ++i)
        to.push_back(from[i]);
}

template <class T>
void convert(const std::vector<T>& from, ZArray<T>& to) {
    // Assigning a fresh array drops what the target held, so this direction replaces as well.
    to = ZArray<T>();
    for (const T& item : from)
        to.push_back(item);
}

// These two overloads let convertConfig write the same call for text fields as for lists; the
// argument types decide which one runs.
void convert(const ZString& from, std::string& to) { to = fromZString(from); }
void convert(const std::string& from, ZString& to) { to = toZString(from); }

// The configuration's fields have the same names on both sides.
template <class From, class To>
To convertConfig(const From& from) {
    // Fields are copied one by one, so a field added to both records is lost in both directions
    // until it is also added here. Plain values are assigned directly; lists and texts need
    // convert because their types differ between the sides.
    To to;
    to.first = from.first;
    to.encodeType = from.encodeType;
    convert(from.rects, to.rects);
    convert(from.set1, to.set1);
    convert(from.set2, to.set2);
    to.value5 = from.value5;
    to.value6 = from.value6;
    to.value7 = from.value7;
    to.value8 = from.value8;
    to.value9 = from.value9;
    convert(from.profile, to.profile);
    to.value11 = from.value11;
    return to;
}

}  // namespace

// The SDK's mark carries the owner's terminal id first, then the mark number.
Bridgeon::MarkData toSdkMark(const CVT::ScreenMarkData& mark) {
    Bridgeon::MarkData sdk;
    // A mark is identified by owner and number together, so both parts must be carried over.
    // Number 7 of a member on terminal 3 becomes id1 = 3, id2 = 7, and fromSdkMark turns it back.
    sdk.id1 = meetingSide().terminalOf(mark.memberId);
    sdk.id2 = mark.number;
    sdk.value = mark.value;
    sdk.data = toZString(mark.data);
    return sdk;
}

CVT::ScreenMarkData fromSdkMark(const Bridgeon::MarkData& mark) {
    // The braces fill the record by position: member id, number, value, data.
    return {meetingSide().memberOf(mark.id1), mark.id2, mark.value, fromZString(mark.data)};
}

std::vector<CVT::ScreenMarkData> fromSdkMarks(const ZArray<Bridgeon::MarkData>& marks) {
    std::vector<CVT::ScreenMarkData> list;
    for (int i = 0; i < marks.size(); ++i)
        list.push_back(fromSdkMark(marks[i]));
    return list;
}

std::vector<CVT::ScreenMarkID> fromSdkMarkIds(const ZArray<Bridgeon::RemoveMarkData>& ids) {
    std::vector<CVT::ScreenMarkID> list;
    for (int i = 0; i < ids.size(); ++i)
        list.push_back({meetingSide().memberOf(ids[i].id1), ids[i].id2});
    return list;
}

ZArray<Bridgeon::RemoveMarkData> toSdkMarkIds(const std::vector<CVT::ScreenMarkID>& ids) {
    ZArray<Bridgeon::RemoveMarkData> array;
    for (const CVT::ScreenMarkID& id : ids) {
        Bridgeon::RemoveMarkData sdk;
        sdk.id1 = meetingSide().terminalOf(id.memberId);
        sdk.id2 = id.number;
        array.push_back(sdk);
    }
    return array;
}

CVT::ScreenShareInfo fromSdkShareInfo(const Bridgeon::ScreenShareInfo& info) {
    CVT::ScreenShareInfo core;
    core.text1 = fromZString(info.s1);
    core.text2 = fromZString(info.s2);
    core.byte1 = info.b1;
    core.byte2 = info.b2;
    // v1 and v2 are both terminal ids and become member ids; the byte fields are copied as they
    // are.
    core.sharerId = meetingSide().memberOf(info.v1);
    core.secondId = meetingSide().memberOf(info.v2);
    core.byte3 = info.b3;
    return core;
}

Bridgeon::SSCFG toSdkConfig(const CVT::ScreenShareCfg& config) {
    return convertConfig<CVT::ScreenShareCfg, Bridgeon::SSCFG>(config);
}

CVT::ScreenShareCfg fromSdkConfig(const Bridgeon::SSCFG& config) {
    return convertConfig<Bridgeon::SSCFG, CVT::ScreenShareCfg>(config);
}

}  // namespace kernova::media
