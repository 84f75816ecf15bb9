/*
 * Walks the table of screen names and checks that each one finds a filled field of the
 * UIController, with no name or screen object turning up twice. Names the table does not know must
 * find null.
 */
#include "screens/screen_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/game_fixture.h"

namespace {

class ScreenTableTest : public GameTest {};

}  // namespace

TEST_F(ScreenTableTest, EveryNamedScreenIsBuiltOnceIntoItsOwnFieldAndFoundByItsName) {
    UIController& ui = *UIController::instance;
    std::set<std::string_view> names;
    std::set<const platform::GameObject*> screens;
    for (std::string_view name : ScreenTable::Names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        UIController::Screen* field = ScreenTable::Find(ui, name);
        ASSERT_NE(field, nullptr);
        // Find returns a pointer to the field, so both the pointer and what it holds must be set
        // before get() is used.
        ASSERT_TRUE(*field) << "built and wired";
        EXPECT_TRUE(screens.insert(field->get()).second) << "a screen of its own";
    }
    EXPECT_EQ(names.size(), 16u);
    EXPECT_TRUE(ui.bargainUI) << "the unnamed offer panel is wired by its entry too";
    for (const char* unknown : {"", "garage", "Menu"})
        EXPECT_EQ(ScreenTable::Find(ui, unknown), nullptr) << unknown;
}
