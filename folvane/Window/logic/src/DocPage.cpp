/*
 * Keeps the rows in a vector and, beside it, a count per record identity that lets a lookup of an
 * unlisted file end early. Upsert, Remove and Clear change both together; a listed record must
 * keep the fields its identity is built from, or the two drift apart. A lookup goes from
 * IdentityOf to the count and then row by row through SameFile. Check totals are recounted from
 * the rows on each call, so there is no stored total to maintain. Uploads sit in a separate map
 * that RememberUpload fills and TakeLocalCopy reads.
 */
#include "folvane/windowlogic/DocPage.h"

#include <algorithm>

namespace FolvaneWndLogic {

// With 5 checked rows all six buttons are on; with 6, share and transmit go off and the other four
// stay.
DocToolButtons ToolButtonsFor(size_t checked) {
    DocToolButtons buttons;
    if (checked == 0)
        return buttons;
    const bool few = checked <= 5;
    buttons.saveAsCloud = buttons.remove = buttons.download = buttons.move = true;
    buttons.share = buttons.transmit = few;
    return buttons;
}

bool CDocPage::SameFile(const CFileDetail& a, const CFileDetail& b) {
    if (a.GetCategory() != b.GetCategory() || a.GetOrgId() != b.GetOrgId())
        return false;
    if (a.IsReceivedFile())
        return a.GetName() == b.GetName() && a.GetFrom() == b.GetFrom() &&
               a.GetDateTime().GetTime() == b.GetDateTime().GetTime();
    if (a.IsSentFile())
        return a.GetName() == b.GetName() && a.GetTo() == b.GetTo() &&
               a.GetDateTime().GetTime() == b.GetDateTime().GetTime();
    // A record without a FileId matches nothing, not even itself, so two records that both lack
    // one are not merged.
    if (a.GetCategory() >= CategoryCloudDoc && a.GetCategory() <= CategoryOrgOther)
        return !a.GetFileId().empty() && a.GetFileId() == b.GetFileId();
    return false;
}

// Must stay in step with SameFile: records that match there need equal text here, or Find reports
// a listed file as missing. The line breaks keep neighbouring fields from running together.
std::string CDocPage::IdentityOf(const CFileDetail& file) {
    const std::string head = std::to_string(file.GetCategory()) + '\n' + file.GetOrgId() + '\n';
    if (file.IsReceivedFile() || file.IsSentFile())
        return head + file.GetName() + '\n' + (file.IsReceivedFile() ? file.GetFrom() : file.GetTo()) + '\n' +
               std::to_string(file.GetDateTime().GetTime());
    if (file.GetCategory() >= CategoryCloudDoc && file.GetCategory() <= CategoryOrgOther &&
        !file.GetFileId().empty())
        return head + file.GetFileId();
    return {};
}

int CDocPage::Find(const CFileDetail& file) const {
    // Most records of a batch are new: the identity count answers them without a walk.
    const std::string identity = IdentityOf(file);
    if (identity.empty() || m_identities.find(identity) == m_identities.end())
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (SameFile(*m_rows[i].file, file))
            return static_cast<int>(i);
    return -1;
}

size_t CDocPage::InsertIndex() const {
    size_t index = 0;
    while (index < m_rows.size() && m_rows[index].pinned)
        ++index;
    return index;
}

// The file must not be null. A row found again keeps its place and its checked and pinned flags;
// only the record is replaced. New unpinned rows go above older unpinned ones: adding B to P
// (pinned), A gives P, B, A.
size_t CDocPage::Upsert(std::shared_ptr<CFileDetail> file, bool pinned, bool* added) {
    const int found = Find(*file);
    if (found >= 0) {
        // Same identity, so the identity count stays.
        m_rows[found].file = std::move(file);
        if (added)
            *added = false;
        return static_cast<size_t>(found);
    }
    // Below the rows pinned before it: uploads stay in the order they were chosen.
    const size_t at = InsertIndex();
    // Has to run before the move below empties the pointer. A record with no identity is not
    // counted, so Find never returns it and each Upsert adds another row.
    if (std::string identity = IdentityOf(*file); !identity.empty())
        ++m_identities[identity];
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at),
                  DocPageRow{std::move(file), false, pinned});
    if (added)
        *added = true;
    return at;
}

