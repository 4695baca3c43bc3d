// Conversions between the SDK's white-board records and a demonstration's records: terminal ids to
// member ids through the installed meeting side; a line's width, colour and points travel in the
// element's bytes (two words, then the points).
#pragma once

#include <memory>

#include "bridgeon/WhiteBoardRecords.h"
#include "kernova/IDocDemoManager.h"

namespace kernova::docdemo {

DocDemoInfo fromSdkWhiteBoardDescribe(const Bridgeon::WhiteBoardDescribe& board);
// Lines only (kind 0); other elements are left out.
IDocDemoManager::Page fromSdkBoardPageData(const Bridgeon::PageData& page);
// Null for an element that is not a line.
std::shared_ptr<IDocDemoManager::LineElement> fromSdkLine(const Bridgeon::ElementData& element);
// The id is left for the caller to set.
Bridgeon::ElementData toSdkLine(const IDocDemoManager::LineElement& line);
IDocDemoManager::ElementID fromSdkElementID(const Bridgeon::ElementID& id);
Bridgeon::ElementID toSdkElementID(const IDocDemoManager::ElementID& id);

}  // namespace kernova::docdemo
