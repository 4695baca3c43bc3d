// The texts the login window shows: the login reasons (the connection errors the client core
// reports with 0x9001) and the window's own refusals.
#pragma once

#include <string>

inline constexpr char kTextConnectFailed[] = "对不起，连接失败，请检查网络！";
inline constexpr char kTextNoAccount[] = "请输入账号";
inline constexpr char kTextNoPassword[] = "请输入密码";
inline constexpr char kTextAlreadyLoggedIn[] = "该账号已经登录，不能重复登录";
inline constexpr char kTextUpgradeRequired[] = "发现新版本%s，请升级后再登录";
inline constexpr char kTextMainWindowFailed[] = "无法打开主窗口，请重新登录";

// The text for a connection error of 0x9001; "" for the ends that need no text (a logout).
std::string LoginReasonText(int connectionError);
// The refused-upgrade prompt for the version offered.
std::string UpgradeRequiredText(const std::string& version);
