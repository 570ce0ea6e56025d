// The keywords and commands that reach the cursor, the function-key bindings and the overlays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/input.h"
#include "shell/keyboard.h"
#include "shell/overlays.h"
#include "support/script_fixture.h"

namespace {

// Input state is reset before and after each test, and ClickedId goes back to -1, so a cursor, key
// binding or click set by one test reaches no other.
class InputCommands : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        InitInputState();
    }
    void TearDown() override {
        InitInputState();
        ClickedId = -1;
        ScriptTest::TearDown();
    }
};

TEST_F(InputCommands, CursorsAndKeyBindingsFromTheScript) {
    // SetKeyState binds a key number to a state by name. 115 gets Go. 116 names no state and stays
    // -1. The keys 300 and -1 lie outside the table, and the script still loads.
    ASSERT_EQ(Load("int cursor;\n"
                   "int clicked;\n"
                   "state Start;\n"
                   "SetCursor 2;\n"
                   "cursor = CheckActiveCursor;\n"
                   "SetKeyState 115 \"Go\";\n"    // F4
                   "SetKeyState 116 \"None\";\n"  // no such state: unbound
                   "SetKeyState 300 \"Go\";\n"    // outside the table
                   "SetKeyState -1 \"Go\";\n"
                   "exit;\n"
                   "state Go;\n"
                   "clicked = CheckActiveObj;\n"
                   "exit;\n"),
              1);
    EXPECT_EQ(CursorNumber, 2);
    EXPECT_EQ(CursorItem, CursorBase + 2);
    EXPECT_EQ(Var("cursor"), 2);
    EXPECT_EQ(KeyBindingTable[115], FindState("Go"));
    EXPECT_EQ(KeyBindingTable[116], -1);
    // Running the bound state by hand with ClickedId 11 shows CheckActiveObj reading the clicked
    // id. StopFlag is cleared first, as before every such run in these tests.
    ClickedId = 11;
    StopFlag = 0;
    ExecState(KeyBindingTable[115]);
    EXPECT_EQ(Var("clicked"), 11);
}

TEST_F(InputCommands, PanesTakeTheirOwnNumbersOnly) {
    ASSERT_EQ(Load("state Start;\n"
                   "AddPane 9 40 30 100 200;\n"
                   "AddPane 9 40;\n"
                   "LoadIcon \"missing.bmp\" 32 32 5 5;\n"  // no picture: no item
                   "AddPane 9 2147483647 -2147483648 2147483647 -2147483648;\n"
                   "exit;\n"),
              1);
    // The three panes fill slots 1 to 3, so slot 0 holds an item that is not this script's. The
    // icon with no picture adds nothing.
    ASSERT_EQ(OverlayItemCount, 4);
    const OverlayItem& first = OverlayItems[1];
    EXPECT_EQ(first.kind, OverlayPane);
    // AddPane takes id, width, height, left and top, so right is 100 + 40 and bottom is 200 + 30.
    // The pane with no position starts at 0, 0 and reads its missing height as 0.
    EXPECT_EQ(first.left, 100);
    EXPECT_EQ(first.top, 200);
    EXPECT_EQ(first.right, 140);
    EXPECT_EQ(first.bottom, 230);
    const OverlayItem& second = OverlayItems[2];
    EXPECT_EQ(second.left, 0);
    EXPECT_EQ(second.top, 0);
    EXPECT_EQ(second.right, 40);
    EXPECT_EQ(second.bottom, 0);
    EXPECT_EQ(OverlayItems[3].right, 2147483647);  // ends past the int range are held at it
    EXPECT_EQ(OverlayItems[3].bottom, -2147483647 - 1);
    EXPECT_EQ(CursorItem, 3);
}

}  // namespace
