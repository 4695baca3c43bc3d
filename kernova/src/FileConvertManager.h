// The document-conversion manager behind getFileConvertManager: forwards to the SDK's conversion;
// the listener is kept by the conversion converter.
#pragma once

#include "kernova/IFileConvertManager.h"

class FileConvertManager : public IFileConvertManager {
public:
    static FileConvertManager& instance();

    void setListener(IFileConvertListener* listener) override;
    void convertFile(const char* szFilePath, const std::map<std::string, std::string>& params) override;
    void cancelConvert() override;
    bool isConverting() override;

private:
    FileConvertManager() = default;
};
