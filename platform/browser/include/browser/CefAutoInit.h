// Start-up of the embedded browser. Qt WebEngine must be prepared before the application object
// exists, so a program makes one CCefAutoInit at the top of main, before its QApplication, and
// keeps it until main returns:
//
//     int main(int argc, char** argv) {
//         CCefSettings settings;              // user agent, folders, languages
//         CV8ExtensionHandler extension;      // page functions, if any
//         CCefAutoInit cef(settings, {&extension});
//         QApplication app(argc, argv);
//         if (!cef.IsInitSucc()) ...          // no browser in this process
//         ...
//     }
//
// The settings reach the browser profile when the first browser control is made. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "vtbrowser_export.h"

class CV8BaseHandler;

struct CCefSettings {
    std::string userAgent;       // empty: the engine's own
    std::string dataPath;        // cookies and local storage; empty: the engine's default folder
    std::string cachePath;       // HTTP cache; empty: the engine's default folder
    std::string locale;          // for example "zh-CN"; also the accept-language when that is empty
    std::string acceptLanguage;  // for example "zh-CN,zh;q=0.9,en;q=0.8"
};

class VTBROWSER_API CCefAutoInit {
public:
    // Runs the registration operation of every handler (they stay the caller's and must outlive
    // every browser control).
    explicit CCefAutoInit(const CCefSettings& settings = {},
                          const std::vector<CV8BaseHandler*>& extensionHandlers = {});
    ~CCefAutoInit();
    CCefAutoInit(const CCefAutoInit&) = delete;
    CCefAutoInit& operator=(const CCefAutoInit&) = delete;

    // False when it was made after the application object (the engine cannot start then) or when
    // another one exists; browser controls are then refused.
    bool IsInitSucc() const;

    // The instance that set the engine up, or null.
    static CCefAutoInit* Instance();
    const CCefSettings& GetSettings() const;

private:
    CCefSettings m_settings;
    bool m_succ = false;
};
