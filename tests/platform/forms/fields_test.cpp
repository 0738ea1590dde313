// What a field takes, what it stores and what it shows: a stored value must come back out of a form unharmed
// when the user did not touch it.

#include "platform/forms/kit.h"
#include "platform/forms/theme.h"
#include "platform/store/memo.h"
#include "support/forms/driver.h"
#include "support/values/printing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

// The fields are bound to these members, so a test sets them before the form opens and reads them
// to see what was stored. The ref has room for 10 characters, more than the 4 that its box lets a
// user type.
struct Record {
    Text<10> ref;
    Text<3> status;
    Text<3> trade;
    Date due;
    Date closes;
    Number<12, 2> value;
    Number<12, 2> share;
    QString notes;
    bool approved = false;
};

// A form with the kinds of field that the tests need, bound to one Record. Tab follows the order
// given to layOut, not the order of the members: after Status comes Due, though trade is declared
// between them. Tests that count their Tab presses depend on it.
class Sample : public Form {
public:
    Sample(Desk& desk, Record& record) : Form(desk, "FieldsSample", "Fields"), record(record)
    {
        layOut(Column{
            Fields{ref, status, due, value, share, approved, trade, closes},
            notes,
            Buttons{closeButton},
        });
    }

    // Must stay above the fields, whose initialisers take their references through it.
    Record& record;
    TextField ref{"Ref", record.ref, upperCase, 4};
    DropDown status{"Status", record.status, {{"CAN", "Cancelled"}, {"APP", "Approved"}}};
    TextField trade{"Trade", record.trade, upperCase | rightJustified | leadThenDigits};
    DateField due{"Due", record.due};
    DateField closes{"Closes", record.closes, noCalendarButton};
    AmountField value{"Value", record.value, "99,999.99"};
    AmountField share{"Share", record.share, "999"};
    TickField approved{"Approved", record.approved};
    MemoField notes{"Notes", record.notes};
    CloseButton closeButton;
};

// The form and its driver are optional so that a test can fill the record, or set up the form,
// before either starts. The order of the members matters at the end: the driver goes first, then
// the form, then the record and desk that the form refers to.
class FieldsTest : public testing::Test {
protected:
    // A test that opens a second form must call abandon first, because the old form is destroyed
    // here before the old driver is.
    void open()
    {
        form.emplace(desk, record);
        user.emplace([this] { form->run(); });
    }

    Desk desk;
    Record record;
    std::optional<Sample> form;
    std::optional<Driver> user;
};

TEST_F(FieldsTest, ATypingLimitNeverCutsALongerStoredValue)
{
    record.ref = "ABCDEFG";
    open();
    EXPECT_EQ(user->value("Ref"), "ABCDEFG");
    user->click("Ref");
    user->press(Qt::Key_End);
    // The seven stored characters raise the limit from 4 to 7, so "h" would be an eighth and is
    // refused. After Backspace there are six, and the "x" fits as the seventh.
    user->typeText("h");
    EXPECT_EQ(record.ref, "ABCDEFG");
    user->press(Qt::Key_Backspace);
    user->typeText("x");
    EXPECT_EQ(record.ref, "ABCDEFX");

    user->abandon();
    record.ref = "";
    open();
    user->type("Ref", "longer");
    // With nothing stored the limit is 4 again, and "longer" stops at "LONG".
    EXPECT_EQ(record.ref, "LONG");
}

TEST_F(FieldsTest, ADropDownKeepsAStoredValueThatItsListLacks)
{
    record.status = "OLD";
    open();
    EXPECT_EQ(user->value("Status"), "OLD");
    // Entering and leaving the box without a choice must not write, or a code that has left the
    // list would be lost just by tabbing past it.
    user->click("Status");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(record.status, "OLD");
    user->choose("Status", "Approved");
    EXPECT_EQ(record.status, "APP");
    // The box shows the code and its description, while the record holds the code alone.
    EXPECT_EQ(user->value("Status"), "APP  Approved");
}

