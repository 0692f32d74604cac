// The program put together: its start-up leaves no place of the router without its screen.
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/loading/loading_screen.h"
#include "app/router.h"
#include "wiring/loading_units.h"
#include "wiring/wiring.h"

namespace {

class WiringTest : public AppTest {};

// The program's own start-up leaves no place without its screen: every place but the fixed
// ones (the interludes and "STORY-SPEC") is bound to the real screen or progression step.
TEST_F(WiringTest, StartUpBindsARealScreenToEveryPlace) {
    control::reset();
    installScreens();
    installPlaces();
    std::vector<std::string> unbound;
    for (const std::string& place : control::placeNames())
        if (!control::isBound(place) && place != "STORY-SPEC" && place.rfind("STORY-FLOW-", 0) != 0)
            unbound.push_back(place);
    EXPECT_EQ(unbound, std::vector<std::string>{});
    control::reset();
}

// Every unit of the loading table does its work once the screens are installed: those that
// the table leaves empty are the ones the screens plug in by name, and each of them is.
TEST_F(WiringTest, EveryLoadingUnitHasItsSetUpOnceTheScreensAreInstalled) {
    resetLoadingScreen();
    const std::vector<std::string> pluggedIn = {"puzzleExpress.setup", "layPuzzle.setup", "tutorial.setup",
                                                "hiddenObject.setup", "PEFoundScreen.setup"};
    std::vector<std::string> empty;
    for (const auto& u : loadingUnits())
        if (!u.action) empty.push_back(u.name);
    EXPECT_EQ(empty, pluggedIn);

    installScreens();
    const auto units = defaultLoadingUnits();
    EXPECT_EQ(units.size(), loadingUnits().size());
    for (const auto& u : units) EXPECT_TRUE(u.action) << u.name;
    for (const auto& u : loadingScreen.units) EXPECT_TRUE(u.action) << "the loading screen's own " << u.name;
    resetLoadingScreen();
}

}  // namespace
