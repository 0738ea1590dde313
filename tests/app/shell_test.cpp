/*
 * Tests the program's outer shell: reading the command line, starting up, the main menu and the
 * utilities form. Start-up is checked for its guard against a second copy, for the default tables
 * it keeps or renews, and for the printer it selects. The menu tests drive real forms over the
 * workstation's database and look for the result in the context, the tables or the settings file
 * read back from disk.
 */
#include "app/command_line.h"
#include "app/menus.h"
#include "app/start_up.h"
#include "common/forms/hooks.h"
#include "platform/forms/form.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/tables/test_database.h"
#include "tables/contracts.h"
#include "tables/parameters.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(CommandLine, IsOneSwitch)
{
    // The parameters are joined by a space and read as one switch, in capitals or small letters.
    // Thus -P'/srv/My and Data\ws' give /srv/My Data/ws/, with the quotes gone, the backslash
    // turned and a slash added. A second switch is not split off: -p/ws with -ISAT, gives a folder
    // named /ws -ISAT,/ and no days.
    const std::tuple<QStringList, QString, QString> cases[] = {
        {{}, "", ""},
        {{"-P'/srv/My", "Data\\ws'"}, "/srv/My Data/ws/", ""},
        {{"-p/ws", "-ISAT,"}, "/ws -ISAT,/", ""},
        {{"-P", "/srv/ws"}, "/srv/ws/", ""},
        {{"-iFRI,SAT,"}, "", "FRI,SAT,"},
        {{"-IUKSTD"}, "", "SAT,SUN,                "},
    };
    for (const auto& [parameters, folder, days] : cases) {
        EXPECT_EQ(readCommandLine(parameters).workstationFolder, folder);
        EXPECT_EQ(readCommandLine(parameters).fixDays, days);
    }
}

TEST(StartUp, RefusesASecondCopyWhileTheFirstRuns)
{
    Workstation first;
    Workstation second;
    // Sharing the places makes the second workstation another copy of the program in the same
    // folders.
    second.context.places = first.context.places;
    ASSERT_TRUE(startUp(first.context));

    EXPECT_TRUE(QFile::exists(first.context.places.defaultsFolder() + "BVTCOND.001"));

    bool started = true;
    Driver user([&] { started = startUp(second.context); });
    user.expectMessage("It is Probably Already Loaded");
    EXPECT_FALSE(started);

    // Letting go of the held files is what the end of the first copy amounts to; the same start
    // then succeeds.
    first.context.heldFiles.clear();
    EXPECT_TRUE(startUp(second.context));
}

TEST(StartUp, KeepsTheDefaultsForNewDatabasesUntilTheirFilesOrTheMarkerAreGone)
{
    Workstation pc;
    const QString defaults = pc.context.places.defaultsFolder();
    // Stands for closing the program and starting it again; the held files go first, as they would
    // when it ends. A failed ASSERT inside leaves this lambda alone, not the whole test.
    const auto restart = [&] {
        pc.context.heldFiles.clear();
        ASSERT_TRUE(startUp(pc.context));
    };
    const auto firstAltDesc = [&](const auto& table) {
        // Opens the defaults afresh for each look and closes them at the end of the statement, so
        // the value comes from disk and no table stays open across a restart.
        return TableFolder(defaults, {.access = Access::readOnly})[table].first()->altDesc.str();
    };
    const auto edit = [&](const auto& table) {
        TableFolder folder(defaults);
        change(folder, folder[table].first().value(), [](auto& row) { row.altDesc = "OUR OWN"; });
    };

    restart();
    // The marker holds eight digits followed directly by a text in the form of a time.
    EXPECT_THAT(os::readFile(defaults + "BVTCOND.001").toStdString(), testing::MatchesRegex("[0-9]{8}..:..:.."));
    edit(BVTCOND);
    edit(BVTAPPX);
    restart();
    EXPECT_EQ(firstAltDesc(BVTCOND), "OUR OWN");
    EXPECT_EQ(firstAltDesc(BVTAPPX), "OUR OWN");

    // The marker and one file of BVTAPPX go before the same restart, so what follows shows their
    // joint effect: both tables come back without the edits.
    ASSERT_TRUE(QFile::remove(defaults + "BVTCOND.001"));
    ASSERT_TRUE(QFile::remove(defaults + "BVTAPPX.FPT"));
    restart();
    EXPECT_NE(firstAltDesc(BVTCOND), "OUR OWN");
    EXPECT_NE(firstAltDesc(BVTAPPX), "OUR OWN");
    EXPECT_TRUE(QFile::exists(defaults + "BVTCOND.001"));
}

