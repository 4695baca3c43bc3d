// The targets that read XML elements: the input fed to gloox's parser, each top-level element
// handed to the reader as the client's connection hands it on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

namespace fuzz {

template <class Read>
void ForEachElement(const uint8_t* data, size_t size, Read read) {
    struct Handler : gloox::TagHandler {
        explicit Handler(Read& r) : read(r) {}
        void handleTag(gloox::Tag* tag) override { read(static_cast<const gloox::Tag*>(tag)); }
        Read& read;
    } handler(read);
    gloox::Parser parser(&handler);
    std::string text(reinterpret_cast<const char*>(data), size);
    parser.feed(text);
}

}  // namespace fuzz
