// What a synchronised row of a list the server sends (friends, room members) says of its entry.
#pragma once

namespace SyncFlag {
constexpr int Plain = 0;  // as it was; also every row read from the store
constexpr int Added = 1;
constexpr int Removed = 2;
constexpr int Modified = 3;
}  // namespace SyncFlag