bool CDocPage::Remove(const CFileDetail& file) {
    const int found = Find(file);
    if (found < 0)
        return false;
    // The entry goes when its count reaches zero, because Find takes its mere presence as a sign
    // that a row exists.
    if (auto it = m_identities.find(IdentityOf(*m_rows[found].file));
        it != m_identities.end() && --it->second == 0)
        m_identities.erase(it);
    m_rows.erase(m_rows.begin() + found);
    return true;
}

// The sort order stays as well, so a refilled page still reports it through Order.
void CDocPage::Clear() {
    m_rows.clear();
    m_identities.clear();
    m_loading = false;
}

void CDocPage::SortBy(bool bySize) {
    // Read from the old order before it is overwritten. From SortTimeDesc, choosing size gives
    // SortSizeAsc, and choosing size again gives SortSizeDesc.
    const bool descending = m_order == SortTimeAsc || m_order == SortSizeAsc;
    m_order = bySize ? (descending ? SortSizeDesc : SortSizeAsc) : (descending ? SortTimeDesc : SortTimeAsc);
    auto key = [bySize](const DocPageRow& row) -> uint64_t {
        return bySize ? row.file->GetSize() : static_cast<uint64_t>(row.file->GetDateTime().GetTime());
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const DocPageRow& a, const DocPageRow& b) {
        return descending ? key(a) > key(b) : key(a) < key(b);
    });
}

namespace {

// A later upload of the same name and size replaces the remembered path.
std::string UploadKey(const CFileDetail& file) {
    return file.GetName() + '\n' + std::to_string(file.GetSize());
}

}  // namespace

void CDocPage::RememberUpload(const CFileDetail& uploaded) {
    if (!uploaded.GetLocalPath().empty())
        m_uploads[UploadKey(uploaded)] = uploaded.GetLocalPath();
}

bool CDocPage::TakeLocalCopy(CFileDetail& listed) const {
    if (!listed.GetLocalPath().empty())
        return false;
    auto it = m_uploads.find(UploadKey(listed));
    if (it == m_uploads.end())
        return false;
    listed.SetLocalPath(it->second);
    return true;
}

std::vector<std::shared_ptr<CFileDetail>> CDocPage::Search(const std::string& text) const {
    std::vector<std::shared_ptr<CFileDetail>> hits;
    // An empty text would be found in every name, so it has to be answered here.
    if (text.empty())
        return hits;
    for (const auto& row : m_rows)
        if (row.file->GetName().find(text) != std::string::npos)
            hits.push_back(std::make_shared<CFileDetail>(*row.file));
    return hits;
}

DocCheckResult CDocPage::SetChecked(size_t index, bool checked, size_t maxSelect) {
    DocCheckResult result;
    if (index < m_rows.size()) {
        m_rows[index].checked = checked;
        // The row is marked first so that the count includes it: with a limit of 5 and 5 others
        // checked, the count is 6 and the mark is taken back. An index out of range changes
        // nothing and still returns the current totals.
        if (checked && CheckedCount() > maxSelect) {
            m_rows[index].checked = false;
            result.accepted = false;
        }
    }
    result.checkedCount = CheckedCount();
    result.checkedSize = CheckedSize();
    result.allChecked = result.checkedCount > 0 && result.checkedCount == m_rows.size();
    return result;
}

DocCheckAllResult CDocPage::CheckAll() {
    DocCheckAllResult result;
    // Rows checked beforehand use up the cap: with 150 rows and just the last one checked, the
    // first 99 are added.
    size_t count = CheckedCount();
    for (auto& row : m_rows) {
        if (count >= kCheckAllCap)
            break;
        if (!row.checked) {
            row.checked = true;
            ++count;
        }
    }
    result.checkedCount = count;
    // A page of exactly 100 rows is fully checked and not capped.
    result.capped = count >= kCheckAllCap && m_rows.size() > kCheckAllCap;
    return result;
}

void CDocPage::UncheckAll() {
    for (auto& row : m_rows)
        row.checked = false;
}

size_t CDocPage::CheckedCount() const {
    return static_cast<size_t>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const DocPageRow& r) { return r.checked; }));
}

uint64_t CDocPage::CheckedSize() const {
    uint64_t sum = 0;
    for (const auto& row : m_rows)
        if (row.checked)
            sum += row.file->GetSize();
    return sum;
}

FileList CDocPage::CheckedFiles() const {
    FileList files;
    for (const auto& row : m_rows)
        if (row.checked)
            files.push_back(std::make_shared<CFileDetail>(*row.file));
    return files;
}

}  // namespace FolvaneWndLogic
