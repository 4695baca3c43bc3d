#include "MainWndLogic/MainTabs.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr stMainTab kTabs[] = {
    {"message", 0, 0, "headMessages", "最近会话", "nosessionTip", "暂无会话", true},
    {"group", 1, 2, "headOrg", "组织架构", "orgEmptyTip", "暂无组织，加入或创建组织后在这里查看成员", false},
    {"service", 4, 3, "headService", "服务号", "serviceEmptyTip", "暂无关注的服务号", false},
};

}  // namespace

const stMainTab* MainTabOf(const std::string& option) {
    for (const stMainTab& tab : kTabs)
        if (option == tab.option)
            return &tab;
    return nullptr;
}

const stMainTab* MainTabTable(size_t* count) {
    *count = std::size(kTabs);
    return kTabs;
}
