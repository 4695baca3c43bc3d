// Rows in the service's header-and-rows form: an element "h" of column names and elements "r" of
// values, both separated by "," (empty fields count, so does the piece after the last comma). Used
// by the session, contact and assistant readers; pure, any thread.
#pragma once

#include <string>
#include <vector>

namespace gloox {
class Tag;
}

struct CHeaderRows {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // in document order, with the header they were read after
    std::vector<size_t> headerSizes;             // the header's length when each row was read

    // Reads the "h" and "r" children of item in document order; each "h" lengthens the header.
    void Read(const gloox::Tag* item);
    // The fields of one text, split at ",".
    static std::vector<std::string> Split(const std::string& text);
};
