// Children in a grid of equal columns, row by row. "columns" fixes the count; "itemsize" gives a
// cell size from which the count follows the width.
#pragma once

#include "dui/ContainerUI.h"

namespace DuiLib {

class VTDUI_API CTileLayoutUI : public CContainerUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

    int GetColumns() const { return m_nColumns; }
    void SetColumns(int columns);
    SIZE GetItemSize() const { return m_szItem; }
    void SetItemSize(SIZE size);

private:
    int m_nColumns = 1;
    SIZE m_szItem;
};

}  // namespace DuiLib
