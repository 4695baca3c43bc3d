// One file page of the document window: its records in row order, which rows are checked, the
// loading row, the upload rows pinned at the top and the page's sort order. The window paints the
// rows from here; records are kept as the window's own copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "folvane/FileDetail.h"

namespace FolvaneWndLogic {

// Sort orders of a page: time newest first, time oldest first, size largest first, smallest first.
enum DocSortOrder { SortTimeDesc = 0, SortTimeAsc = 1, SortSizeDesc = 2, SortSizeAsc = 3 };

// The tool-bar buttons a number of checked rows enables.
struct DocToolButtons {
    bool saveAsCloud = false, share = false, transmit = false, remove = false, download = false, move = false;
    bool operator==(const DocToolButtons&) const = default;
};
DocToolButtons ToolButtonsFor(size_t checked);

struct DocPageRow {
    std::shared_ptr<CFileDetail> file;
    bool checked = false;
    bool pinned = false;  // an upload row waiting at the top
};

// The outcome of checking or unchecking one row.
struct DocCheckResult {
    bool accepted = true;  // false: the check went beyond the limit and was undone
    size_t checkedCount = 0;
    uint64_t checkedSize = 0;
    bool allChecked = false;  // every row is checked now
};

// The outcome of "check all".
struct DocCheckAllResult {
    size_t checkedCount = 0;
    bool capped = false;  // the page has more rows than the cap: the all-box clears itself
};

class CDocPage {
public:
    static constexpr size_t kCheckAllCap = 100;

    // Whether the two records are the same file: cloud and organisation files by FileId; received
    // and sent files by name, sender or recipient and time.
    static bool SameFile(const CFileDetail& a, const CFileDetail& b);

    size_t Count() const { return m_rows.size(); }
    const DocPageRow& Row(size_t index) const { return m_rows[index]; }
    const std::vector<DocPageRow>& Rows() const { return m_rows; }

    // The row of the file, or -1.
    int Find(const CFileDetail& file) const;
    // Where a new row goes: below the pinned rows.
    size_t InsertIndex() const;
    // Adds the file below the pinned rows, or updates its row when it is listed already; returns
    // the row's index and whether it was added.
    size_t Upsert(std::shared_ptr<CFileDetail> file, bool pinned, bool* added = nullptr);
    bool Remove(const CFileDetail& file);
    void Clear();

    bool IsLoading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }

    DocSortOrder Order() const { return m_order; }
    void SetOrder(DocSortOrder order) { m_order = order; }
    // The sort menu: choosing the key flips the direction (after an ascending order a descending
    // one, else ascending), stably.
    void SortBy(bool bySize);

    // A file uploaded into this page from its local copy: the service lists it without one, so a
    // listed record of its name and size that names no copy of its own is given that one
    // (TakeLocalCopy). Kept across Clear.
    void RememberUpload(const CFileDetail& uploaded);
    // Sets the record's LocalPath to the copy of a remembered upload of its name and size; true when
    // it did.
    bool TakeLocalCopy(CFileDetail& listed) const;

    // The rows whose name contains the text (case-sensitive); none for an empty text.
    std::vector<std::shared_ptr<CFileDetail>> Search(const std::string& text) const;

    // Checks or unchecks one row; checking beyond maxSelect is refused.
    DocCheckResult SetChecked(size_t index, bool checked, size_t maxSelect);
    // Checks rows from the top until kCheckAllCap rows are checked.
    DocCheckAllResult CheckAll();
    void UncheckAll();
    size_t CheckedCount() const;
    uint64_t CheckedSize() const;
    // Copies of the checked rows' records, in row order.
    FileList CheckedFiles() const;

private:
    // The identity of a record (see SameFile) as one text; empty for records that never match.
    static std::string IdentityOf(const CFileDetail& file);

    std::vector<DocPageRow> m_rows;
    std::unordered_map<std::string, size_t> m_identities;  // how many rows carry each identity
    bool m_loading = false;
    DocSortOrder m_order = SortTimeDesc;
    std::unordered_map<std::string, std::string> m_uploads;  // name and size -> the local copy
};

}  // namespace FolvaneWndLogic
