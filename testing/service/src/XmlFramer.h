// Splits the byte stream of a connection into its top-level items, keeping each item's exact bytes.
// The service needs the bytes as sent (signatures are computed over them), so the framing is its own
// and the parsed Tag comes from gloox's parser afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt::svc {

struct XmlItem {
    enum class Kind { Element, StreamOpen, StreamClose, Declaration };
    Kind kind = Kind::Element;
    std::string name;
    std::string raw;
};

class XmlFramer {
public:
    explicit XmlFramer(size_t maxItem = 1 << 20) : maxItem_(maxItem) {}

    // Appends data and moves every complete item into out. False when the stream is not XML that
    // can be framed (stray text at the top level, an item over the limit); the framer then stays failed.
    bool Feed(std::string_view data, std::vector<XmlItem>& out);
    bool failed() const { return failed_; }

private:
    std::string buf_;
    size_t maxItem_;
    bool failed_ = false;
};

struct XmlChild {
    std::string name;
    std::string raw;
};

// The direct child elements of one element's text, each with its exact bytes, in order.
std::vector<XmlChild> ChildSlices(std::string_view element);

}  // namespace vt::svc
