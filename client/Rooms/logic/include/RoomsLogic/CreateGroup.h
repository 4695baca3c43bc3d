// The create-group window's decisions: the name it refuses, the selector request for the members
// and the people a choice names. Any thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/RoomRecords.h"
#include "Records/SelectorRecords.h"

constexpr char kGroupNameHint[] = "输入20个字以内的群名称...";
constexpr char kGroupNameMissing[] = "请输入群名称";
// A room holds at most 500 members with its creator.
constexpr int kCreateGroupMaxChosen = 499;
constexpr int kCreateRoomType = RoomType::SelfBuilt;

// Empty, or still the hint.
bool GroupNameMissing(const std::string& text);
// The selector request: at least 2, at most 499 chosen, the own account left out.
std::shared_ptr<stSelectUserParam> CreateGroupSelectorRequest(const std::string& ownBareJid);
// The people of a choice in its order; departments, rooms and phone numbers are not sent.
std::vector<std::string> ChosenPeople(const stSelection& selection);
