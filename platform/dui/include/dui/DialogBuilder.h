// Builds control trees from skin XML (a file below the resource path, or the XML text itself when
// it starts with "<"). The format is described in platform/dui/SKIN.md.
#pragma once

#include <memory>
#include <string>

#include "dui/ControlUI.h"

namespace DuiLib {

class VTDUI_API CDialogBuilder {
public:
    CDialogBuilder();
    ~CDialogBuilder();
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // Loads xml and builds it. With a parent (a container) the built controls are added to it;
    // without one the tree stays detached and belongs to the caller. The first control built is
    // returned, or null on failure (GetLastErrorMessage tells why).
    CControlUI* Create(const std::string& xml, const char* type = nullptr,
                       IDialogBuilderCallback* callback = nullptr, CPaintManagerUI* manager = nullptr,
                       CControlUI* parent = nullptr);
    // Builds another copy from the XML loaded last (item templates).
    CControlUI* Create(IDialogBuilderCallback* callback = nullptr, CPaintManagerUI* manager = nullptr,
                       CControlUI* parent = nullptr);
    // A copy of an item template: the skin is loaded by the first call (or when xml names another
    // one than the last), later calls build from what was loaded. Null on failure, as Create.
    CControlUI* CreateCopy(const std::string& xml, CPaintManagerUI* manager, CControlUI* parent = nullptr);
    std::string GetLastErrorMessage() const;

    // Makes a tag known to every builder (compared without case).
    typedef CControlUI* (*ControlFactory)();
    static void RegisterControl(const std::string& tag, ControlFactory factory);
    // The control of a built-in or registered tag, or null.
    static CControlUI* CreateBuiltinControl(const std::string& tag);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace DuiLib
