/*
 * Keeps one replaceable function and runs it to make the central page; while it is empty, create
 * returns null.
 */
#include "confera_services/CentralPageOpener.h"

#include <utility>

namespace confera {

namespace {
CentralPageOpener::CreateFn g_createCentralPageEntry;
}  // namespace

void CentralPageOpener::setEntry(CreateFn create) { g_createCentralPageEntry = std::move(create); }

QWidget* CentralPageOpener::create(QWidget* parent) {
    return g_createCentralPageEntry ? g_createCentralPageEntry(parent) : nullptr;
}

}  // namespace confera
