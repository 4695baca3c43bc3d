// The decisions of the moment composer and of the forward: the limits of texts and attachments,
// the strip's height, and who may see a moment (one receiver list, count and label for both).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Records/MomentRecords.h"
#include "Records/OrgRecords.h"

class IOrgService;

constexpr int kMaxMomentText = 500;  // UTF-16 units
constexpr int kMaxMomentPictures = 9;
constexpr int kMaxMomentFiles = 5;
constexpr int64_t kMaxMomentFileSize = 104857600;
constexpr int kComposerFileRowHeight = 49;
constexpr char kComposerPlaceholder[] = "分享您的心得. . .";

// The length of a UTF-8 text in UTF-16 units.
int Utf16Length(const std::string& text);
// "输入字符长度应小于500" when the text is too long to send.
std::optional<std::string> TextLengthError(const std::string& text);
// The messages of adding pictures: chosen at once, then in the strip with the chosen.
std::optional<std::string> PictureChoiceError(int chosen, int inStrip);
std::optional<std::string> FileChoiceError(int chosen, int listed);
// Whether a local file may be published (100 MB allowed).
inline bool FileSizeAllowed(int64_t size) { return size <= kMaxMomentFileSize; }
constexpr char kFileTooLarge[] = "发布文件大小不能超过100M。";
// The strip's fixed height for its cells: 0 hides it.
int PictureStripHeight(int cells);
// Whether the composer holds something to publish (a shared link alone is nothing).
bool HasPublishContent(const std::string& text, int pictures, int files);

// Who may see a moment or a forward: everybody in the user's organisations, or the receivers chosen
// in the contact selector ((kind, id): a SelectKind; any other kind counts as a department).
class CMomentVisibility {
public:
    using Items = std::vector<std::pair<int, std::string>>;
    using Orgs = std::map<std::string, std::string>;  // receiver id -> organisation id

    bool Everyone() const { return m_everyone; }
    const Items& Receivers() const { return m_items; }
    const Orgs& Organisations() const { return m_orgs; }
    // "all": everybody again; the chosen receivers are kept for the next choice.
    void ChooseEveryone() { m_everyone = true; }
    // The choice the selector starts from: none while everybody may see it.
    void BeginChoice(Items& items, Orgs& orgs);
    // The selector's result: a non-empty list or map replaces the window's.
    void EndChoice(const Items& items, const Orgs& orgs);
    // A receiver handed to the window: chosen receivers, the id added once (kind 0).
    void AddReceiver(const std::string& id);
    // After a successful publication: everybody, nobody chosen.
    void Reset();
    // The receivers of the request.
    std::vector<stMomentReceiver> Build(const std::vector<std::shared_ptr<stDepartment>>& rootDepts,
                                        const std::string& ownBareJid) const;
    // The people the chosen receivers stand for.
    int Count(IOrgService* org) const;
    // "谁可以看 (所有人)" or "谁可以看 ( n )".
    std::string Label(IOrgService* org) const;

private:
    bool m_everyone = true;
    Items m_items;
    Orgs m_orgs;
};