TEST_F(FieldsTest, DatesFollowTheDatabasesOrderAndTwoDigitYearsRollAtSixty)
{
    struct Case {
        DateOrder order;
        const char* typed;
        Date stored;
        const char* shown;
    };
    // The same "3/4/26" is 3 April with the day first and 4 March with the month first, and each
    // shows as 03/04/2026 in its own order. The years 59 and 60 stand on either side of the turn:
    // 2059 and 1960. An empty text clears the date.
    const Case cases[] = {
        {DateOrder::dayFirst, "3/4/26", Date(2026, 4, 3), "03/04/2026"},
        {DateOrder::monthFirst, "3/4/26", Date(2026, 3, 4), "03/04/2026"},
        {DateOrder::dayFirst, "1/1/59", Date(2059, 1, 1), "01/01/2059"},
        {DateOrder::dayFirst, "1/1/60", Date(1960, 1, 1), "01/01/1960"},
        {DateOrder::dayFirst, "29/02/2028", Date(2028, 2, 29), "29/02/2028"},
        {DateOrder::dayFirst, "", Date(), ""},
    };
    for (const Case& example : cases) {
        desk.dateOrderHook = [&] { return example.order; };
        // A date that no case expects, so that the empty text is seen to clear it and a box that
        // stored nothing is caught.
        record.due = Date(2000, 6, 6);
        open();
        user->fill("Due", example.typed);
        EXPECT_EQ(record.due, example.stored) << example.typed;
        EXPECT_EQ(user->value("Due"), example.shown) << example.typed;
        user->abandon();
    }
}

TEST_F(FieldsTest, ATextThatIsNoDateKeepsTheFocus)
{
    record.due = Date(2026, 1, 5);
    open();
    // February has no 31st: the typed text is refused and the record keeps 5 January.
    user->fill("Due", "31/2/26");
    user->expectNotice("Invalid Date");
    EXPECT_EQ(user->focused(), "Due");
    EXPECT_EQ(record.due, Date(2026, 1, 5));
}

