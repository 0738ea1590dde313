// The driver looks at every form it meets; here it is shown forms that it must refuse.

#include "platform/forms/grid.h"
#include "platform/forms/grid_view.h"
#include "platform/forms/kit.h"
#include "support/forms/driver.h"
#include "support/forms/form_check.h"

#include <QGuiApplication>
#include <QScreen>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace borvantis::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// A field so many characters wide on a page, and a picture button.
struct Sample : Form {
    // The Remarks box gets its width before layOut runs, so the form is laid out around a box as
    // wide as the test asked for: 60 characters for a form that fits, 240 for one that does not.
    Sample(Desk& desk, int characters) : Form(desk, "CheckSample", "Sample")
    {
        remarks.setWidth(characters);
        layOut(Column{pages.of({{"Notes", Fields{remarks}}, {"Terms", Fields{terms}}}), Buttons{help}});
    }
    Text<250> text;
    bool ticked = false;
    Pages pages;
    TextField remarks{"Remarks", text};
    TickField terms{"Terms", ticked, plainStyle, 'T'};
    Button help{"Find", {}, {.key = 'F', .icon = "find", .pictureOnly = true}};
};

// Checks the form's window without running the form. Each line becomes a std::string so that
// HasSubstr can search it and a failed match prints as text.
std::vector<std::string> shortfalls(const Form& form)
{
    std::vector<std::string> lines;
    for (const QString& line : shortfallsOf(*form.window()))
        lines.push_back(line.toStdString());
    return lines;
}

TEST(FormCheck, AFormTooLargeForTheSmallestScreenOrWithAnUnnamedPictureIsNamed)
{
    Desk desk;
    Sample fits(desk, 60);
    EXPECT_THAT(shortfalls(fits), IsEmpty());

    Sample wide(desk, 240);
    // Emptying one caption accounts for two of the three findings, the missing name and the
    // missing tooltip; the width accounts for the first. ElementsAre fixes both number and order,
    // so any further complaint about this form would fail the test too.
    wide.help.setCaption("");
    EXPECT_THAT(shortfalls(wide), ElementsAre(HasSubstr("more than a 1366 x 768 screen holds"),
                                              HasSubstr("a QPushButton has no accessible name"),
                                              HasSubstr("picture button \"\" has no tooltip")));
}

TEST(FormCheck, AButtonWithoutAKeyOnAPageAtTheBackIsNamed)
{
    struct Paged : Form {
        explicit Paged(Desk& desk) : Form(desk, "CheckKeysSample", "Paged")
        {
            layOut(Column{pages.of({{"Front", Buttons{front}}, {"Back", Buttons{back}}}), Buttons{quit}});
        }
        Pages pages;
        Button front{"Front Door", {}, {.key = 'F'}};
        // No key is given, and the form is not run before it is checked. Front Door has its F, so
        // the single finding has to come from the page that is not in front.
        Button back{"Back Door", {}};
        QuitButton quit;
    };
    Desk desk;
    Paged form(desk);
    EXPECT_THAT(shortfalls(form), ElementsAre(HasSubstr("the button \"Back Door\" has no access key")));
}

TEST(FormCheck, AButtonThatSharesItsKeyWithATickBoxOrAPageIsNamed)
{
    struct Clashing : Form {
        explicit Clashing(Desk& desk) : Form(desk, "CheckClashSample", "Clashing")
        {
            // N goes to the page Notes and to the button Next, F to the tick box and to the button
            // Find; T stands alone. The F pair joins a box on the second page with a button below
            // the pages.
            layOut(Column{pages.of({{"Notes", Fields{remarks}, 'N'}, {"Terms", Fields{terms}, 'T'}}),
                          Buttons{next, find, quit}});
        }
        Text<250> text;
        bool ticked = false;
        Pages pages;
        TextField remarks{"Remarks", text};
        TickField terms{"Fixed Terms", ticked, plainStyle, 'F'};
        Button next{"Next", {}, {.key = 'N'}};
        Button find{"Find", {}, {.key = 'F'}};
        QuitButton quit;
    };
    Desk desk;
    Clashing form(desk);
    EXPECT_THAT(shortfalls(form), UnorderedElementsAre(HasSubstr("\"Fixed Terms\" and \"Find\" share the key Alt+F"),
                                                       HasSubstr("\"Next\" and \"Notes\" share the key Alt+N")));
}

