/*
 * Parses ini text for lookups and edits it while leaving untouched lines byte for byte as they
 * were. ParseProfile builds sections and entries with case-folded indexes; the edit functions load
 * the text into a Document, change its lines and render it again. Both paths split lines with
 * ForEachLine and judge them with ClassifyLine, so an edit sees the same headers and keys as a
 * lookup. An edit returns nullopt when there is nothing to change, which callers must tell apart
 * from an empty result.
 */
#include "ProfileParser.h"

#include <deque>

namespace vtwin::profile {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// '\r' counts as blank, so a stray one at the end of a line never becomes part of a name or value.
// '\n' is absent because lines are split on it first.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Folds ASCII letters only, independent of the locale; bytes of multi-byte characters pass
// unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Calls f(text, eol) for every line; the byte-order mark is not part of the first line.
template <class F>
void ForEachLine(std::string_view content, F&& f) {
    if (content.substr(0, kBom.size()) == kBom)
        content.remove_prefix(kBom.size());
    size_t pos = 0;
    // "a\r\nb" gives ("a", "\r\n") and then ("b", ""). Text that ends in a line end produces no
    // extra empty line, and empty content produces no call.
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        if (nl == std::string_view::npos) {
            f(content.substr(pos), std::string_view());
            break;
        }
        std::string_view text = content.substr(pos, nl - pos);
        std::string_view eol = content.substr(nl, 1);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            eol = content.substr(nl - 1, 2);
        }
        f(text, eol);
        pos = nl + 1;
    }
}

// A file as lines with their own line ends, for edits. Untouched lines stay views into the
// original content; new lines are owned by the document.
struct Document {
    bool bom = false;
    std::string_view eol = "\n";  // the file's style, taken from its first line end
    struct Line {
        std::string_view text;
        std::string_view eol;
    };
    std::vector<Line> lines;
    // A deque because push_back leaves existing elements in place. In a vector, growth would move
    // short strings and break the views that lines hold into them.
    std::deque<std::string> owned;

    // Keeps views into content, which must outlive the Document. Content without a line end leaves
    // eol at "\n".
    explicit Document(std::string_view content) {
        bom = content.substr(0, kBom.size()) == kBom;
        bool styleSet = false;
        ForEachLine(content, [&](std::string_view text, std::string_view end) {
            lines.push_back({text, end});
            if (!styleSet && !end.empty()) {
                eol = end;
                styleSet = true;
            }
        });
    }

    // The line gets the file's own style, so a key added to a "\r\n" file ends in "\r\n" too.
    Line Make(std::string text) {
        owned.push_back(std::move(text));
        return {owned.back(), eol};
    }

    std::string Render() const {
        std::string out;
        size_t total = bom ? kBom.size() : 0;
        // Two is the longest line end, so the sum is enough for the text without reallocation.
        for (const auto& l : lines)
            total += l.text.size() + 2;
        out.reserve(total);
        if (bom)
            out += kBom;
        for (size_t i = 0; i < lines.size(); ++i) {
            out += lines[i].text;
            // Only the file's last line may go without a line end.
            out += (lines[i].eol.empty() && i + 1 < lines.size()) ? eol : lines[i].eol;
        }
        return out;
    }
};

// For the lines "[a]", "k=1", "", "[b]", section a has header 0, contentEnd 2 and end 3. A new key
// goes in at 2, ahead of the blank separator.
struct SectionRange {
    size_t header;
    size_t contentEnd;  // one past the last non-blank line of the body
    size_t end;         // next section header or the end of the file
};

std::vector<SectionRange> FindSections(const Document& d, std::string_view name) {
    std::vector<SectionRange> found;
    name = Trim(name);
    bool inside = false;
    // end starts as the line count and is corrected when the next header appears. Comments count
    // as content and move contentEnd, blank lines do not. Ranges come out in file order and do not
    // overlap, which DeleteSection relies on.
    for (size_t i = 0; i < d.lines.size(); ++i) {
        LineInfo info = ClassifyLine(d.lines[i].text);
        if (info.kind == LineKind::Section) {
            if (inside)
                found.back().end = i;
            inside = EqualsNoCase(info.name, name);
            if (inside)
                found.push_back({i, i + 1, d.lines.size()});
        } else if (inside && info.kind != LineKind::Blank) {
            found.back().contentEnd = i + 1;
        }
    }
    return found;
}

