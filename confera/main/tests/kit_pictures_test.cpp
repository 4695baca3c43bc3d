// The window kit's ":/Res/" pictures come with the plug-in: a child loads the built library and
// reads each one from its resources.
#include <dlfcn.h>

#include <cstdio>

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include "testing/ChildProcess.h"

namespace {

const char* const kKitPicturePaths[] = {
    ":/Res/shadow_rect.png",    ":/Res/shadow_round.png",    ":/Res/ArrowDlg/left.png",
    ":/Res/ArrowDlg/right.png", ":/Res/ArrowDlg/top.png",    ":/Res/ArrowDlg/bottom.png",
    ":/Res/msgicon.png",        ":/Res/DefaultIcon.png",     ":/Res/notice_close.png",
    ":/Res/scale.png",          ":/Res/services.png",        ":/Res/pop_bk.png",
    ":/Res/pop_p_left.png",     ":/Res/pop_p_top.png",       ":/Res/pop_p_right.png",
    ":/Res/pop_p_down.png",     ":/Res/pop_title_close.png", ":/Res/logo.png",
};

VT_CHILD_BODY(LoadsTheKitPictures) {
    // The test program itself carries none of them.
    for (const char* path : kKitPicturePaths)
        if (!QImage(QString::fromLatin1(path)).isNull())
            return 80;
    int missing = 0;
    if (!dlopen(CONFERA_PLUGIN, RTLD_NOW | RTLD_LOCAL))
        return 90;
    for (const char* path : kKitPicturePaths) {
        const QImage image(QString::fromLatin1(path));
        if (image.isNull() || image.width() < 8 || image.height() < 8) {
            fprintf(stderr, "missing: %s\n", path);
            ++missing;
        }
    }
    return missing;
}

TEST(KitPictures, EachLoadsFromThePlugin) { EXPECT_EQ(vt::test::RunChild("LoadsTheKitPictures"), 0); }

}  // namespace
