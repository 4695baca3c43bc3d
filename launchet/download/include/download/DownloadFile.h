// A queued download: its local file, written at any offset by several connections, and the byte
// blocks still to come. Used on the downloader's thread only. Positions are 64-bit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <string>

namespace launchet {

class CHttpConnection;

struct FileBlock {
    int64_t start = 0;
    int64_t length = -1;  // -1: the whole file while its size is open
    int64_t done = 0;     // how far from start the furthest write reaches
};

// What the block bookkeeping needs of a connection record.
struct ConnRef {
    int connID = 0;
    CHttpConnection* conn = nullptr;
    FileBlock* task = nullptr;
};

class FileMgr {
public:
    static constexpr int64_t kPieceSize = 20480;
    static constexpr int64_t kProbeSize = 100;
    static constexpr size_t kWriteBuffer = 512 * 1024;

    FileMgr(bool useHttpRange) : bUseHttpRange(useHttpRange) {}
    virtual ~FileMgr();
    FileMgr(const FileMgr&) = delete;
    FileMgr& operator=(const FileMgr&) = delete;

    int fileID = -1;
    std::string svrFileName;
    std::string locFileName;
    std::string postData;
    const bool bUseHttpRange;
    int64_t fileSize = -1;

    bool OpenLocalFile();
    void CloseLocalFile(bool remove);
    // Writes are buffered: false when what is buffered cannot be written.
    bool FlushLocalFile();
    FileBlock* GetFirstUnfinishedBlock();
    FileBlock* GetNextTask();
    void AssignConn(FileBlock* block, ConnRef* record);
    void ReleaseConn(ConnRef* record);
    // 0 written, 1 the record no longer owns its block (abort it), 2 the write failed.
    int WriteFileData(ConnRef* record, const char* data, int64_t pos, int64_t len);
    void FinishCoveredBlocks(int64_t pos, int64_t len);
    bool IsFinished() const;
    int64_t GetRemainSize() const;
    int64_t GetTransforedSize() const;
    void SetFileSize(int64_t newSize, bool convert);
    size_t UnfinishedCount() const { return unfinished_.size(); }

private:
    struct UnfiniBlk {
        FileBlock* block;
        std::list<ConnRef*> owners;
    };
    UnfiniBlk* EntryOf(FileBlock* block);
    void AbortOwners(UnfiniBlk& entry);

    std::list<FileBlock> blocks_;  // stable addresses
    std::list<UnfiniBlk> unfinished_;
    FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // the stream's buffer
    int64_t streamPos_ = 0;           // where the stream writes next
};

}  // namespace launchet
