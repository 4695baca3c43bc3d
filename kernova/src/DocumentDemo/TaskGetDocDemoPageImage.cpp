#include "DocumentDemo/TaskGetDocDemoPageImage.h"

#include <ctime>
#include <filesystem>

#include "Data/DataManager.h"
#include "Data/TableCacheFile.h"
#include "FileTransferManager.h"
#include "KernovaLog.h"
#include "Plenova/ConvertFileTransferProcess.h"
#include "Tasks/TaskResults.h"
#include "UniversalPlatform.h"
#include "WebHelpers.h"
#include "bridgeon/Bridgeon.h"

namespace {
constexpr int kPageImage = 1;
}

TaskGetDocDemoPageImage::TaskGetDocDemoPageImage(const std::string& pageFile,
                                                 IDocDemoHandler::OnGetPageImageResult* result)
    : ZTask(std::string()), m_pageFile(pageFile), m_result(result) {}

void TaskGetDocDemoPageImage::run() {
    auto cached = DataManager::instance().makeTableCacheFile()->getCacheFile(kPageImage, m_pageFile);
    std::error_code error;
    if (cached && !cached->localPath.empty() && std::filesystem::is_regular_file(cached->localPath, error)) {
        answerWith(cached->localPath);
        return;
    }
    m_localPath = QString::fromStdString(UniversalPlatform::instance().userCacheDir()) + "/" +
                  hashHex(QByteArray::fromStdString(m_pageFile));
    FileTransferManager::instance().getFile(this, m_pageFile.c_str(), m_localPath.toUtf8().constData(), 1);
}

void TaskGetDocDemoPageImage::abort(int code) {
    ConvertFileTransferProcess::instance().removeProcess(m_pageFile, this);
    fail(code);
}

void TaskGetDocDemoPageImage::onProgress(const char*, int progress, bool) {
    if (m_result)
        m_result->onProgress(progress);
}

void TaskGetDocDemoPageImage::onFailure(const char* fileID, int errCode) {
    ConvertFileTransferProcess::instance().removeProcess(fileID, this);
    KLOG(0, "errCode = " << errCode);
    fail(1);
}

void TaskGetDocDemoPageImage::onFinished(const char* fileID, bool, const char*, int, int) {
    ConvertFileTransferProcess::instance().removeProcess(fileID, this);
    CacheFile file;
    file.remotePath = fileID;
    file.localPath = m_localPath.toStdString();
    file.updateTime = std::time(nullptr);
    file.fromType = kPageImage;
    DataManager::instance().makeTableCacheFile()->addCacheFile(file);
    answerWith(file.localPath);
}

void TaskGetDocDemoPageImage::answerWith(const std::string& path) {
    ZImage image;
    getPagelensInterface().getImageData(path.c_str(), image);
    auto* result = m_result;
    finish();
    if (result)
        result->onSuccess(image);
}

void TaskGetDocDemoPageImage::fail(int code) {
    auto* result = m_result;
    finish();
    if (result)
        result->onFailure(code, textOf(code));
}
