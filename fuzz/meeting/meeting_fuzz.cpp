// Elements the meeting service sends, into the meeting core's stanza readers: each registered
// reader takes the children it filters for, and the readers built from an element directly
// (transparent channel, white data) take the element and its children; what they read is written
// back out. The text is also read as an additional-information map, which written out and read
// again gives the same map.
#include <memory>
#include <string>
#include <vector>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "FuzzSupport.h"

#include "Packets/ErrorStanza.h"
#include "Packets/StanzaCommand.h"
#include "Packets/StanzaLive.h"
#include "Packets/StanzaMeeting.h"
#include "Packets/StanzaSystemConfig.h"
#include "Packets/StanzaTransparent.h"
#include "Packets/StanzaWhiteData.h"
#include "kernova_data/MapXmlParser.h"

namespace {

struct Keep : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override { tags.emplace_back(tag->clone()); }
    std::vector<std::unique_ptr<gloox::Tag>> tags;
};

template <class Stanza>
void ReadAndWrite(const gloox::Tag* tag) {
    Stanza stanza(tag);
    delete stanza.tag();
}

void Read(const gloox::Tag* root) {
    static const std::vector<std::unique_ptr<gloox::StanzaExtension>> prototypes = [] {
        std::vector<std::unique_ptr<gloox::StanzaExtension>> v;
        v.emplace_back(new ErrorStanza());
        v.emplace_back(new StanzaMeeting());
        v.emplace_back(new StanzaCommand());
        v.emplace_back(new StanzaLive());
        v.emplace_back(new StanzaSystemConfig());
        return v;
    }();
    for (const auto& prototype : prototypes)
        for (const gloox::Tag* child : root->findTagList(prototype->filterString()))
            if (std::unique_ptr<gloox::StanzaExtension> ext{prototype->newInstance(child)})
                delete ext->tag();
    std::vector<const gloox::Tag*> elements{root};
    for (const gloox::Tag* child : root->children())
        elements.push_back(child);
    for (const gloox::Tag* tag : elements) {
        ReadAndWrite<StanzaTransparent>(tag);
        ReadAndWrite<StanzaWhiteData>(tag);
    }
}

void ReadMap(const std::string& text) {
    MapXmlParser::TextMap map;
    MapXmlParser().toMap(text, map);
    MapXmlParser::TextMap again;
    MapXmlParser().toMap(MapXmlParser().toXml(map), again);
    fuzz::Check(again == map, "an additional-information map written out reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Keep keep;
    gloox::Parser parser(&keep);
    std::string text(reinterpret_cast<const char*>(data), size);
    parser.feed(text);
    for (const auto& tag : keep.tags)
        Read(tag.get());
    ReadMap(text);
    return 0;
}
