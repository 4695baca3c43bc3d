#include "FaceLogic/OleImageBlock.h"

#include "win/Text.h"

namespace {

constexpr uint32_t kMaxStringBytes = 1048576;

void PutString(std::string& out, const std::string& text) {
    const std::u16string u = Utf8ToUtf16(text);
    const uint32_t n = uint32_t(u.size() * 2 + 2);
    for (int i = 0; i < 4; ++i)
        out += char((n >> (8 * i)) & 0xFF);
    for (char16_t c : u) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    out += '\0';
    out += '\0';
}

bool GetString(const std::string& in, size_t& at, std::string* text) {
    if (in.size() - at < 4)
        return false;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= uint32_t(uint8_t(in[at + i])) << (8 * i);
    at += 4;
    if (n > kMaxStringBytes || n > in.size() - at || n % 2 != 0)
        return false;
    std::u16string u;
    u.reserve(n / 2);
    for (uint32_t i = 0; i + 1 < n; i += 2)
        u += char16_t(uint8_t(in[at + i]) | (uint8_t(in[at + i + 1]) << 8));
    at += n;
    while (!u.empty() && u.back() == 0)
        u.pop_back();
    *text = Utf16ToUtf8(u);
    return true;
}

}  // namespace

int OleImageValueCount(const std::string& key) {
    if (key == "text" || key == "attoken")
        return 1;
    if (key == "image")
        return 3;
    return 0;
}

std::string WriteOleImageBlock(const std::vector<OleImageItem>& items) {
    std::string out;
    for (const OleImageItem& item : items) {
        PutString(out, item.key);
        for (const std::string& v : item.values)
            PutString(out, v);
    }
    out += '\0';
    return out;
}

std::vector<OleImageItem> ReadOleImageBlock(const std::string& block) {
    std::vector<OleImageItem> items;
    size_t at = 0;
    while (true) {
        OleImageItem item;
        if (!GetString(block, at, &item.key) || item.key.empty())
            break;
        const int n = OleImageValueCount(item.key);
        bool whole = true;
        for (int i = 0; i < n && whole; ++i) {
            std::string v;
            whole = GetString(block, at, &v);
            item.values.push_back(std::move(v));
        }
        if (!whole)
            break;
        items.push_back(std::move(item));
    }
    return items;
}
