#include "download/DownloadFile.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "base/Paths.h"
#include "base/TraceManager.h"
#include "download/HttpConnection.h"

namespace launchet {

FileMgr::~FileMgr() { CloseLocalFile(true); }

bool FileMgr::OpenLocalFile() {
    size_t slash = locFileName.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : locFileName.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? std::string() : locFileName.substr(slash + 1);
    while (!dir.empty() && dir.front() == ' ')
        dir.erase(0, 1);
    while (!dir.empty() && dir.back() == ' ')
        dir.pop_back();
    if (dir.empty()) {
        DownError("local path parse fail[localpath=%s][path=%s][name=%s]", locFileName.c_str(), dir.c_str(),
                  name.c_str());
        return false;
    }
    if (!CreateDirectories(dir)) {
        DownError("local dir create fail[localpath=%s][path=%s]", locFileName.c_str(), dir.c_str());
        return false;
    }
    CloseLocalFile(false);
    // "x": a link planted at the name is never followed; the old file goes first.
    unlink(locFileName.c_str());
    file_ = fopen(locFileName.c_str(), "wbx");
    if (file_ == nullptr) {
        DownError("local file create fail[dest:%s]", locFileName.c_str());
        return false;
    }
    // Pieces arrive in runs per connection; a large buffer turns a run into few writes.
    if (!buffer_)
        buffer_.reset(new char[kWriteBuffer]);
    setvbuf(file_, buffer_.get(), _IOFBF, kWriteBuffer);
    streamPos_ = 0;
    fileSize = -1;
    blocks_.clear();
    unfinished_.clear();
    blocks_.push_back(FileBlock{0, -1, 0});
    unfinished_.push_back(UnfiniBlk{&blocks_.back(), {}});
    return true;
}

void FileMgr::CloseLocalFile(bool remove) {
    if (file_ == nullptr)
        return;
    fclose(file_);
    file_ = nullptr;
    if (remove)
        unlink(locFileName.c_str());
}

bool FileMgr::FlushLocalFile() { return file_ == nullptr || fflush(file_) == 0; }

FileMgr::UnfiniBlk* FileMgr::EntryOf(FileBlock* block) {
    for (UnfiniBlk& e : unfinished_)
        if (e.block == block)
            return &e;
    return nullptr;
}

FileBlock* FileMgr::GetFirstUnfinishedBlock() {
    return unfinished_.empty() ? nullptr : unfinished_.front().block;
}

FileBlock* FileMgr::GetNextTask() {
    if (unfinished_.empty())
        return nullptr;
    for (UnfiniBlk& e : unfinished_)
        if (e.owners.empty())
            return e.block;
    for (UnfiniBlk& e : unfinished_) {
        FileBlock* b = e.block;
        if (b->length >= 0 && b->length - b->done > kPieceSize) {
            blocks_.push_back(FileBlock{b->start + b->length - kPieceSize, kPieceSize, 0});
            unfinished_.push_back(UnfiniBlk{&blocks_.back(), {}});
            b->length -= kPieceSize;
            return &blocks_.back();
        }
    }
    FileBlock* first = unfinished_.front().block;
    if (!(first->start == 0 && first->length == -1))
        return first;
    if (fileSize < 0 || !bUseHttpRange)
        return nullptr;
    // The probe lies inside the file, also for a file under 100 bytes.
    int64_t probeStart = fileSize > kProbeSize ? fileSize - kProbeSize : 0;
    blocks_.push_back(FileBlock{probeStart, fileSize - probeStart, 0});
    unfinished_.push_back(UnfiniBlk{&blocks_.back(), {}});
    return &blocks_.back();
}

void FileMgr::AssignConn(FileBlock* block, ConnRef* record) {
    UnfiniBlk* e = EntryOf(block);
    if (e == nullptr)
        return;
    e->owners.push_back(record);
    record->task = block;
}

void FileMgr::ReleaseConn(ConnRef* record) {
    if (record->task == nullptr)
        return;
    if (UnfiniBlk* e = EntryOf(record->task))
        e->owners.remove(record);
    record->task = nullptr;
}

int FileMgr::WriteFileData(ConnRef* record, const char* data, int64_t pos, int64_t len) {
    UnfiniBlk* e = record->task ? EntryOf(record->task) : nullptr;
    if (e == nullptr)
        return 1;
    bool owner = false;
    for (ConnRef* o : e->owners)
        owner = owner || o == record;
    if (!owner)
        return 1;
    // A seek empties the buffer: only when the write does not go on where the last one ended.
    if (file_ == nullptr || (pos != streamPos_ && fseeko(file_, pos, SEEK_SET) != 0))
        return 2;
    streamPos_ = pos;
    if (fwrite(data, 1, static_cast<size_t>(len), file_) != static_cast<size_t>(len)) {
        streamPos_ = -1;  // unknown after a failed write
        return 2;
    }
    streamPos_ += len;
    FileBlock* b = record->task;
    b->done = std::max(b->done, pos + len - b->start);
    return 0;
}

void FileMgr::AbortOwners(UnfiniBlk& entry) {
    for (ConnRef* o : entry.owners)
        o->conn->Abort();
}

// Every block whose missing part the write continues takes the written bytes as its own: the bytes
// at a position are the same whoever fetched them. So a block whose own answer fails (a probe that
// a server answered with the whole file) is completed by the connection that reached it.
void FileMgr::FinishCoveredBlocks(int64_t pos, int64_t len) {
    for (auto it = unfinished_.begin(); it != unfinished_.end();) {
        FileBlock* b = it->block;
        bool open = b->length < 0 && fileSize < 0;
        int64_t end = open ? INT64_MAX : b->length < 0 ? fileSize : b->start + b->length;
        int64_t missing = b->start + b->done;
        if (pos <= missing && pos + len > missing)
            b->done = std::min(end, pos + len) - b->start;
        if (!open && b->start + b->done >= end) {
            for (ConnRef* o : it->owners) {
                if (o->task)
                    DownDebug("[conn%d] abort by range(%lld~%lld), curRange:(%lld~%lld, done:%lld)",
                              o->connID, static_cast<long long>(pos), static_cast<long long>(len),
                              static_cast<long long>(o->task->start), static_cast<long long>(o->task->length),
                              static_cast<long long>(o->task->done));
            }
            AbortOwners(*it);
            b->done = b->length < 0 ? fileSize : b->length;
            it = unfinished_.erase(it);
            continue;
        }
        ++it;
    }
}

bool FileMgr::IsFinished() const {
    if (file_ == nullptr)
        return true;
    if (fileSize < 0)
        return false;
    return unfinished_.empty() || GetRemainSize() == 0;
}

int64_t FileMgr::GetRemainSize() const {
    if (fileSize < 0)
        return -1;
    int64_t remain = 0;
    for (const UnfiniBlk& e : unfinished_)
        remain += (e.block->length < 0 ? fileSize : e.block->length) - e.block->done;
    return remain;
}

int64_t FileMgr::GetTransforedSize() const {
    if (unfinished_.empty())
        return fileSize;
    if (fileSize < 0) {
        if (unfinished_.size() != 1)
            DownWarn("GetTransforedSize unfiniBlks(%zu)!=1", unfinished_.size());
        return unfinished_.front().block->done;
    }
    return fileSize - GetRemainSize();
}

void FileMgr::SetFileSize(int64_t newSize, bool convert) {
    if (fileSize >= 0 && fileSize != newSize)
        DownError("SetFileSize oldSize=%lld, newSize:%lld", static_cast<long long>(fileSize),
                  static_cast<long long>(newSize));
    else if (fileSize < 0)
        DownDebug("SetFileSize oldSize=%lld, newSize:%lld", static_cast<long long>(fileSize),
                  static_cast<long long>(newSize));
    fileSize = newSize;
    if (!convert)
        return;
    for (auto it = unfinished_.begin(); it != unfinished_.end();) {
        FileBlock* b = it->block;
        if (b->start == 0 && b->length == -1) {
            b->length = fileSize;
            DownDebug("fullFileBlk became to: [%lld~%lld]", static_cast<long long>(b->start),
                      static_cast<long long>(b->length));
            if (b->done >= b->length) {
                AbortOwners(*it);
                it = unfinished_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace launchet
