// The engine's document conversion by the meeting service. Called on the engine's thread; its
// events are emitted there: progress, then success (one result text per page), or a local failure
// for a file that cannot be read, or a service failure when "FileSvrCover::convertFile" is
// scripted with a code. A cancelled conversion reports nothing more.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

typedef std::map<std::string, std::string> ParamDict;

struct DocConvertResponse {
    int result1 = 0;
    int result2 = 0;
    int result3 = 0;
    std::vector<std::string> texts;
};

}  // namespace Plenova

class PLENOVA_API QFileFailEvent {
public:
    enum ERR_TYPE { ERR_NOT_FOUND = 1, ERR_UNREADABLE = 2 };
};

class PLENOVA_API FileSvrCover : public QObject {
    Q_OBJECT
public:
    // The size of the converted pages (the result's second and third values) and of the pictures
    // their page files hold.
    static constexpr int kPageWidth = 800;
    static constexpr int kPageHeight = 600;

    struct COVER_INFO {
        int first = 0;   // pages done
        int second = 0;  // percent
    };

    virtual bool isConverting();
    // "pages" in params: how many pages the result has (1 unless given). The pages are named
    // "<conversion id>/<document>-<page>.dat", the id new for every conversion.
    virtual void convertFile(const QString& file, const Plenova::ParamDict& params);
    virtual void cancelConvert();

signals:
    void s_coverStateChange(FileSvrCover::COVER_INFO info);
    void s_localfailed(QFileFailEvent::ERR_TYPE error);
    void s_coverfailed(int code);
    void s_coverSuccess(Plenova::DocConvertResponse response);

private:
    bool m_converting = false;
    int m_run = 0;  // a cancelled run's pending events see a newer number
};

Q_DECLARE_METATYPE(Plenova::ParamDict)
Q_DECLARE_METATYPE(Plenova::DocConvertResponse)
Q_DECLARE_METATYPE(FileSvrCover::COVER_INFO)
Q_DECLARE_METATYPE(QFileFailEvent::ERR_TYPE)