// Compares whole files, so an edit that rebuilds the same bytes causes no write.
std::optional<std::string> Changed(const Document& d, std::string_view original) {
    std::string out = d.Render();
    if (out == original)
        return std::nullopt;
    return out;
}

}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return TrimRight(s);
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string FoldCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// Removes one matching pair only. A lone quote character stays, because size must be at least 2.
std::string_view StripQuotes(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// name and value are views into line and live only as long as its text.
LineInfo ClassifyLine(std::string_view line) {
    LineInfo info;
    std::string_view t = Trim(line);
    if (t.empty())
        return info;
    if (t.front() == ';') {
        info.kind = LineKind::Comment;
        return info;
    }
    if (t.front() == '[') {
        // The last ']' closes the header, so "[a]b]" names the section "a]b" and text after that
        // bracket is ignored. A '[' line without any ']' falls through and may still be a key, as
        // "[a=1" is.
        size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            info.kind = LineKind::Section;
            info.name = Trim(t.substr(1, close - 1));
            return info;
        }
    }
    // The first '=' splits the line: "a=b=c" has the name "a" and the value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        info.kind = LineKind::Other;
        info.name = t;
        return info;
    }
    info.kind = LineKind::Key;
    info.name = Trim(t.substr(0, eq));
    info.value = Trim(t.substr(eq + 1));
    return info;
}

const ProfileSection* ProfileData::FindSection(std::string_view name) const {
    // Trimmed and folded just as ParseProfile builds the index. The returned pointer is valid only
    // while this ProfileData lives.
    auto it = sectionIndex.find(FoldCase(Trim(name)));
    return it == sectionIndex.end() ? nullptr : &sections[it->second];
}

const ProfileEntry* ProfileData::FindKey(std::string_view section, std::string_view key) const {
    const ProfileSection* s = FindSection(section);
    if (!s)
        return nullptr;
    auto it = s->keyIndex.find(FoldCase(Trim(key)));
    return it == s->keyIndex.end() ? nullptr : &s->entries[it->second];
}

std::shared_ptr<const ProfileData> ParseProfile(std::string_view content) {
    auto data = std::make_shared<ProfileData>();
    ProfileSection* current = nullptr;
    ForEachLine(content, [&](std::string_view text, std::string_view) {
        LineInfo info = ClassifyLine(text);
        switch (info.kind) {
        case LineKind::Blank:
        case LineKind::Comment: return;
        case LineKind::Section: {
            // The size is taken before the section is added, so it is the index the new section
            // will get. Storing indexes rather than pointers keeps lookups valid when the vector
            // grows.
            auto [it, added] = data->sectionIndex.emplace(FoldCase(info.name), data->sections.size());
            // A repeated section is shadowed by the first one of its name.
            current = nullptr;
            if (added) {
                data->sections.emplace_back();
                current = &data->sections.back();
                current->name = info.name;
            }
            return;
        }
        case LineKind::Key:
        case LineKind::Other: break;
        }
        // Entries ahead of the first header, or under a repeated one, belong to no section and are
        // dropped.
        if (!current)
            return;
        ProfileEntry e;
        e.name = info.name;
        if (info.kind == LineKind::Key) {
            e.isKey = true;
            e.value = StripQuotes(info.value);
            // line keeps the quotes that value loses: from ` k = "x" ` come the line `k="x"` and
            // the value `x`.
            e.line.reserve(info.name.size() + 1 + info.value.size());
            e.line.append(info.name).append("=").append(info.value);
            // emplace does not overwrite, so the first of several equal keys wins lookups. It must
            // run before push_back, while size() is still this entry's position.
            current->keyIndex.emplace(FoldCase(info.name), current->entries.size());
        } else {
            e.line = info.name;
        }
        current->entries.push_back(std::move(e));
    });
    return data;
}

