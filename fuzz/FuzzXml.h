// The targets that read XML elements: the input fed to gloox's parser, each top-level element
// handed to the reader as the client's connection hands it on; for the targets whose readers answer
// questions, a connection that keeps the ids of the IQs sent on it and the input's "#a".."#z" made
// those ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gloox/connectionbase.h>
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

// A connection that is up and keeps the ids of the IQs sent on it.
class RecordingConnection : public gloox::ConnectionBase {
public:
    RecordingConnection() : gloox::ConnectionBase(nullptr) { m_state = gloox::StateConnected; }
    gloox::ConnectionError connect() override { return gloox::ConnNoError; }
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    bool send(const std::string& data) override {
        struct Ids : gloox::TagHandler {
            void handleTag(gloox::Tag* tag) override {
                if (tag->name() == "iq")
                    list.push_back(tag->findAttribute("id"));
            }
            std::vector<std::string> list;
        } ids;
        gloox::Parser parser(&ids);
        std::string copy = data;
        parser.feed(copy);
        sentIds.insert(sentIds.end(), ids.list.begin(), ids.list.end());
        return true;
    }
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    void disconnect() override {}
    void getStatistics(long int& in, long int& out) override { in = out = 0; }
    gloox::ConnectionBase* newInstance() const override { return new RecordingConnection(); }

    std::vector<std::string> sentIds;
};

// The text with "#a".."#z" replaced by the ids of the questions asked, in the order they were.
inline std::string WithIds(const std::string& text, const std::vector<std::string>& ids) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && i + 1 < text.size()) {
            const size_t which = static_cast<size_t>(text[i + 1] - 'a');
            if (which < ids.size()) {
                out += ids[which];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace fuzz
