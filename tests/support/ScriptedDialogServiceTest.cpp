/*
 * Tests the scripted dialog double itself. The tests queue replies, call the dialog methods as a
 * command would, and compare both the answers and the recorded dialogs. Cases where the double
 * must fail a test run inside EXPECT_NONFATAL_FAILURE, which catches the failure and checks its
 * text.
 */
#include "ScriptedDialogService.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

TEST(ScriptedDialogService, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedDialogService dialogs;
    dialogs.expectInput("Add Student", "Ann").expectInputCancel().expectMessage(Reply::Yes);
    // Calls go through the base class because default arguments follow the static type: the
    // overrides declare none for message(), and the call below leaves out the default button.
    DialogService& service = dialogs;

    EXPECT_EQ(service.input("Name?", "Add Student", "x"), "Ann");
    // The scripted Cancel reaches input() as an empty string.
    EXPECT_EQ(service.input("Again?", "T", QString()), QString());
    EXPECT_EQ(service.message("Sure?", Buttons::YesNo, Icon::Critical, "Q"), Reply::Yes);

    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown(0).defaultText, "x");
    EXPECT_EQ(dialogs.shown(2).buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.shown(2).icon, Icon::Critical);
    EXPECT_EQ(dialogs.shown(2).title, "Q");
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Name?", "Again?", "Sure?"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogService, FailsOnUnexpectedWrongKindWrongTitleAndLeftOver)
{
    // The macro expects exactly one failure, so each double lives inside the braces and its
    // destructor runs while failures are being caught.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService dialogs;
            static_cast<DialogService&>(dialogs).message("Hi");
        },
        "unexpected message box");
    // This also shows that a wrong kind uses up its entry; if it stayed queued, the destructor
    // would add a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService dialogs;
            dialogs.expectInput("x");
            static_cast<DialogService&>(dialogs).message("Hi");
        },
        "expected input box, but got message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService dialogs;
            dialogs.expectInput("Right", "x");
            static_cast<DialogService&>(dialogs).input("p", "Wrong", QString());
        },
        "titled \"Right\"");
    // No dialog is shown here, so the failure comes from the destructor alone.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService dialogs;
            dialogs.expectMessage();
        },
        "was never shown");
}

TEST(ScriptedDialogService, FontDialogReturnsCurrentWhenCancelled)
{
    ScriptedDialogService dialogs;
    const PrintFont current{"Arial", 10.0f};
    const PrintFont picked{"Times New Roman", 12.0f};
    // The first entry has no font and stands for Cancel; the second picks one.
    dialogs.expectChooseFont().expectChooseFont(picked);
    const FontChoice currentChoice{current.name, current.size};
    EXPECT_EQ(dialogs.chooseFont(currentChoice), currentChoice);
    EXPECT_EQ(dialogs.chooseFont(currentChoice), (FontChoice{picked.name, picked.size}));
    // The record holds the font passed in, not the one picked.
    EXPECT_EQ(dialogs.shown(1).font, current);
}

// A question with its own buttons is answered by the scripted button, or,
// closed without one, by its escape button; what it showed is recorded.
TEST(ScriptedDialogService, AnswersAQuestionWithItsOwnButtons)
{
    ScriptedDialogService dialogs;
    dialogs.expectAsk(1).expectAsk(std::nullopt);
    DialogService& service = dialogs;
    const QStringList buttons{"Recover", "Discard", "Later"};

    EXPECT_EQ(service.ask("Recover?", "Recover Unsaved Changes", buttons, 0, 2), 1);
    // No button is scripted, so the answer is the escape index 2, the "Later" button.
    EXPECT_EQ(service.ask("Recover?", "Recover Unsaved Changes", buttons, 0, 2), 2);

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown(0).kind, ScriptedDialogService::Kind::Ask);
    EXPECT_EQ(dialogs.shown(0).buttonTexts, buttons);
    EXPECT_EQ(dialogs.shown(0).defaultIndex, 0);
    EXPECT_EQ(dialogs.shown(0).escapeIndex, 2);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Recover?", "Recover?"}));
}