TEST_F(FieldsTest, F7OpensTheCalendarOnTheFieldsDateAndF8TypesToday)
{
    std::optional<Date> asked;
    // Answers in place of the calendar: it is given the date to open on and returns the one
    // chosen, or an empty optional for no choice.
    desk.calendarHook = [&](Date start) {
        asked = start;
        return std::optional(Date(2026, 7, 1));
    };
    desk.todayHook = [] { return Date(2026, 12, 24); };
    record.due = Date(2026, 5, 5);
    open();
    user->click("Due");
    user->press(Qt::Key_F7);
    EXPECT_EQ(asked, Date(2026, 5, 5));
    EXPECT_EQ(record.due, Date(2026, 7, 1));
    EXPECT_EQ(user->focused(), "Due");

    // The whole text is selected so that today's date replaces 1 July and is not added to it.
    user->press(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    user->press(Qt::Key_F8);
    user->press(Qt::Key_Tab);
    EXPECT_EQ(record.due, Date(2026, 12, 24));
    // In a memo, F8 puts the date in at the cursor, after what was typed.
    user->type("Notes", "Seen ");
    user->press(Qt::Key_F8);
    EXPECT_EQ(record.notes, "Seen 24/12/2026");
}

TEST_F(FieldsTest, F7PressesOnlyACalendarOrSearchButtonAndOnlyWithoutShiftCtrlOrAlt)
{
    int calendars = 0;
    QStringList checked;
    desk.calendarHook = [&](Date) {
        ++calendars;
        // No date is chosen, so counting the calls is all that this does.
        return std::optional<Date>();
    };
    desk.spellCheckHook = [&](const QString& text, const QString& caption) {
        checked << caption;
        return std::optional(text);
    };
    // Opened by hand and not through open(), because the spelling check must be set up between
    // making the form and running it.
    form.emplace(desk, record);
    form->notes.spellChecked();
    user.emplace([this] { form->run(); });
    const auto* list = static_cast<QComboBox*>(form->status.editor());
    user->click("Notes");
    user->press(Qt::Key_F7);
    user->click("Ref");
    user->press(Qt::Key_F7);
    user->press(Qt::Key_Tab); // a click would open the list
    ASSERT_EQ(user->focused(), "Status");
    // On a drop-down F7 must not open the list, which has a button of its own.
    user->press(Qt::Key_F7);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_TRUE(checked.isEmpty());
    user->click("Due");
    // Due does have a calendar button, so it is the held key alone that keeps F7 from pressing it.
    for (const auto held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        user->press(QKeyCombination(held, Qt::Key_F7));
    EXPECT_EQ(calendars, 0);
    user->press(Qt::Key_F7);
    EXPECT_EQ(calendars, 1);
    // The spelling check is still there for the mouse.
    user->clickBeside("Notes");
    EXPECT_EQ(checked, QStringList({"Checking Spelling in 'Notes'"}));
}

TEST_F(FieldsTest, AGreyedBoxCanKeepItsButtonsToFillIt)
{
    desk.calendarHook = [](Date) { return std::optional(Date(2026, 7, 1)); };
    form.emplace(desk, record);
    // The condition greys the box and its label, while the button beside it still works and can
    // fill the box.
    form->due.keepButtonsEnabled().enabledWhen([] { return false; });
    user.emplace([this] { form->run(); });
    EXPECT_FALSE(user->isEnabled("Due"));
    EXPECT_FALSE(form->due.labelWidget()->isEnabled());
    user->clickBeside("Due");
    EXPECT_EQ(record.due, Date(2026, 7, 1));
    EXPECT_FALSE(user->isEnabled("Due"));
    user->abandon();

    // A read-only box, such as a folder that is only ever chosen, keeps its buttons whichever is said first.
    for (const bool keptFirst : {false, true}) {
        // Emptied for each round, or the second would pass on the date that the first one stored.
        record.due = {};
        form.emplace(desk, record);
        if (keptFirst)
            form->due.keepButtonsEnabled().setReadOnly();
        else
            form->due.setReadOnly().keepButtonsEnabled();
        user.emplace([this] { form->run(); });
        user->clickBeside("Due");
        EXPECT_EQ(record.due, Date(2026, 7, 1)) << keptFirst;
        user->abandon();
    }
}

// A read-only box can still be filled by its search, so its button must be within reach of the
// keyboard.
TEST_F(FieldsTest, TabReachesTheSearchButtonOfABoxThatOnlyItFills)
{
    int searches = 0;
    form.emplace(desk, record);
    form->ref.setReadOnly().searchedBy([&] { ++searches; }).keepButtonsEnabled();
    user.emplace([this] { form->run(); });
    const QWidget* button = form->ref.widget()->findChild<QPushButton*>();
    user->click("Due");
    // Two steps back from Due: over Status to the button of Ref. The driver names the field, so
    // the widget itself is compared as well, to tell the button from the box.
    user->press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    user->press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    ASSERT_EQ(user->focused(), "Ref");
    EXPECT_EQ(QApplication::focusWidget(), button);
    user->press(Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    // Back in the box after the search, as with any other: Tab waits on the button once more, then moves on.
    user->press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    user->press(Qt::Key_Space);
    EXPECT_EQ(searches, 2);
    // The search has put the focus back in the box, so the first Tab goes to the button and the
    // second leaves for Status.
    user->press(Qt::Key_Tab);
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->focused(), "Status");
}

TEST_F(FieldsTest, AmountsTakeTheDigitsAndPlacesOfTheirPicture)
{
    open();
    // The picture "99,999.99" has five digits before the point and two after it, so the 8 is
    // dropped here, and of "123456" the sixth digit.
    user->type("Value", "12345.678");
    EXPECT_EQ(record.value, Decimal::parse("12345.67").value());
    user->type("Value", "123456");
    EXPECT_EQ(record.value, 12345);
    // The commas and the two places appear once the field is left.
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->value("Value"), "12,345.00");

    user->type("Share", "12.5"); // the point is refused, and the 5 is a third digit
    EXPECT_EQ(record.share, 125);
    // Three digits fill the picture "999", so a fourth is refused and the value stays.
    user->typeText("6");
    EXPECT_EQ(record.share, 125);
    user->type("Share", "-99");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(record.share, -99);
    EXPECT_EQ(user->value("Share"), "-99");
}

TEST_F(FieldsTest, AMemoStoresItsLinesWithCarriageReturnAndLineFeed)
{
    record.notes = "first\r\nsecond";
    open();
    // Carriage return and line feed together make one line break in the box, not two.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(&user->widget("Notes"))->blockCount(), 2);
    user->click("Notes");
    user->press(QKeyCombination(Qt::ControlModifier, Qt::Key_End));
    // The box takes a bare line feed, and the record gets the pair, like the lines that were
    // stored before.
    user->typeText("\nthird");
    EXPECT_EQ(record.notes, "first\r\nsecond\r\nthird");
    // Tab leaves the memo for the next control and does not become part of the text.
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->focused(), "Close");
}

