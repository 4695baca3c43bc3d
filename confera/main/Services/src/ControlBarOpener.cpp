/*
 * Makes the control bar through a stored function that setEntry replaces; create returns null
 * while it is empty.
 */
#include "confera_services/ControlBarOpener.h"

#include <utility>

namespace confera {

namespace {
ControlBarOpener::CreateFn g_createControlBarEntry;
}  // namespace

void ControlBarOpener::setEntry(CreateFn create) { g_createControlBarEntry = std::move(create); }

QWidget* ControlBarOpener::create(QWidget* parent) {
    return g_createControlBarEntry ? g_createControlBarEntry(parent) : nullptr;
}

}  // namespace confera