TEST(StartUp, SelectsTheRememberedPrinter)
{
    for (const auto& [remembered, current] : {std::pair{"Site Inkjet", "Site Inkjet"}, {"Gone Away", "Office Laser"}}) {
        Workstation pc;
        Settings settings = pc.context.settings;
        settings.printerName = remembered;
        // Written to the file while the context keeps its old settings, so the choice must come
        // from what start-up reads.
        updateIniFile(pc.context.places, settings);
        bool started = false;
        Driver user([&] { started = startUp(pc.context); });
        // A printer that still exists is selected without a word. "Gone Away" is reported, and
        // "Office Laser" becomes the current one.
        if (current != QString(remembered)) {
            EXPECT_EQ(user.expectMessage("Borvantis is unable to print"), "Problem");
        }
        user.expectFinished();
        EXPECT_TRUE(started);
        EXPECT_EQ(pc.printers.current(), current);
    }
}

TEST(StartUp, AnUnexpectedErrorIsReportedAndEndsTheProgram)
{
    Workstation pc;
    ASSERT_TRUE(startUp(pc.context));
    Driver user([&] { menuMain(pc.context); });
    // Throws inside the guard of the topmost open form, here the main menu. The message then gives
    // the exception's text, its type and that form's name.
    user.perform([&] { pc.context.openForms.back()->guard([] { throw std::out_of_range("No such page"); }); });
    user.expectMessage("Nature: No such page\nDetails:std::out_of_range\nProcedure:MenuMain");
    user.expectFinished();
}

TEST(MainMenu, ReloadsTheDaysOffAndAsksBeforeQuitting)
{
    Workstation pc;
    QWidget mainWindow;
    pc.context.mainWindow = &mainWindow;
    Driver user([&] { menuMain(pc.context); });
    EXPECT_EQ(mainWindow.windowTitle(), "Borvantis Project:DEMO       Name:DEMO CONSTRUCTION LTD");
    EXPECT_TRUE(user.sees("Version 1.42       R"));
    EXPECT_EQ(user.focused(), "Contracts & Purchase Orders");
    user.click("Contracts & Purchase Orders");
    user.expectForm("Select Contract/Order Type");
    // Changed behind the menu's back while the chooser is open. The context takes up the new days
    // when the chooser closes, which shows that the menu reads them again on return.
    setDescByRef(pc.db(), parameter::daysAndFolders, "FRI,");
    user.press(Qt::Key_Escape);
    EXPECT_EQ(pc.context.project.inhibitDays, "FRI,");
    EXPECT_FALSE(user.sees("Tables")); // the status line is clear once the menu is ready

    // Escape asks the same question as the button, and "No" leaves the menu running.
    user.press(Qt::Key_Escape);
    user.expectMessage("Quit System", "No");
    user.click("Quit System");
    user.expectMessage("Quit System", "Yes");
    user.expectFinished();
}

TEST(MainMenu, TheStatusLineGivesTheShortcutMenusCalendarToLookAt)
{
    Workstation pc;
    // Joins the calendar to the shortcut menus; it is done before the menu opens.
    connectFields(pc.context);
    Driver user([&] { menuMain(pc.context); });
    user.shortcut("Status", "Calendar");
    user.expectForm("Calendar");
    // The status line is no field that could take a date, so "Ok" just closes the calendar and the
    // focus is back where it was.
    user.click("Ok");
    user.expectForm("Main Menu");
    EXPECT_EQ(user.focused(), "Contracts & Purchase Orders");
    user.click("Quit System");
    user.expectMessage("Quit System", "Yes");
    user.expectFinished();
}

