// A temporary application folder for one test: the kit's files ("helpState.data", "Tmp/progData/")
// go there instead of beside the test program, so parallel cases never share them.
#pragma once

#include <QString>

#include "plugin_api/LaunchetModule.h"
#include "testing/TempEnv.h"

namespace kittest {

class TempAppFolder {
public:
    TempAppFolder();
    ~TempAppFolder();
    // The folder, ending in '/'.
    QString path() const;
    QString file(const QString& name) const { return path() + name; }

private:
    vt::test::TempEnv m_env;
    std::string m_program;
    LaunchetModule m_module{};
    const void* m_before;
};

// Answers the modal windows that open while it lives: a file dialog gets fileName, an overwrite
// question gets Yes, and a kit message box is closed after its texts are kept in messages.
class ModalAnswerer {
public:
    explicit ModalAnswerer(const QString& fileName);
    ~ModalAnswerer();
    QStringList messages;

private:
    QString m_fileName;
    class QTimer* m_timer;
};

}  // namespace kittest
