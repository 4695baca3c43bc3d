// A text parsed into its root element with gloox's parser alone, so that a reader under test never
// reads its own writer's output through its own code. *fed: what Parser::feed returned (negative:
// the whole text was parsed).
#pragma once

#include <memory>
#include <string>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

namespace vt::test {

inline std::unique_ptr<gloox::Tag> ParseXml(std::string text, int* fed = nullptr) {
    struct Root : gloox::TagHandler {
        std::unique_ptr<gloox::Tag> tag;
        void handleTag(gloox::Tag* t) override { tag.reset(t->clone()); }
    } root;
    gloox::Parser parser(&root, true);
    const int result = parser.feed(text);
    if (fed)
        *fed = result;
    return std::move(root.tag);
}

}  // namespace vt::test
