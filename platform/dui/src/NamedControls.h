// The controls a paint manager knows under one name.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace DuiLib {

class CControlUI;

// The controls registered under one name, in the order registered (a look-up by name finds the
// first). One control is kept in place. More are kept in a list where each control remembers its
// slot, so that it leaves in constant time: the slot is emptied, and the list closed up once half
// of it is empty. A control listed under two names at once (in two managers) finds its slot in the
// other list by a search.
class NamedControls {
public:
    // False when the control is listed already.
    bool Add(CControlUI* control);
    // False when the control is not listed.
    bool Remove(const CControlUI* control);
    bool Empty() const { return !m_one && !m_many; }
    CControlUI* First() const;
    const std::vector<CControlUI*>& All() const;

private:
    struct Many {
        std::vector<CControlUI*> order;  // null: a control that left
        size_t head = 0;                 // no control is listed before this slot
        size_t holes = 0;
    };
    // The control stands in the slot it remembers.
    bool AtItsSlot(const CControlUI* control) const;
    // The slot of control in the list, size_t(-1) when it is not listed.
    size_t SlotOf(const CControlUI* control) const;
    void Spread() const;  // the one control moved into the list
    void Compact() const;

    mutable CControlUI* m_one = nullptr;  // the control while it is the only one
    mutable std::unique_ptr<Many> m_many;
};

}  // namespace DuiLib