TEST_F(FieldsTest, AMemoCanWaitWithItsCursorInsideAWrittenText)
{
    open();
    user->click("Notes");
    user->perform([this] {
        record.notes = "Please deliver at 8am\r\nRing first";
        // The first 18 characters are "Please deliver at ", which puts the cursor just before
        // "8am". The place is given before refresh brings the new text into the box, so it must
        // hold through that.
        form->notes.placeCursor(18);
        form->refresh();
    });
    user->typeText("7am or ");
    EXPECT_EQ(record.notes, "Please deliver at 7am or 8am\r\nRing first");
}

TEST_F(FieldsTest, ALogShowsItsLastLineAsItGrows)
{
    form.emplace(desk, record);
    form->notes.showsLastLine();
    user.emplace([this] { form->run(); });
    const auto* bar = qobject_cast<QPlainTextEdit*>(&user->widget("Notes"))->verticalScrollBar();
    user->perform([this] {
        // Forty lines are more than the box can show, so there is something to scroll.
        for (int line = 1; line <= 40; ++line)
            record.notes += QString("Step %1\r\n").arg(line);
        form->refresh();
    });
    // Without this the next check would prove nothing: in a box that need not scroll, both values
    // are 0.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

/// An address among other fields in a panel, and a note below that takes the spare height.
class AddressAndNote : public Form {
public:
    // The panel and the note compete for the height of the form. keepsItsLines is called before
    // layOut, and the address asks for 4 lines where the note asks for 3.
    AddressAndNote(Desk& desk, Record& record) : Form(desk, "AddressSample", "Address"), record(record)
    {
        address.keepsItsLines();
        layOut(Column{Row{Group{"Supplier", Fields{ref, address, status, due, value, share}}}, note,
                      Buttons{closeButton}});
    }

    Record& record;
    // Stays above note, which is bound to it.
    QString noteText;
    TextField ref{"Ref", record.ref};
    MemoField address{"Address", record.notes, plainStyle, 4};
    DropDown status{"Status", record.status, {{"APP", "Approved"}}};
    DateField due{"Due", record.due};
    AmountField value{"Value", record.value, "99,999.99"};
    AmountField share{"Share", record.share, "999"};
    MemoField note{"Note", noteText, plainStyle, 3};
    CloseButton closeButton;
};

TEST_F(FieldsTest, AnAddressKeepsItsLinesWhenANoteBelowTakesTheSpareHeight)
{
    record.notes = "174 Station Road\r\nBristol\r\nBS6 8WO";
    AddressAndNote shown(desk, record);
    Driver watcher([&] { shown.run(); });
    const auto& address = *qobject_cast<QPlainTextEdit*>(&watcher.widget("Address"));
    // The height is held against what the box asks for and also against four lines of its font, in
    // case the box asks for too little.
    EXPECT_GE(address.height(), address.sizeHint().height());
    EXPECT_GE(address.height(), 4 * address.fontMetrics().lineSpacing());
}

/// A workscope that is stored in a table.
class Workscope : public Form {
public:
    // The box is bound to a Memo here, where the other forms bind theirs to a plain QString.
    Workscope(Desk& desk, Memo& text) : Form(desk, "Workscope", "Workscope"), box{"Workscope", text}
    {
        layOut(Column{box, Buttons{closeButton}});
    }

    MemoField box;
    CloseButton closeButton;
};

TEST(MemoCodePage, ACharacterThatATableCannotHoldIsRefusedAsItIsTypedOrPasted)
{
    Desk desk;
    Memo text;
    Workscope form(desk, text);
    Driver user([&] { form.run(); });
    // The accented letter and the euro sign are in the table's code page and stay. The two Chinese
    // characters are dropped one by one as they are typed, which leaves the spaces from both sides
    // of them.
    user.type("Workscope", QString::fromUtf8("Caf\u00e9 \u20ac5 \u4e2d\u6587 ok"));
    EXPECT_EQ(text.str(), QString::fromUtf8("Caf\u00e9 \u20ac5  ok"));
    QApplication::clipboard()->setText(QString::fromUtf8("\u2713 done"));
    user.press(QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    // A paste is refused as a whole: not even " done" gets in because of the mark before it.
    EXPECT_EQ(text.str(), QString::fromUtf8("Caf\u00e9 \u20ac5  ok"));
    // A question mark is what a character outside a code page often turns into when it is
    // converted.
    EXPECT_FALSE(text.str().contains('?'));
}

TEST_F(FieldsTest, UpperCaseAndTicksReachTheRecordAtOnce)
{
    open();
    user->type("Ref", "ab");
    // Read before the field is left: the record follows each key, already in capitals.
    EXPECT_EQ(record.ref, "AB");
    user->press(Qt::Key_Tab);
    user->tick("Approved");
    EXPECT_TRUE(record.approved);
    EXPECT_TRUE(user->isTicked("Approved"));
}

// A trade code is a letter or digit and then digits, also when a stored one is edited.
TEST_F(FieldsTest, ACodeBoxTakesAnyFirstCharacterAndThenOnlyDigits)
{
    open();
    // The "a" is taken as the first character and made a capital. The "b" is refused, since digits
    // alone may follow, which leaves "A12".
    user->type("Trade", "a1b2");
    EXPECT_EQ(user->value("Trade"), "A12");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(record.trade, "A12");

    user->abandon();
    record.trade = "  7";
    open();
    user->click("Trade");
    user->press(Qt::Key_End);
    // The cursor stands after the 7, so "y" is not a first character and is refused, while the 2
    // makes "72". Stored in three places on the right, that is " 72".
    user->typeText("y2");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(record.trade, " 72");
    // Stored right-justified, it stands on the right of its box, as the codes of a column line up.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(&user->widget("Trade"))->alignment() & Qt::AlignRight);
}

// What has the focus stands out in yellow, and what it holds is selected, so that typing replaces it.
TEST_F(FieldsTest, TheFieldWithTheFocusIsYellowAndSelectsWhatItHolds)
{
    // The colours compared below come from the theme, so it is applied before the form is made.
    applyTheme();
    record.ref = "AB12";
    record.value = 1250;
    open();
    auto* ref = qobject_cast<QLineEdit*>(&user->widget("Ref"));
    auto* value = qobject_cast<QLineEdit*>(&user->widget("Value"));
    const auto fill = [](QLineEdit* field) { // beside the text, inside the border
        const QImage image = field->grab().toImage();
        // Four pixels in from the side where the text does not start: from the left in a
        // right-aligned box, otherwise from the right. A pixel of a letter would give the wrong
        // colour.
        return image.pixelColor(field->alignment() & Qt::AlignRight ? 4 : image.width() - 4, image.height() / 2);
    };
    EXPECT_EQ(user->focused(), "Ref");
    EXPECT_EQ(ref->selectedText(), "AB12");
    EXPECT_EQ(fill(ref), paper::focused);
    EXPECT_EQ(fill(value), paper::entry);
    EXPECT_TRUE(value->alignment() & Qt::AlignRight);

    user->press(Qt::Key_Tab);
    // The status is empty, so one step down reaches the first entry, "CAN".
    user->press(Qt::Key_Down); // the drop-down's next line, by key alone
    EXPECT_EQ(record.status, "CAN");
    user->press(Qt::Key_Tab);
    // The second Tab of the pair passes Due and reaches Value.
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->focused(), "Value");
    EXPECT_EQ(value->selectedText(), "1,250.00");
    EXPECT_EQ(fill(value), paper::focused);
    EXPECT_EQ(fill(ref), paper::entry);
    // The text is selected, so this one key replaces 1,250.00 and the record ends as 7.
    user->typeText("7");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(record.value, 7);
}

// The tick box with the focus stands on yellow with its caption, and its tick keeps the size of its neighbours'.
TEST_F(FieldsTest, ATickBoxWithTheFocusIsYellowBeforeAnyKeyIsPressed)
{
    applyTheme();
    form.emplace(desk, record);
    // The focus is set before the form runs, as a first Tab would already be a key press.
    form->approved.focus();
    user.emplace([this] { form->run(); });
    auto* box = &user->widget("Approved");
    const auto at = [box](int fromLeft, int fromRight) { // of the tick box, across its middle
        const QImage image = box->grab().toImage();
        // The option carries the box's size and state to the style, which answers where it draws
        // the tick box; the caption is outside that rectangle.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // A fromRight other than 0 counts outwards from the right edge, and 0 means that fromLeft
        // counts inwards from the left one.
        return image.pixelColor(fromRight ? indicator.right() + fromRight : indicator.left() + fromLeft,
                                indicator.center().y());
    };
    const auto beside = [&] { return at(0, 2); }; // between the tick box and its caption
    const auto inside = [&] { return at(1, 0); }; // just inside its edge, clear of the tick
    EXPECT_EQ(beside(), paper::focused);
    EXPECT_EQ(inside(), paper::entry);
    user->press(Qt::Key_Space);
    EXPECT_TRUE(record.approved);
    EXPECT_EQ(beside(), paper::focused);
    EXPECT_EQ(inside(), paper::accent) << "the tick is drawn whole, not shrunk inside a ring";
    // With the focus gone the yellow goes as well, but the tick stays as it is.
    user->press(Qt::Key_Backtab);
    EXPECT_NE(beside(), paper::focused);
    EXPECT_EQ(inside(), paper::accent);
}

// Some boxes keep their colour with the focus, and a list that is mostly added to keeps its text when entered:
// the cursor stands after it, or where the click landed, so that nothing is lost to the first key.
TEST_F(FieldsTest, ABoxCanStayWhiteWithTheFocusAndLeaveItsTextUnselected)
{
    applyTheme();
    record.ref = "AB";
    form.emplace(desk, record);
    // Each setting is made before the form runs, since Ref has the focus from the start.
    form->ref.withoutFocusColour();
    form->ref.noSelectionOnEntry();
    form->notes.withoutFocusColour();
    user.emplace([this] { form->run(); });
    auto* ref = qobject_cast<QLineEdit*>(&user->widget("Ref"));
    const QImage image = ref->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 4, image.height() / 2), paper::entry);
    EXPECT_FALSE(ref->hasSelectedText());
    // The cursor stands after "AB", so the letter is added; had the text been selected, the record
    // would hold just "C".
    user->typeText("c");
    EXPECT_EQ(record.ref, "ABC");

    user->press(Qt::Key_Tab);
    // Coming back by key is a second way in, and it too must leave the text unselected with the
    // cursor at its end.
    user->press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    EXPECT_EQ(user->focused(), "Ref");
    EXPECT_FALSE(ref->hasSelectedText());
    EXPECT_EQ(ref->cursorPosition(), 3);

    user->click("Notes");
    // The palette is asked for its active colours, those of a window in use, because that is where
    // a focus colour would show.
    EXPECT_EQ(user->widget("Notes").palette().color(QPalette::Active, QPalette::Base), paper::entry);
    // Four pixels from the left is before the first letter, so the "z" goes in front. With it the
    // text has 4 characters, which just fits the limit of Ref.
    user->clickAt(*ref, {4, ref->height() / 2});
    EXPECT_EQ(user->focused(), "Ref");
    user->typeText("z");
    EXPECT_EQ(record.ref, "ZABC");
}

