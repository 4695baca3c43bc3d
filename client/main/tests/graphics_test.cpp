#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QByteArray>
#include <QtGlobal>

#include "main/Graphics.h"

namespace {

// Sets the variable for one case and puts back what was there.
class GraphicsEnvScope {
public:
    explicit GraphicsEnvScope(const std::optional<std::string>& value) {
        if (qEnvironmentVariableIsSet(kName))
            previous_ = qgetenv(kName).toStdString();
        if (value)
            qputenv(kName, QByteArray::fromStdString(*value));
        else
            qunsetenv(kName);
    }
    ~GraphicsEnvScope() {
        if (previous_)
            qputenv(kName, QByteArray::fromStdString(*previous_));
        else
            qunsetenv(kName);
    }
    static constexpr const char* kName = "QT_XCB_GL_INTEGRATION";

private:
    std::optional<std::string> previous_;
};

}  // namespace

// Unset: no GL; the user's own choice, GL or not, stays as it was.
TEST(WindowGraphics, NoGlUnlessTheUserChoseOne) {
    struct GraphicsCase {
        std::optional<std::string> before;
        std::string after;
    };
    const GraphicsCase cases[] = {
        {std::nullopt, "none"}, {"xcb_glx", "xcb_glx"}, {"xcb_egl", "xcb_egl"}, {"none", "none"}, {"", ""}};
    for (const GraphicsCase& c : cases) {
        GraphicsEnvScope scope(c.before);
        ChooseWindowGraphics();
        ChooseWindowGraphics();  // a second call changes nothing
        EXPECT_TRUE(qEnvironmentVariableIsSet(GraphicsEnvScope::kName)) << c.after;
        EXPECT_EQ(qgetenv(GraphicsEnvScope::kName).toStdString(), c.after) << c.before.value_or("(unset)");
    }
}

// What was chosen here leaves the environment afterwards; the user's own choice stays.
TEST(WindowGraphics, TheChoiceStaysWithThisProcess) {
    {
        GraphicsEnvScope scope(std::nullopt);
        ChooseWindowGraphics();
        KeepWindowGraphicsToThisProcess();
        EXPECT_FALSE(qEnvironmentVariableIsSet(GraphicsEnvScope::kName));
    }
    {
        GraphicsEnvScope scope(std::string("xcb_glx"));
        ChooseWindowGraphics();
        KeepWindowGraphicsToThisProcess();
        EXPECT_EQ(qgetenv(GraphicsEnvScope::kName).toStdString(), "xcb_glx");
    }
}