std::optional<std::string> SetKey(std::string_view content, std::string_view section, std::string_view key,
                                  std::string_view value) {
    Document d(content);
    key = Trim(key);
    auto sections = FindSections(d, section);
    // On empty content this gives "[s]\nk=v\n". If the old last line had no line end, Render
    // supplies one before the new header.
    if (sections.empty()) {
        d.lines.push_back(d.Make("[" + std::string(Trim(section)) + "]"));
        d.lines.push_back(d.Make(std::string(key) + "=" + std::string(value)));
        return d.Render();
    }
    const SectionRange& r = sections.front();
    for (size_t i = r.header + 1; i < r.end; ++i) {
        LineInfo info = ClassifyLine(d.lines[i].text);
        if (info.kind != LineKind::Key || !EqualsNoCase(info.name, key))
            continue;
        // value is compared as passed, while info.value is trimmed. For " v" over an existing "k=
        // v" this test misses, and Changed then finds the bytes equal.
        if (info.value == value)
            return std::nullopt;
        // Keeps the name's spelling from the file.
        std::string_view eol = d.lines[i].eol;
        d.lines[i] = d.Make(std::string(info.name) + "=" + std::string(value));
        // Keeps the line's own ending, including none at all on the last line, so only the value's
        // line differs.
        d.lines[i].eol = eol;
        return Changed(d, content);
    }
    d.lines.insert(d.lines.begin() + r.contentEnd, d.Make(std::string(key) + "=" + std::string(value)));
    return d.Render();
}

std::optional<std::string> DeleteKey(std::string_view content, std::string_view section,
                                     std::string_view key) {
    Document d(content);
    key = Trim(key);
    auto sections = FindSections(d, section);
    if (sections.empty())
        return std::nullopt;
    // Only the first section of the name is edited, as ParseProfile ignores the later ones.
    const SectionRange& r = sections.front();
    bool removed = false;
    // Every copy of the key goes, so that a duplicate cannot take the deleted value's place.
    for (size_t i = r.end; i-- > r.header + 1;) {
        LineInfo info = ClassifyLine(d.lines[i].text);
        if (info.kind == LineKind::Key && EqualsNoCase(info.name, key)) {
            // Walking backwards means an erase shifts only lines already checked.
            d.lines.erase(d.lines.begin() + i);
            removed = true;
        }
    }
    if (!removed)
        return std::nullopt;
    return d.Render();
}

std::optional<std::string> DeleteSection(std::string_view content, std::string_view section) {
    Document d(content);
    auto sections = FindSections(d, section);
    if (sections.empty())
        return std::nullopt;
    // All sections of the name go, or a later duplicate would surface in its place.
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
        d.lines.erase(d.lines.begin() + it->header, d.lines.begin() + it->end);
    return d.Render();
}

std::optional<std::string> ReplaceSection(std::string_view content, std::string_view section,
                                          const std::vector<std::string_view>& lines) {
    Document d(content);
    auto sections = FindSections(d, section);
    std::vector<Document::Line> fresh;
    // The caller's lines are copied into the Document, each with the file's line end.
    fresh.reserve(lines.size());
    for (std::string_view l : lines)
        fresh.push_back(d.Make(std::string(l)));
    if (sections.empty()) {
        d.lines.push_back(d.Make("[" + std::string(Trim(section)) + "]"));
        d.lines.insert(d.lines.end(), fresh.begin(), fresh.end());
        return d.Render();
    }
    const SectionRange& r = sections.front();
    // Blank lines after the section's content stay as the separator before the next one.
    auto first = d.lines.begin() + r.header + 1;
    // Replacing the body of "[a]\nx=1\n\n[b]\n" with "y=2" gives "[a]\ny=2\n\n[b]\n". Comments
    // within the body are replaced too. erase returns the place where the new lines belong, as
    // older iterators past it are no longer valid.
    auto pos = d.lines.erase(first, d.lines.begin() + r.contentEnd);
    d.lines.insert(pos, fresh.begin(), fresh.end());
    return Changed(d, content);
}

}  // namespace vtwin::profile
