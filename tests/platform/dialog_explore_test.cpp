/*
 * Saves a picture of two dialogs, each from a step queued before run, as run returns only once a
 * key closes the dialog.
 */
#include "tests/platform/dialog_fixture.h"
using namespace dialog_testing;
class Explore : public DialogTest {};
TEST_F(Explore, Shots) {
    step([&](platform::HeadlessBackend& b) { b.writeScreenPng("/tmp/h5a/open.png"); b.key(VK_ESCAPE); });
    EXPECT_EQ(run("OPEN"), IDCANCEL);
    step([&](platform::HeadlessBackend& b) { b.writeScreenPng("/tmp/h5a/init.png"); b.key(VK_RETURN); });
    EXPECT_EQ(run("InitMsgBox"), kContinueId);
}
