#include "FileConvertManager.h"

#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Plenova/ConvertFileConvertCallback.h"
#include "Plenova/MediaValues.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IFileConvert.h"

FileConvertManager& FileConvertManager::instance() {
    static FileConvertManager manager;
    return manager;
}

void FileConvertManager::setListener(IFileConvertListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    kernova::runOnPlatformThread([listener] { ConvertFileConvertCallback::instance().setListener(listener); },
                                 false);
}

void FileConvertManager::convertFile(const char* szFilePath,
                                     const std::map<std::string, std::string>& params) {
    if (!szFilePath)
        return;
    ZMap<ZString, ZString> sdkParams;
    for (const auto& [name, value] : params)
        sdkParams.insert(kernova::media::toZString(name), kernova::media::toZString(value));
    getFileConvertInterface().convertFile(szFilePath, sdkParams);
}

void FileConvertManager::cancelConvert() { getFileConvertInterface().cancelConvert(); }
bool FileConvertManager::isConverting() { return getFileConvertInterface().isConverting(); }