// Where a form keeps the calendar button for one date among several, the others have none, and F7 passes them by.
TEST_F(FieldsTest, ADateCanGoWithoutItsCalendarButton)
{
    bool asked = false;
    desk.calendarHook = [&](Date) {
        asked = true;
        return std::optional(Date(2026, 7, 1));
    };
    open();
    // The button shares its parent with the box, so looking under that parent finds it. Due shows
    // that the search works, and Closes that there is nothing to find.
    EXPECT_NE(user->widget("Due").parentWidget()->findChild<QPushButton*>(), nullptr);
    EXPECT_EQ(user->widget("Closes").parentWidget()->findChild<QPushButton*>(), nullptr);
    user->click("Closes");
    user->press(Qt::Key_F7);
    // The key is pressed with Closes in focus and must not fall through to the button of Due.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(record.closes.isEmpty());
}

TEST_F(FieldsTest, TheCalendarButtonOfAClosedDateIsGreyLikeTheBox)
{
    applyTheme();
    form.emplace(desk, record);
    form->due.setReadOnly();
    user.emplace([this] { form->run(); });
    auto* button = user->widget("Due").parentWidget()->findChild<QPushButton*>();
    // Stops the test here if there is no button, before the lines below would use a null pointer.
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    const QImage image = button->grab().toImage();
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), paper::shown);
    // The button follows at once, with no refresh in between: the next picture of it has the
    // colour of an open box.
    form->due.setReadOnly(false);
    EXPECT_EQ(button->grab().toImage().pixelColor(4, image.height() / 2), paper::entry);
}

} // namespace
} // namespace borvantis::test
