// Rows in the service's header-and-rows form: an element "h" of column names and elements "r" of
// values, both separated by "," (empty fields count, so does the piece after the last comma). Used
// by the session, contact and assistant readers; pure, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CHeaderRows {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // in document order, with the header they were read after
    std::vector<size_t> headerSizes;             // the header's length when each row was read

    // Reads the "h" and "r" children of item (a gloox tag or a CTextNode) in document order; each
    // "h" lengthens the header.
    template <class Node>
    void Read(const Node* item) {
        if (!item)
            return;
        for (const Node* child : item->children()) {
            if (child->name() == "h") {
                std::vector<std::string> names = Split(child->cdata());
                header.insert(header.end(), names.begin(), names.end());
            } else if (child->name() == "r") {
                rows.push_back(Split(child->cdata()));
                headerSizes.push_back(header.size());
            }
        }
    }
    // The fields of one text, split at ",".
    static std::vector<std::string> Split(const std::string& text);
    // A field's number as strtoll reads its text in base 10 (up to a NUL in it).
    static int64_t Number(std::string_view field);
};
