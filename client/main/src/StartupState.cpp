/*
 * Supplies the built-in servers and addresses that stay in force where ParseCmd gets no option
 * replacing them.
 */
#include "main/StartupState.h"

stStartupState DefaultStartupState() {
    stStartupState s;
    s.loadServers = {{"lb1.veltis.cn", kLoadServerPort}, {"lb2.veltis.cn", kLoadServerPort}};
    s.webBase = "https://www.veltis.cn/";
    s.eduHome = "https://www.veltis.cn/Tavlo/static/pc/index.html#/home";
    return s;
}
