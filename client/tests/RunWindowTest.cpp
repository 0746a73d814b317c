/*
 * Checks that asking for a window with no display returns a one-line reason and never calls the
 * function that builds the game.
 */
#include "client/RunWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Unsets a variable for the test's length and puts it back after.
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : _name(name) {
        // The value is copied before the variable is removed, as the pointer from getenv may not
        // stay valid. If the variable was not set, _saved stays empty and the destructor leaves it
        // unset.
        if (const char* value = std::getenv(name))
            _saved = value;
        unsetenv(name);
    }
    ~UnsetVariable() {
        if (_saved)
            setenv(_name, _saved->c_str(), 1);
    }

private:
    const char* _name;
    std::optional<std::string> _saved;
};

TEST(RunWindow, WithoutADisplayItSaysSoAndBuildsNoGame) {
    UnsetVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    std::string reason;
    EXPECT_FALSE(Client::DisplayAvailable(reason));
    EXPECT_NE(reason.find("DISPLAY"), std::string::npos);
    bool built = false;
    const Client::RunResult result = Client::RunWindow({}, [&](const Client::ClientContext&) {
        built = true;
        return Client::GameSession{};
    });
    EXPECT_EQ(result.Status, Client::RunStatus::NoDisplay);
    EXPECT_FALSE(result.Message.empty());
    EXPECT_EQ(result.Message.find('\n'), std::string::npos); // one line for the app to print
    EXPECT_FALSE(built);
}

} // namespace
