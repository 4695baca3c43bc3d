/*
 * Copies box records, maps and capture settings field by field between the ZUtils-based records
 * and the SDK's standard-library ones. The text, map and window-list helpers do the work for the
 * three record functions. Nothing here keeps state: each function builds and returns a new object.
 */
#include "RecordConversions.h"

#include <cstdint>
#include <set>
#include <vector>

namespace carvolink {

namespace {

// The std::set both sorts and drops repeats: 7, 3, 7 becomes 3, 7.
std::vector<unsigned long> AsSet(const ZArray<uint32_t>& windows) {
    std::set<unsigned long> set;
    for (int i = 0; i < windows.GetSize(); ++i)
        set.insert(windows[i]);
    return std::vector<unsigned long>(set.begin(), set.end());
}

}  // namespace

// Passing the length keeps zero bytes inside the text; a plain C string would end at the first
// one.
ZString ToZString(const std::string& text) { return ZString(text.data(), static_cast<int>(text.size())); }

std::string ToStdString(const ZString& text) {
    return std::string(text.GetBuffer(), static_cast<size_t>(text.GetLength()));
}

CARVOLINK::ZStringMap ToZMap(const std::map<std::string, std::string>& map) {
    CARVOLINK::ZStringMap out;
    for (const auto& [key, value] : map)
        out[ToZString(key)] = ToZString(value);
    return out;
}

CARVOLINK::BOX_MEETING_INFO ToWrapperBox(const CARVOSDK::BOX_MEETING_INFO& box) {
    CARVOLINK::BOX_MEETING_INFO out;
    out.BoxID = ToZString(box.boxId);
    // The SDK keeps the port in 16 bits; ports above 32767 come back as they were given.
    out.port = static_cast<uint16_t>(box.port);
    out.address = ToZString(box.address);
    out.params = ToZMap(box.params);
    out.DispName = ToZString(box.dispName);
    return out;
}

CARVOSDK::BOX_MEETING_INFO ToSdkBox(const CARVOLINK::BOX_MEETING_INFO& box) {
    CARVOSDK::BOX_MEETING_INFO out;
    out.boxId = ToStdString(box.BoxID);
    // 40000 does not fit a signed 16-bit short and is held as -25536; the cast to uint16_t in
    // ToWrapperBox turns it back into 40000.
    out.port = static_cast<short>(box.port);
    out.address = ToStdString(box.address);
    ZString key, value;
    // extract ends the loop by returning false once i is past the last pair.
    for (int i = 0; box.params.extract(i, key, value); ++i)
        out.params[ToStdString(key)] = ToStdString(value);
    out.dispName = ToStdString(box.DispName);
    return out;
}

CARVOSDK::SSCFG ToSdkCaptureCfg(const CARVOLINK::SSCFG& cfg) {
    CARVOSDK::SSCFG out;
    out.monitorIndex = cfg.monitor;
    out.encodeType = cfg.encodeType;
    out.spare = cfg.option;
    out.fps = cfg.fps;
    out.kbps = cfg.kbps;
    out.crf = cfg.crf;
    for (int i = 0; i < cfg.regions.GetSize(); ++i) {
        const CARVOLINK::SSRECT& r = cfg.regions[i];
        // With right and bottom exclusive, the size is a plain difference: 100, 50, 300, 250
        // becomes x 100, y 50, width 200, height 200.
        out.catchRects.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    out.catchWindows = AsSet(cfg.filterWindows);
    out.catchProcessWindows = AsSet(cfg.programWindows);
    out.outputWidth = cfg.width;
    out.outputHeight = cfg.height;
    out.profile = ToStdString(cfg.profile);
    return out;
}

}  // namespace carvolink
