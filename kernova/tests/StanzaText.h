// Stanza tests: an element from XML text (gloox's parser) and the XML text of a writer's element.
#pragma once

#include <memory>
#include <string>

#include <gloox/parser.h>
#include <gloox/stanzaextension.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

namespace kernova_test {

inline std::unique_ptr<gloox::Tag> parseXml(const std::string& xml) {
    struct Keep : gloox::TagHandler {
        void handleTag(gloox::Tag* tag) override { kept.reset(tag->clone()); }
        std::unique_ptr<gloox::Tag> kept;
    } keep;
    gloox::Parser parser(&keep);
    std::string text = xml;
    parser.feed(text);
    return std::move(keep.kept);
}

inline std::string xmlOf(const gloox::StanzaExtension& stanza) {
    std::unique_ptr<gloox::Tag> tag(stanza.tag());
    return tag ? tag->xml() : std::string();
}

}  // namespace kernova_test
