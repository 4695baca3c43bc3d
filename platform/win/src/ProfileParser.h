// Text model of an ini file: the line classifier, the read model used for lookups and the edits
// that rewrite a file while keeping every line they do not touch. Pure functions on text; the
// file access, locking and caching live in Profile.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtwin::profile {

enum class LineKind { Blank, Comment, Section, Key, Other };

// What one line (without its line end) holds. For a section, name is the text inside the brackets;
// for a key, name and value are the trimmed parts around the first '='; for any other text line,
// name is the trimmed line.
struct LineInfo {
    LineKind kind = LineKind::Blank;
    std::string_view name;
    std::string_view value;
};

std::string_view Trim(std::string_view s);
std::string_view TrimRight(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string FoldCase(std::string_view s);
// Drops one pair of matching surrounding quotes ("…" or '…').
std::string_view StripQuotes(std::string_view s);
LineInfo ClassifyLine(std::string_view line);

// One line of a section as the lookups see it.
struct ProfileEntry {
    std::string name;   // key name, or the whole trimmed line when there is no '='
    std::string value;  // quotes stripped
    std::string line;   // "name=value" with the value as stored, or the bare line
    bool isKey = false;
};

struct ProfileSection {
    std::string name;
    std::vector<ProfileEntry> entries;
    std::unordered_map<std::string, size_t> keyIndex;  // folded name -> first key entry
};

// The sections of a file; a later section with the name of an earlier one is left out, as are
// lines before the first section.
struct ProfileData {
    std::vector<ProfileSection> sections;
    std::unordered_map<std::string, size_t> sectionIndex;  // folded name -> section

    const ProfileSection* FindSection(std::string_view name) const;
    const ProfileEntry* FindKey(std::string_view section, std::string_view key) const;
};

std::shared_ptr<const ProfileData> ParseProfile(std::string_view content);

// Edits. Each returns the new file content, or nullopt when the file would not change. Names are
// matched like the lookups do; the first of duplicate sections is the one edited.
std::optional<std::string> SetKey(std::string_view content, std::string_view section, std::string_view key,
                                  std::string_view value);
std::optional<std::string> DeleteKey(std::string_view content, std::string_view section,
                                     std::string_view key);
std::optional<std::string> DeleteSection(std::string_view content, std::string_view section);
std::optional<std::string> ReplaceSection(std::string_view content, std::string_view section,
                                          const std::vector<std::string_view>& lines);

}  // namespace vtwin::profile
