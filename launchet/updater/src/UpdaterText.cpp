#include "updater/UpdaterText.h"

#include <map>
#include <mutex>
#include <vector>

#include "base/Texts.h"
#include "base/TraceManager.h"
#include "core/CmdParamDeal.h"

namespace launchet {

namespace {

const char* const kTexts[23][2] = {
    {"main components", "基础组件"},
    {"Preparing %s environment", "准备%s环境"},
    {"There is an unknown error! \n\nYou can re-download and install and try again, if you still have "
     "problems, please contact us.",
     "遇到未知错误！\n\n您可以重新下载安装后再重试，如果仍有问题请联系我们。"},
    {"main components", "基础组件"},
    {"Updating %s, please wait...", "正在更新“%s”，请稍候..."},
    {"Warning", "警告"},
    {"Error", "错误"},
    {"Close this window will cause the program not work correctly. \n\nYou sure you want to close?",
     "关闭此窗口，将造成程序功能无法正常进行。\n\n您确认要关闭吗？"},
    {"Starting the program...", "正在启动程序..."},
    {"Invalid parameters!\n\nYou can re-download and install and try again, if you still have problems, "
     "please contact us.",
     "无效的参数！\n\n您可以重新下载安装后再重试。如果仍有问题请联系我们。"},
    {"Your software version has stopped using, please download and install the latest version.",
     "您的软件版本已停止使用，请下载并安装最新版本。"},
    {"Invalid information!\n\nYou can re-download and install and try again, if you still have problems, "
     "please contact us.",
     "无效的信息！\n\n您可以重新下载并安装后再重试，如果仍有问题请联系我们。"},
    {"Download failed, please check your network is working!", "文件下载失败，请检查您的网络是否正常！"},
    {"Upgrade server exception, you can retry again. \n\nIf the problem persists, please contact us.",
     "升级服务器异常，您可再次重试。\n\n如果仍有问题请联系我们。"},
    {"The local operation is abnormal!\n\nYou can re-download and install and try again, if you still have "
     "problems, please contact us.",
     "本地处理异常！\n\n您可以重新下载安装后再重试，如果仍有问题请联系我们。"},
    {"Failed to start the latest upgrade program!\n\nYou can re-download and install and try again, if you "
     "still have problems, please contact us.",
     "启动最新升级程序失败！\n\n您可以重新下载安装后再重试，如果仍有问题请联系我们。"},
    {"Local upgrade fails!",
     "非常抱歉，本地更新失败！\n\n您如果重试后仍然遇到此问题，建议您重启电脑后再试一次，如果问题仍没有解决请"
     "联系我们。"},
    {"Failed to start the program!", "启动程序失败！"},
    {"Failed to update the local file!",
     "非常抱歉，更新本地文件失败！\n\n您如果重试后仍然遇到此问题，建议您重启电脑后再试一次，如果问题仍没有解"
     "决请联系我们。"},
    {"Querying %s Information...", "正在查询%s信息..."},
    {"OK", "确定"},
    {"Your %s free space is less than 100M, to ensure that the application would proceed smoothly, it is "
     "recommended to free up more space.",
     "您的%s剩余空间不足100M，为确保程序能顺利进行，建议释放更多空间。"},
    {"The %s does not exist or has been ended!", "%s不存在或已经结束!"},
};

std::mutex g_lock;
int g_language = LANG_EN_US;
std::string g_roleLanguage = "en_US";
std::map<std::string, std::string> g_roles;

}  // namespace

void SelectLanguage(const std::string& name) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (name == "en_US")
        g_language = LANG_EN_US;
    else if (name == "zh_CN")
        g_language = LANG_ZH_CN;
    else
        DownError("Err language type: %s!", name.c_str());
}

int SelectedLanguage() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_language;
}

std::string GetText(int row) {
    if (row < 0 || row >= 23)
        row = 2;
    return kTexts[row][SelectedLanguage()];
}

std::string FormatText(int row, const std::string& argument) {
    std::string text = GetText(row);
    size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

void LoadRoleTexts(const std::string& roleTexts, const std::string& language) {
    std::vector<std::string> entries;
    SplitToList(roleTexts, '|', false, entries);
    std::lock_guard<std::mutex> guard(g_lock);
    g_roles.clear();
    g_roleLanguage = language;
    for (const std::string& e : entries) {
        size_t eq = e.find('=');
        if (eq != std::string::npos)
            g_roles[e.substr(0, eq)] = e.substr(eq + 1);
    }
}

std::string GetRoleText(const std::string& key) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_roles.find(key);
    if (it == g_roles.end())
        return {};
    std::vector<std::string> pairs;
    SplitToList(it->second, ';', false, pairs);
    std::string fallback;
    for (const std::string& p : pairs) {
        size_t colon = p.find(':');
        if (colon == std::string::npos)
            continue;
        std::string lang = p.substr(0, colon);
        if (lang == g_roleLanguage)
            return p.substr(colon + 1);
        if (lang == "@" && fallback.empty())
            fallback = p.substr(colon + 1);
    }
    return fallback;
}

}  // namespace launchet
