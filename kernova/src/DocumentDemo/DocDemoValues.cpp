/*
 * Translates between the SDK's board records, whose numbers sit in slots known by position, and
 * the demonstration's named fields. Reading a page runs each element through fromSdkLine, which in
 * turn converts the id and unpacks the point data; toSdkLine packs a line the opposite way.
 */
#include "DocumentDemo/DocDemoValues.h"

#include <cstring>

#include "Plenova/IMeetingSide.h"
#include "Plenova/MediaValues.h"
#include "Plenova/SdkValues.h"

namespace kernova::docdemo {

using media::fromZString;
using media::meetingSide;

DocDemoInfo fromSdkWhiteBoardDescribe(const Bridgeon::WhiteBoardDescribe& board) {
    DocDemoInfo info;
    info.id = {meetingSide().memberOf(board.id.id1), board.id.id2};
    info.name = fromZString(board.name);
    info.fileName = fromZString(board.text);
    info.pageWidth = board.values[0];
    info.pageHeight = board.values[1];
    info.scale = IDocDemoManager::ScaleType(board.values[2]);
    info.rotation = IDocDemoManager::RotationType(board.values[3]);
    info.pageCount = board.values[4];
    info.currentPage = board.values[5];
    info.thumbnailShown = board.b1 != 0;
    return info;
}

IDocDemoManager::Page fromSdkBoardPageData(const Bridgeon::PageData& sdk) {
    IDocDemoManager::Page page;
    page.number = sdk.index;
    page.second = 0;
    page.file = fromZString(sdk.text);
    for (int i = 0; i < sdk.elements.size(); ++i) {
        // Null marks an element that is no line, so positions can shift: kinds 0, 2, 0 give two
        // lines, the second from index 2.
        if (auto line = fromSdkLine(sdk.elements[i]))
            page.elements.push_back(std::move(line));
    }
    return page;
}

std::shared_ptr<IDocDemoManager::LineElement> fromSdkLine(const Bridgeon::ElementData& element) {
    if (element.values[3] != 0)
        return nullptr;
    auto line = std::make_shared<IDocDemoManager::LineElement>();
    line->id = fromSdkElementID(element.id);
    std::memcpy(line->attributes, element.values, sizeof(line->attributes));
    line->kind = element.values[3];
    int32_t width = 0, color = 0;
    if (fromPointBlob(fromZString(element.data), width, color, line->points)) {
        // The word carries the width's bit pattern, not its numeric value, so it is copied and not
        // converted. When the data cannot be unpacked, the line is still returned, with width and
        // colour as LineElement initialises them.
        std::memcpy(&line->width, &width, sizeof(width));
        line->color = static_cast<uint32_t>(color);
    }
    return line;
}

Bridgeon::ElementData toSdkLine(const IDocDemoManager::LineElement& line) {
    Bridgeon::ElementData element;
    std::memcpy(element.values, line.attributes, sizeof(line.attributes));
    // Set after the copy, so kind decides slot 3 whatever the attributes put there.
    element.values[3] = line.kind;
    int32_t width = 0;
    std::memcpy(&width, &line.width, sizeof(width));
    element.data = media::toZString(toPointBlob(width, static_cast<int32_t>(line.color), line.points));
    return element;
}

IDocDemoManager::ElementID fromSdkElementID(const Bridgeon::ElementID& id) {
    return {meetingSide().memberOf(id.id1), id.id2};
}

Bridgeon::ElementID toSdkElementID(const IDocDemoManager::ElementID& id) {
    Bridgeon::ElementID sdk;
    sdk.id1 = meetingSide().terminalOf(id.memberId);
    // Only numbers from -32768 to 32767 survive the way to the SDK and back.
    sdk.id2 = static_cast<short>(id.number);
    return sdk;
}

}  // namespace kernova::docdemo
