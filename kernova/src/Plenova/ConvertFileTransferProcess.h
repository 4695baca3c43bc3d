// Routes the SDK's download events, on the SDK thread, to the process registered for the file id.
// The table is locked (recursively) while a process is called, so an entry removed by cancelFile
// is never called afterwards and a process may start or cancel downloads from inside its call.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "bridgeon/IFileTransferProcess.h"
#include "kernova/IFileTransferManager.h"

class ConvertFileTransferProcess : public IFileTransferProcess {
public:
    static ConvertFileTransferProcess& instance();

    // Replaces the id's process.
    void addProcess(const std::string& fileID, IFileTransferManager::ITransferProcess* process);
    void removeProcess(const std::string& fileID);
    // Only while the id still routes to that process.
    void removeProcess(const std::string& fileID, IFileTransferManager::ITransferProcess* process);

    void onProgress(const char* fileId, int value, bool flag) override;
    void onFinished(const char* fileId, bool flag, const char* text, int a, int b, int c) override;
    void onFailure(const char* fileId, int code) override;

private:
    ConvertFileTransferProcess() = default;
    template <class Fn>
    void toProcess(const char* fileId, Fn fn);

    std::recursive_mutex m_mutex;
    std::map<std::string, IFileTransferManager::ITransferProcess*> m_processes;
};