TEST(Utilities, TheAdvancedPageIsForAdministratorsOfAWritableDatabase)
{
    // The pairs are superuser and view-only. The first alone may see the advanced page; each of
    // the others fails one of the two conditions.
    for (const auto& [superUser, viewOnly] : {std::pair{true, false}, {false, false}, {true, true}}) {
        Workstation pc({.nameRef = "ANN", .superUser = superUser});
        pc.context.viewOnly = viewOnly;
        Driver user([&] { othUtils(pc.context); });
        EXPECT_EQ(user.isEnabled("Pack and Reindex"), !viewOnly);
        user.press(QKeyCombination(Qt::AltModifier, Qt::Key_A));
        EXPECT_EQ(user.has("Users"), superUser && !viewOnly);

        // Back from a form run on another page, only an administrator is still on that page.
        user.press(QKeyCombination(Qt::AltModifier, Qt::Key_I));
        user.click("Back-Up Data");
        user.expectForm("BackUp");
        user.press(Qt::Key_Escape);
        user.expectForm("OthUtils");
        EXPECT_EQ(user.has("Back-Up Data"), superUser && !viewOnly);
        EXPECT_EQ(user.has("Select Default Printer"), !superUser || viewOnly);
    }
}

TEST(Utilities, DefaultsAreCalledSavedOnlyWhenTheyWere)
{
    Workstation pc;
    QFile obstacle(pc.context.places.whereAmI + "DEFAULTS");
    // A plain file now bears the name that the folder of defaults needs, so saving has to fail.
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    Driver user([&] { othUtils(pc.context); });
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_I));
    const auto save = [&](const QString& expected) {
        user.click("Save Settings as Defaults for New Projects");
        user.expectMessage("Save current Database settings", "Yes");
        user.expectMessage(expected);
    };
    save("DEFAULTS");
    // Closes and removes the file, after which the same steps report success.
    obstacle.remove();
    save("Saved Database Settings");
}

TEST(Utilities, ChoicesReachTheSettingsFile)
{
    Workstation pc;
    pc.context.settings.acrobat = "Office PDF";
    pc.context.settings.printerName = "Site Inkjet";
    Driver user([&] { othUtils(pc.context); });
    user.click("Select PDF Printer");
    user.expectMessage("Do you want to Clear the PDF Printer", "Yes");
    user.click("Select Default Printer");
    user.expectMessage("'Windows DEFAULT' Printer", "Yes");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_I));
    user.tick("Start Text Entry in 'Insert Mode' (on this PC)");

    // Read back from disk while the form is still open: the choices are written as they are made,
    // not on leaving.
    const Settings stored = readIniFile(pc.context.places, {});
    EXPECT_EQ(stored.acrobat, "");
    EXPECT_EQ(stored.printerName, "DEFAULT");
    EXPECT_TRUE(stored.insertMode);
    EXPECT_TRUE(pc.context.insertMode);

    user.click("User Features");
    user.click("Select Default Printer");
    // "Yes" stored the word DEFAULT above; "No" leads on to the list of printers, and the one
    // selected there becomes current at once.
    user.expectMessage("'Windows DEFAULT' Printer", "No");
    GridSteps(user).select("Site Inkjet");
    user.click("Select");
    user.expectForm("OthUtils");
    EXPECT_EQ(readIniFile(pc.context.places, {}).printerName, "Site Inkjet");
    EXPECT_EQ(pc.printers.current(), "Site Inkjet");
}

} // namespace
} // namespace borvantis::test

namespace borvantis::test {
namespace {

// The chooser's services button leads to a different register from its materials button, and
// Escape again returns to the chooser.
TEST(MainMenu, TheOrderTypeChooserOpensTheContractRegister)
{
    Workstation pc;
    Driver user([&] { menuMain(pc.context); });
    user.click("Contracts & Purchase Orders");
    user.click("Sub-Contract / Services Order");
    user.expectForm("Contracts & Purchase Orders");
    user.press(Qt::Key_Escape);
    user.expectForm("Select Contract/Order Type");
    user.abandon();
}

} // namespace
} // namespace borvantis::test
