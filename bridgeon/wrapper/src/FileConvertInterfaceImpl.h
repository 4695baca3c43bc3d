// IFileConvert over the engine's FileSvrCover; its events reach the registered IFileConvertCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IFileConvert.h"
#include "bridgeon/IFileConvertCallback.h"

class FileConvertInterfaceImpl : public bridgeon::InterfaceObject<IFileConvertCallback>, public IFileConvert {
public:
    FileConvertInterfaceImpl();

    void setCallback(IFileConvertCallback* callback) override;
    void convertFile(const char* file, ZMap<ZString, ZString>& parameters) override;
    void cancelConvert() override;
    bool isConverting() override;
};
