// The client's clipboard block ("nimbrel.oleimage"): items of a key and its values, each string
// a 4-byte little-endian byte count (0 for none) and UTF-16LE characters with a 16-bit zero, the
// whole closed by a zero byte. Keys: "text" (a run), "attoken" (a token's text), "image" (face
// id, face index, path; -1, -1 and the path for a picture).
#pragma once

#include <string>
#include <vector>

struct OleImageItem {
    std::string key;
    std::vector<std::string> values;  // UTF-8
};

// Values a key carries when read.
int OleImageValueCount(const std::string& key);
std::string WriteOleImageBlock(const std::vector<OleImageItem>& items);
// Reads items until a key cannot be read or is empty; a string that cannot be read (cut, or
// longer than 1 MiB) ends the reading and drops its item.
std::vector<OleImageItem> ReadOleImageBlock(const std::string& block);
