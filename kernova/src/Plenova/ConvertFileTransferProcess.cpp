#include "ConvertFileTransferProcess.h"

ConvertFileTransferProcess& ConvertFileTransferProcess::instance() {
    static ConvertFileTransferProcess converter;
    return converter;
}

void ConvertFileTransferProcess::addProcess(const std::string& fileID,
                                            IFileTransferManager::ITransferProcess* process) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_processes[fileID] = process;
}

void ConvertFileTransferProcess::removeProcess(const std::string& fileID) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_processes.erase(fileID);
}

void ConvertFileTransferProcess::removeProcess(const std::string& fileID,
                                               IFileTransferManager::ITransferProcess* process) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_processes.find(fileID);
    if (it != m_processes.end() && it->second == process)
        m_processes.erase(it);
}

template <class Fn>
void ConvertFileTransferProcess::toProcess(const char* fileId, Fn fn) {
    if (!fileId)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_processes.find(fileId);
    if (it != m_processes.end() && it->second)
        fn(it->second);
}

void ConvertFileTransferProcess::onProgress(const char* fileId, int value, bool flag) {
    toProcess(fileId, [&](IFileTransferManager::ITransferProcess* p) { p->onProgress(fileId, value, flag); });
}

void ConvertFileTransferProcess::onFinished(const char* fileId, bool flag, const char* text, int a, int b,
                                            int) {
    toProcess(fileId,
              [&](IFileTransferManager::ITransferProcess* p) { p->onFinished(fileId, flag, text, a, b); });
}

void ConvertFileTransferProcess::onFailure(const char* fileId, int code) {
    toProcess(fileId, [&](IFileTransferManager::ITransferProcess* p) { p->onFailure(fileId, code); });
}