TEST(FormCheck, AKeyChangedWithANewCaptionThatTheFormKeysAgainIsNoFault)
{
    struct Rows : Form {
        explicit Rows(Desk& desk) : Form(desk, "CheckRekeyedSample", "Rows") { layOut(Column{Buttons{show, quit}}); }
        Button show{"Show Row", {}, {.key = 'S'}};
        QuitButton quit;
    };
    Desk desk;
    Rows form(desk);
    Driver user([&] { form.run(); });
    // Caption and key change in one call, from Alt+S to Alt+H. Perform would add a failure here if
    // that counted as a key that moved; the next test makes such a change in two calls and expects
    // one.
    user.perform([&] { form.show.setCaption("Hide Row", 'H'); });
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(FormCheck, AKeyThatChangesBetweenTwoStepsFailsTheTest)
{
    struct Rows : Form {
        explicit Rows(Desk& desk) : Form(desk, "CheckMovingKeySample", "Rows") { layOut(Column{Buttons{show, quit}}); }
        // No key is given here, yet the failure expected below starts from Alt+S: the button has
        // been keyed by the time the step compares.
        Button show{"Show Row", {}};
        QuitButton quit;
    };
    Desk desk;
    Rows form(desk);
    Driver user([&] { form.run(); });
    // As the form once chose a key again for a caption that named another row.
    EXPECT_NONFATAL_FAILURE(user.perform([&] {
        // The macro passes only if the step raises exactly one non-fatal failure containing the
        // text. The caption arrives without a key and O is given separately, so the button goes
        // from S to O.
        form.show.setCaption("Show Other Row");
        form.show.giveAccessKey('O');
    }),
                            "the key of \"Show Other Row\" changed from Alt+S to Alt+O");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(FormCheck, AKeyThatDiffersFromTheFormsLastOpeningFailsTheTest)
{
    // As the form once chose the key from a caption that named the tenderer it was opened for.
    struct Opened : Form {
        Opened(Desk& desk, char key) : Form(desk, "CheckOpeningsSample", "Opened")
        {
            declare.giveAccessKey(key);
            layOut(Column{Buttons{declare, quit}});
        }
        Button declare{"Declare Winner", {}};
        QuitButton quit;
    };
    Desk desk;
    // Each call builds a new form and a new driver under the same form name and then lets both go,
    // so the key remembered from one opening has to outlive them.
    const auto open = [&](char key) {
        Opened form(desk, key);
        Driver user([&] { form.run(); });
        user.press(Qt::Key_Escape);
        user.expectFinished();
    };
    // The second opening with D shows that an unchanged key passes: it stands outside the macro,
    // so a failure there would fail the test. W is then held against D.
    open('D');
    open('D');
    EXPECT_NONFATAL_FAILURE(open('W'), "the key of \"Declare Winner\" is Alt+W where it was Alt+D");
}

// Comments beside the quantities of a line, as under a list of receipts: Edit sends the focus to the first quantity.
struct Line : Form {
    // figuresFirst picks the order of the row and the form's name as well, so the two layouts do
    // not count as two openings of one form.
    explicit Line(Desk& desk, bool figuresFirst) : Form(desk, figuresFirst ? "CheckTabSample" : "CheckTabFault", "Line")
    {
        for (Control* entry : std::initializer_list<Control*>{&comments, &qty, &returned})
            entry->enabledWhen([this] { return editing; });
        const Item figures = Fields{qty, returned};
        layOut(Column{figuresFirst ? Item(Row{figures, comments}) : Item(Row{comments, figures}),
                      Buttons{edit, save, quit}});
    }
    bool editing = false;
    QString noteText;
    int qtyValue = 0, returnedValue = 0;
    MemoField comments{"Comments", noteText};
    AmountField qty{"Qty", qtyValue, "9999"};
    AmountField returned{"Returned", returnedValue, "9999"};
    Button edit{"Edit",
                [this] {
                    // editing turns true before the focus moves, because qty is enabled only while
                    // it holds.
                    editing = true;
                    qty.focus();
                },
                {.key = 'E'}};
    Button save{"Save", {}, {.key = 'S'}};
    QuitButton quit;
};

TEST(FormCheck, ABoxThatTabReachesOnlyAfterTheButtonsFailsTheTest)
{
    Desk desk;
    Line fault(desk, false);
    Driver user([&] { fault.run(); });
    // With the comments first, Tab runs from Qty through Returned to the buttons and comes round
    // to Comments last. The click alone raises the failure; the test presses no Tab.
    EXPECT_NONFATAL_FAILURE(user.click("Edit"), "Tab from \"Qty\" reaches \"Edit\" before \"Comments\"");
    user.press(Qt::Key_Escape);
    user.expectFinished();

    Line sound(desk, true);
    Driver again([&] { sound.run(); });
    again.click("Edit");
    again.press(Qt::Key_Tab);
    again.press(Qt::Key_Tab);
    EXPECT_EQ(again.focused(), "Comments");
    again.press(Qt::Key_Escape);
    again.expectFinished();
}

// The tests run on a laptop's screen, with a monitor beside it.
TEST(Screens, ARegisterGrowsWithTheScreenAndAnyOtherFormKeepsItsSize)
{
    struct Register : Form {
        Register(Desk& desk, bool fills) : Form(desk, "ScreenSample", "Register")
        {
            grid.column("Code", &Line::code).width(10);
            grid.show(std::vector<Line>(200));
            if (fills)
                fillScreen();
            layOut(Column{grid, Buttons{closeButton}});
        }
        // This nested Line hides the form of the same name above, so &Line::code in the
        // constructor means the row's member.
        struct Line {
            QString code;
        };
        Grid<Line> grid{"Lines"};
        CloseButton closeButton;
    };
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens[0]->size(), QSize(1366, 768));

    struct Shown {
        QSize size;
        int rows = 0;
    };
    auto open = [](QScreen* screen, bool fills) {
        Desk desk;
        Register form(desk, fills);
        form.window()->setScreen(screen);
        Shown shown;
        Driver user([&] { form.run(); });
        // Size and row capacity are copied out while the form is up; the form and its driver are
        // gone once open returns.
        shown = {user.window()->size(), form.grid.view().capacity()};
        user.press(Qt::Key_Escape);
        user.expectFinished();
        return shown;
    };
    const Shown laptop = open(screens[0], true);
    const Shown monitor = open(screens[1], true);
    EXPECT_LE(laptop.size.width(), 1366);
    EXPECT_LE(laptop.size.height(), 768);
    EXPECT_GT(monitor.size.width(), laptop.size.width() + 400);
    EXPECT_GT(monitor.rows, laptop.rows + 8);
    EXPECT_EQ(open(screens[1], false).size, open(screens[0], false).size);
}

} // namespace
} // namespace borvantis::test
