// Everything can be done without a mouse, as the office staff do all day.

#include "platform/forms/kit.h"
#include "platform/forms/theme.h"
#include "support/forms/driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QWindow>
#include <gtest/gtest.h>

// Qt exports this function but declares it in no public header. The declaration has to stay
// outside the namespace and keep this exact signature, or the linker will not find it.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorep, ushort count);

namespace borvantis::test {
namespace {

// The form that the KeysTest cases drive. Its buttons do no real work but write a line into
// `events`, so a test can check which were pressed, in what order and with what text in the
// fields.
class Login : public Form {
public:
    explicit Login(Desk& desk) : Form(desk, "KeysSample", "Log In")
    {
        layOut(Column{Fields{name, password}, Buttons{terms, enter, quit}});
        // Makes Enter in the password press Log In, where Enter in the name only moves on.
        submitOnEnter(password, enter);
    }

    // Members are built in the order they stand here, so the list and the strings exist before the
    // fields and buttons that are given them, and outlive them too.
    QStringList events;
    QString nameText, passwordText;
    TextField name{"Name", nameText, upperCase};
    PasswordField password{"Password", passwordText};
    Button terms{"Terms & Conditions", [this] { events << "terms"; }, {.key = 'C'}};
    Button enter{"Log In", [this] { events << "log in " + nameText + '/' + passwordText; }, {.key = 'L'}};
    // The log entry comes before close(), so a test can tell that the form went through this
    // button and was not just shut.
    QuitButton quit{[this] {
        events << "quit";
        close();
    }};
};

// The order of the members matters: the form needs the desk and the driver runs the form, so the
// driver is also the first to be destroyed, while both are still there.
class KeysTest : public testing::Test {
protected:
    Desk desk;
    Login form{desk};
    Driver user{[this] { form.run(); }};
};

TEST_F(KeysTest, EnterMovesOnAndPressesAFocusedButton)
{
    user.typeText("ann");
    // Key_Return is the main Enter key and Key_Enter, used further down, the one on the number
    // pad. In a field it moves the focus on, on a button it presses.
    user.press(Qt::Key_Return);
    EXPECT_EQ(user.focused(), "Password");
    user.press(Qt::Key_Up);
    EXPECT_EQ(user.focused(), "Name");
    // Two steps down from Name: the first reaches Password, the second leaves the fields for the
    // first button of the row.
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Down);
    EXPECT_EQ(user.focused(), "Terms & Conditions");
    user.press(Qt::Key_Enter);
    EXPECT_EQ(form.events, QStringList{"terms"});
    user.press(Qt::Key_Right);
    EXPECT_EQ(user.focused(), "Log In");
}

/// Keys queued as a fast typist's are, each going to wherever the focus is when its turn comes, after `first`.
void typeFast(Driver& user, const std::function<void()>& first, const QString& text)
{
    // All the calls are posted to one receiver, and Qt delivers those in the order they were
    // posted: `first`, then the characters one by one. Pressing and waiting key by key would let
    // the form settle in between and hide a lost key.
    user.perform([&] {
        QWindow* window = user.window()->windowHandle();
        QMetaObject::invokeMethod(qApp, first, Qt::QueuedConnection);
        for (const QChar character : text) {
            // Qt's codes for Latin letters and digits are those of the capital letter or the digit
            // itself, so 'a' becomes Key_A and '1' Key_1. The text sent along keeps the case that
            // was typed, and a tab carries no text.
            const int key = character == '\t' ? int(Qt::Key_Tab) : int(character.toUpper().unicode());
            const QString typed = character == '\t' ? QString() : QString(character);
            QMetaObject::invokeMethod(
                qApp,
                [window, key, typed] {
                    // The event goes to the window, not to a widget, so Qt looks up the focus only
                    // when the key is handled. A widget chosen at posting time would get the
                    // letters after the tab as well.
                    qt_handleKeyEvent(window, QEvent::KeyPress, key, {}, typed, false, 1);
                    qt_handleKeyEvent(window, QEvent::KeyRelease, key, {}, typed, false, 1);
                },
                Qt::QueuedConnection);
        }
    });
    user.perform({});
}

TEST_F(KeysTest, NoKeyOfAFastTypistIsLostWhereverTheFocusWent)
{
    // Tab, and the next box at once.
    typeFast(
        user, [] {}, "ann\tsecret12");
    // The name is in capitals because of the field's upperCase style; the password keeps its small
    // letters.
    EXPECT_EQ(form.nameText, "ANN");
    EXPECT_EQ(form.passwordText, "secret12");

    // Qt moves the focus by itself, as when a window comes to the front, and the keys follow at once: the form
    // catches up before the first of them, so that entering the box late cannot select them for the next to replace.
    user.click("Name");
    typeFast(
        user, [this] { user.widget("Password").setFocus(Qt::ActiveWindowFocusReason); }, "abcdefgh");
    // The box still held "secret12". Entering it selects the old text, 'a' replaces that and the
    // other seven letters follow. Were the text selected only after 'a' had arrived, 'b' would
    // replace it and "bcdefgh" would be left.
    EXPECT_EQ(form.passwordText, "abcdefgh");
    EXPECT_EQ(user.focused(), "Password");
}

TEST_F(KeysTest, EnterInThePasswordSubmits)
{
    user.typeText("ann");
    user.press(Qt::Key_Tab);
    user.typeText("secret");
    user.press(Qt::Key_Return);
    EXPECT_EQ(form.events, QStringList{"log in ANN/secret"});
    // displayText() gives what is seen on the screen; text() would give the password itself.
    const QString shown = qobject_cast<QLineEdit*>(&user.widget("Password"))->displayText();
    // Has to be an ASSERT, since front() below may not be called on an empty string.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown, QString(6, shown.front())) << "every character masked alike";
    EXPECT_NE(shown.front(), 's');
}

TEST_F(KeysTest, EachEntryOfTheShortcutMenuHasALetterOfItsOwn)
{
    // Two entries that share a letter only take turns under it, so a typist's letter would choose neither.
    user.typeText("ann");
    QWidget& box = user.widget("Name");
    // Emits the signal that a right click would lead to, at a point in the box's own coordinates.
    user.perform([&] { Q_EMIT box.customContextMenuRequested({4, 4}); });
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QStringList letters;
    for (const QAction* action : menu->actions()) {
        const QString text = action->text();
        // The letter after the '&' is the entry's key: "&Copy" gives "C". Capitals make "&Copy"
        // and "&cut" count as the same letter, as they are to the keyboard.
        const qsizetype marked = text.indexOf('&');
        if (!action->isSeparator())
            letters << (marked >= 0 ? text.mid(marked + 1, 1).toUpper() : "none: " + text);
    }
    // The letters are copied out by now, so nothing below needs the menu once it has closed.
    user.perform([menu] { menu->close(); });
    for (const QString& letter : letters)
        EXPECT_EQ(letters.count(letter), 1) << letters.join(' ').toStdString();
}

/// A login's password shows "#" for each character, the other passwords "*".
class Masks : public Form {
public:
    explicit Masks(Desk& desk) : Form(desk, "Masks", "Masks")
    {
        layOut(Column{Fields{hashed, starred}, Buttons{quit}});
    }

    QString login, signatory;
    // The mask is the last argument, so the style and the number before it have to be written out.
    // `starred` leaves them all out and shows the mask a password gets by default.
    PasswordField hashed{"Login", login, plainStyle, 0, '#'};
    PasswordField starred{"Signatory", signatory};
    QuitButton quit;
};

TEST(PasswordByKeys, EachCharacterTypedShowsAsTheEntrysOwnMask)
{
    applyTheme();
    Desk desk;
    Masks form(desk);
    Driver user([&] { form.run(); });
    user.type("Login", "secret");
    user.type("Signatory", "abc");
    EXPECT_EQ(qobject_cast<QLineEdit*>(&user.widget("Login"))->displayText(), "######");
    EXPECT_EQ(qobject_cast<QLineEdit*>(&user.widget("Signatory"))->displayText(), "***");
    // The mask changes only what is drawn: the bound string receives the characters as typed.
    EXPECT_EQ(form.login, "secret");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(KeysTest, AnAmpersandInACaptionIsShownAndTheAccessKeyIsStillMarked)
{
    auto& terms = *qobject_cast<QPushButton*>(&user.widget("Terms & Conditions"));
    // In a Qt caption "&&" draws one ampersand and a single '&' underlines the next letter as the
    // key. The accessible name is plain text for screen readers and takes neither mark.
    EXPECT_EQ(terms.text(), "Terms && &Conditions");
    EXPECT_EQ(terms.accessibleName(), "Terms & Conditions");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_C));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_L));
    // Both fields are still empty, so the login line is "log in " and the slash with nothing on
    // either side.
    EXPECT_EQ(form.events, QStringList({"terms", "log in /"}));
}

TEST_F(KeysTest, AButtonThatIsCaptionedAgainAnswersItsNewKeyAlone)
{
    form.terms.setCaption("Read Terms", 'R');
    EXPECT_EQ(qobject_cast<QPushButton*>(&user.widget("Read Terms"))->text(), "&Read Terms");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_C));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_R));
    // Alt+C was pressed too. Had the old key stayed alive, "terms" would stand here twice.
    EXPECT_EQ(form.events, QStringList{"terms"});
}

TEST_F(KeysTest, EscPressesTheQuitButtonAndAFormWithoutACloseBoxIgnoresAClose)
{
    EXPECT_FALSE(user.window()->windowFlags() & Qt::WindowCloseButtonHint);
    // The window manager can ask for a close even where the window shows no box for it. The
    // request must neither end the form nor run the quit action, which is why the events are
    // checked as well.
    user.perform([&] { user.window()->close(); }); // as Alt+F4 would
    EXPECT_FALSE(user.finished());
    EXPECT_TRUE(form.events.isEmpty());
    user.press(Qt::Key_Escape);
    user.expectFinished();
    // Esc goes through the button's own action, so whatever a form does on quitting is not
    // skipped.
    EXPECT_EQ(form.events, QStringList{"quit"});
}

TEST_F(KeysTest, InsertSwitchesOverwritingForEveryField)
{
    user.type("Name", "abcd");
    user.press(Qt::Key_Home);
    user.press(Qt::Key_Insert);
    // The mode is kept on the desk and not in the field.
    EXPECT_FALSE(desk.insertMode);
    user.typeText("x");
    // Home put the cursor before the A, so with overwriting on x takes its place: "ABCD" becomes
    // "XBCD". The cursor then stands behind the X, and with inserting back on y pushes the rest
    // along to "XYBCD".
    EXPECT_EQ(user.value("Name"), "XBCD");
    user.press(Qt::Key_Insert);
    user.typeText("y");
    EXPECT_EQ(user.value("Name"), "XYBCD");
}

TEST_F(KeysTest, EveryControlHasAnAccessibleName)
{
    for (const Control* control : form.controls()) {
        // Checked apart from the comparison below, which two empty names would pass.
        EXPECT_FALSE(control->focusWidget()->accessibleName().isEmpty()) << control->name().toStdString();
        EXPECT_EQ(control->focusWidget()->accessibleName(), control->name());
    }
    EXPECT_EQ(user.widget("Quit").accessibleName(), "Quit");
}

/// A register's details on pages, with a field outside them that keeps the focus.
class Paged : public Form {
public:
    explicit Paged(Desk& desk) : Form(desk, "Paged", "Paged")
    {
        layOut(Column{
            Fields{find},
            pages.of({{"Workscope", Fields{scope}}, {"Comments", Fields{comments}}, {"Payments", Fields{payments}}}),
            Buttons{quit}});
        // Pages count from 0, so this closes Comments and leaves 0 and 2 to turn between. It comes
        // after layOut(), which is where the pages are given their contents.
        pages.setPageEnabled(1, false);
    }

    QString findText, scopeText, commentText, paymentText;
    TextField find{"Find", findText};
    Pages pages;
    TextField scope{"Scope", scopeText};
    TextField comments{"Remarks", commentText};
    TextField payments{"Paid", paymentText};
    QuitButton quit;
};

TEST(PagesByKeys, CtrlTabAndCtrlPageKeysTurnThePagesWhereverTheFocusIsAndPassAClosedOne)
{
    Desk desk;
    Paged form(desk);
    Driver user([&] { form.run(); });
    user.click("Find");
    // Each step starts from the page the last one left. From 0 forward skips the closed 1 to 2,
    // forward again wraps to 0, back wraps to 2, and back once more skips 1 to 0. Qt reports
    // Shift+Tab as Key_Backtab, hence the last key.
    const struct {
        QKeyCombination key;
        int page;
    } steps[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab), 2},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), 0},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp), 2},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab), 0},
    };
    for (const auto& step : steps) {
        user.press(step.key);
        EXPECT_EQ(form.pages.current(), step.page);
    }
    // The focus was outside the pages and turning them must not pull it in.
    EXPECT_EQ(user.focused(), "Find");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(PagesByKeys, TheBarWithTheFocusIsYellowBeforeAnyKeyIsPressed)
{
    applyTheme();
    Desk desk;
    Paged form(desk);
    // Asks for the focus before the form runs, so the bar has it from the first picture on and no
    // key press has had a chance to repaint it.
    form.pages.focus();
    Driver user([&] { form.run(); });
    auto* bar = form.window()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const auto inside = [bar](int tab) { // beside the caption, clear of its letters
        const QRect place = bar->tabRect(tab);
        // Reads the colour from a fresh picture of the bar at each call, so the same helper serves
        // before and after the focus moves.
        return bar->grab().toImage().pixelColor(place.left() + 5, place.center().y());
    };
    EXPECT_EQ(inside(0), paper::focused);
    EXPECT_NE(inside(2), paper::focused);
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Scope");
    EXPECT_NE(inside(0), paper::focused);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

/// A code typed into a drop-down that also takes what its list lacks, between two plain fields.
class TypedCode : public Form {
public:
    explicit TypedCode(Desk& desk) : Form(desk, "TypedCode", "Typed Code")
    {
        // Builds the reference from the bound string, so it comes out right only if the typed code
        // has been stored before the leave handler runs.
        code.onLeave([this] { fullRef = "REF/" + codeText; });
        layOut(Column{Fields{phone, code, scope}, Buttons{quit}});
        phone.focus();
    }

    QString phoneText, codeText, scopeText, fullRef;
    TextField phone{"Phone", phoneText};
    DropDown code{"Code", codeText, {{"200", "Brickwork"}, {"210", "Steelwork"}}, upperCase | typable};
    TextField scope{"Scope", scopeText};
    QuitButton quit;
};

TEST(TypableDropDownByKeys, OneTabLeavesItWithACodeOfItsListTypedIn)
{
    Desk desk;
    TypedCode form(desk);
    Driver user([&] { form.run(); });
    // The first round goes forward from Phone through Code to Scope, the second starts at Scope
    // and goes back to Phone. A list that opened or kept the focus for itself would need a second
    // Tab and fail the last check.
    for (const auto into : {Qt::Key_Tab, Qt::Key_Backtab}) {
        user.press(into == Qt::Key_Tab ? QKeyCombination(Qt::Key_Tab) : QKeyCombination(Qt::ShiftModifier, into));
        ASSERT_EQ(user.focused(), "Code");
        user.typeText(into == Qt::Key_Tab ? "210" : "200");
        user.press(into == Qt::Key_Tab ? QKeyCombination(Qt::Key_Tab) : QKeyCombination(Qt::ShiftModifier, into));
        EXPECT_EQ(user.focused(), into == Qt::Key_Tab ? "Scope" : "Phone");
    }
    // The second round typed 200 over the 210 of the first, so both the code and the reference
    // made from it must have been replaced, not added to.
    EXPECT_EQ(form.codeText, "200");
    EXPECT_EQ(form.fullRef, "REF/200");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

/// Pages and a tick box with access keys, and a field that may refuse to let the focus go.
class Keyed : public Form {
public:
    explicit Keyed(Desk& desk) : Form(desk, "Keyed", "Keyed")
    {
        // A leave handler that returns false keeps the focus in the field. The flag is read at
        // each attempt, so a test can switch the refusal on and off while the form runs.
        find.onLeave([this] { return !keepFind; });
        layOut(Column{Fields{find},
                      pages.of({{"Workscope", Fields{scope}},
                                {"Terms & Payments", Fields{payments}, 'P'},
                                {"Archive", Fields{scope2}, 'A'}}),
                      urgent, Buttons{quit}});
        // Closes Archive, the third page, though it was given the key A.
        pages.setPageEnabled(2, false);
    }

    bool keepFind = false, isUrgent = false;
    QString findText, scopeText, paymentText, scope2Text;
    TextField find{"Find", findText};
    Pages pages;
    TextField scope{"Scope", scopeText};
    TextField payments{"Paid", paymentText};
    TextField scope2{"Old scope", scope2Text};
    TickField urgent{"Urgent & Priced", isUrgent, plainStyle, 'U'};
    QuitButton quit;
};

TEST(AccessKeys, PagesAndTickBoxesShowTheirKeyAndAnswerItWhileTheyMay)
{
    Desk desk;
    Keyed form(desk);
    Driver user([&] { form.run(); });
    auto* tabs = user.window()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), "&Workscope") << "a page given no key gets one";
    EXPECT_EQ(tabs->tabText(1), "Terms && &Payments");
    EXPECT_EQ(qobject_cast<QCheckBox*>(&user.widget("Urgent & Priced"))->text(), "&Urgent && Priced");

    user.click("Find");
    // The key of a closed page must do nothing at all, so the first page stays in front.
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    EXPECT_EQ(form.pages.current(), 0) << "a closed page stays at the back";
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    EXPECT_EQ(form.pages.current(), 1);
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_W));
    EXPECT_EQ(form.pages.current(), 0);
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_P));

    form.keepFind = true;
    // The key has to move the focus to the box before it ticks it. Find refuses to let go, so the
    // tick must not change either, or a value would be altered behind a field that is still being
    // held.
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_U));
    EXPECT_FALSE(form.isUrgent) << "the field that has the focus did not let it go";
    EXPECT_EQ(user.focused(), "Find");
    form.keepFind = false;
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_U));
    EXPECT_TRUE(form.isUrgent);
    EXPECT_TRUE(user.isTicked("Urgent & Priced"));
    EXPECT_EQ(user.focused(), "Urgent & Priced");
    // The box has the focus already, so this press has nothing to leave and simply takes the tick
    // off again.
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_U));
    EXPECT_FALSE(form.isUrgent);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(AccessKeys, ATickBoxWhoseLettersAreAllTakenAnswersAFigureThatItsTooltipTells)
{
    // The working days of a week under pages whose titles took W, E and D first.
    struct Week : Form {
        explicit Week(Desk& desk) : Form(desk, "TickFigureSample", "Working Days")
        {
            // The notes and pages are laid out with the boxes because keys are shared out over the
            // whole form, not row by row.
            layOut(Column{pages.of({{"Working Days", Column{}}, {"Dates", Column{}}, {"EMail", Column{}}}), note,
                          Row{wednesday, thursday}, Buttons{quit}});
        }
        bool worksWednesday = false, worksThursday = false;
        QString noteText;
        Pages pages;
        TextField note{"Note", noteText};
        TickField wednesday{"Wed", worksWednesday};
        TickField thursday{"Thu", worksThursday};
        QuitButton quit;
    };
    Desk desk;
    Week form(desk);
    Driver user([&] { form.run(); });
    auto* wednesday = qobject_cast<QCheckBox*>(&user.widget("Wed"));
    ASSERT_NE(wednesday, nullptr);
    EXPECT_EQ(wednesday->text(), "Wed");
    // A figure does not occur in the caption, so there is no letter to underline and the tooltip
    // is the one place where the user can read the key. Thu still finds its T free, shows it in
    // the caption and needs no tooltip.
    EXPECT_EQ(wednesday->toolTip(), "Wed (Alt+1)");
    EXPECT_EQ(qobject_cast<QCheckBox*>(&user.widget("Thu"))->text(), "&Thu") << "a free letter is no figure";
    EXPECT_TRUE(qobject_cast<QCheckBox*>(&user.widget("Thu"))->toolTip().isEmpty());
    user.click("Note");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_1));
    EXPECT_TRUE(form.worksWednesday);
    EXPECT_EQ(user.focused(), "Wed");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_1));
    EXPECT_FALSE(form.worksWednesday);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

// A tick box whose caption names the firm, as a contract's supervision box does, keys by the words it was declared
// with: another firm's name would otherwise give it another key.
TEST(AccessKeys, ATickBoxThatNamesTheFirmKeysByItsDeclaredWords)
{
    struct Supervision : Form {
        Supervision(Desk& desk, const QString& firm) : Form(desk, "TickFirmSample", "Contract")
        {
            // Changes the words shown but not those the key is chosen from, which remain the ones
            // given where the box is declared.
            supervision.setCaption(firm + " Supervision Required");
            layOut(Column{supervision, Buttons{quit}});
        }
        bool supervised = false;
        TickField supervision{"Supervision Required", supervised};
        QuitButton quit;
    };
    for (const char* firm : {"KINGSMEAD CONSTRUCTION LTD", "ACME BUILD"}) {
        SCOPED_TRACE(firm);
        Desk desk;
        Supervision form(desk, firm);
        Driver user([&] { form.run(); });
        auto* box = qobject_cast<QCheckBox*>(&user.widget(QString(firm) + " Supervision Required"));
        ASSERT_NE(box, nullptr);
        // KINGSMEAD and CONSTRUCTION contain an S as well, yet the mark belongs at the start of
        // "Supervision". Choosing by the full caption would have begun with K for one firm and A
        // for the other.
        EXPECT_EQ(box->text(), QString(firm) + " &Supervision Required");
        user.press(QKeyCombination(Qt::AltModifier, Qt::Key_S));
        EXPECT_TRUE(form.supervised);
        user.press(Qt::Key_Escape);
        user.expectFinished();
    }
}

TEST(AccessKeys, ACaptionedButtonWithoutAKeyGetsOneThatNothingElseOnTheFormUses)
{
    struct Register : Form {
        explicit Register(Desk& desk) : Form(desk, "AccessKeySample", "Register")
        {
            layOut(Column{Fields{note, reviewed},
                          Buttons{add, approve, addVariation, saveNew, explicitKey, picture, quit}});
            // Takes Alt+G for the form itself; the handler is empty because only the claim on the
            // key counts here.
            onKey(QKeyCombination(Qt::AltModifier, Qt::Key_G), [] {});
        }
        QString noteText;
        bool isReviewed = false;
        QStringList pressed;
        TextField note{"Note", noteText};
        TickField reviewed{"Reviewed", isReviewed, plainStyle, 'R'};
        Button add{"Add", [this] { pressed << "add"; }};
        Button approve{"'Approve' Contract", [this] { pressed << "approve"; }};
        Button addVariation{"Add Variation", [this] { pressed << "add variation"; }};
        Button saveNew{"Save  New Contract", [this] { pressed << "save"; }};
        Button explicitKey{"Contract Review", [this] { pressed << "review"; }, {.key = 'V'}};
        PictureButton picture{"print", "Print", [this] { pressed << "print"; }};
        QuitButton quit;
    };
    Desk desk;
    Register form(desk);
    Driver user([&] { form.run(); });
    const auto textOf = [&](const QString& name) { return qobject_cast<QPushButton*>(&user.widget(name))->text(); };
    // The first letters first, each only once; a key given by the form, a tick's and the form's own stay theirs.
    EXPECT_EQ(textOf("Add"), "&Add");
    // A went to Add, so the next word's first letter is tried: C. The quotation mark before
    // Approve is passed over.
    EXPECT_EQ(textOf("'Approve' Contract"), "'Approve' &Contract");
    // A is taken and V belongs to Contract Review, which has it by declaration although it stands
    // later in the row. With no first letter left, the search goes on inside the words and finds
    // the d.
    EXPECT_EQ(textOf("Add Variation"), "A&dd Variation");
    EXPECT_EQ(textOf("Save  New Contract"), "&Save  New Contract");
    EXPECT_EQ(textOf("Contract Review"), "Contract Re&view");
    // A picture button shows no caption, so its key cannot be marked there.
    EXPECT_EQ(textOf("Print"), "");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_C));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(form.pressed, QStringList({"approve", "save"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

// A caption that names the highlighted row must not lend the row's code its letters: the key is chosen from the
// words the button was declared with, and means the same on every row.
TEST(AccessKeys, AButtonThatNamesTheRowKeepsTheKeyOfItsFixedWordsOnEveryRow)
{
    struct Portal : Form {
        explicit Portal(Desk& desk) : Form(desk, "FixedKeySample", "Portal")
        {
            // Of the declared words "Declare Winner", D belongs to Delete, which leaves W. The
            // code and number in this longer caption take no part in the choice.
            declare.setCaption("Declare AVONFL0028 Winner of Tender No.12");
            layOut(Column{Buttons{remove, declare, cancel, quit}});
        }
        QStringList pressed;
        Button remove{"Delete", [this] { pressed << "delete"; }, {.key = 'D'}};
        Button declare{"Declare Winner", [this] { pressed << "declare"; }};
        Button cancel{"Cancel Tender Enquiry", [this] { pressed << "cancel"; }};
        QuitButton quit;
    };
    Desk desk;
    Portal form(desk);
    Driver user([&] { form.run(); });
    // Held by pointer, since the caption is about to change and looking the button up by name
    // would need the new one each time.
    const auto* button = qobject_cast<QPushButton*>(form.declare.widget());
    EXPECT_EQ(button->text(), "Declare AVONFL0028 &Winner of Tender No.12");
    for (const QString code : {"CHALJO0022", "WESTCO0001", "BRIDGE0004"}) {
        user.perform([&] { form.declare.setCaption("Declare " + code + " Winner of Tender No.12"); });
        // WESTCO0001 is the telling case: it brings a W of its own ahead of Winner, and the mark
        // must not slip onto it.
        EXPECT_EQ(button->text(), "Declare " + code + " &Winner of Tender No.12");
        // Qt sets a button's shortcut anew from the '&' whenever its text is set, so the key is
        // checked after each caption and not just once.
        EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key_W));
    }
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_W));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_C));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_A)); // a letter of a code is no key
    EXPECT_EQ(form.pressed, QStringList({"declare", "cancel"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(AccessKeys, PicturesTickBoxesAndStripsAnswerAKeyThatTheirTooltipTellsAndPagesApartMayShareOne)
{
    struct Utilities : Form {
        explicit Utilities(Desk& desk) : Form(desk, "PictureKeySample", "Utilities")
        {
            layOut(Column{pages.of({{"Users", Buttons{users}}, {"Advanced", Buttons{unpack}}}), view,
                          Buttons{left, right, print, quit}});
        }
        QStringList pressed;
        bool viewed = false;
        Pages pages;
        Button users{"Users", [this] { pressed << "users"; }};
        Button unpack{"Unpack", [this] { pressed << "unpack"; }};
        TickField view{"View Document", viewed};
        // An arrow has no letter to underline, so the button opts out of the sharing of letters
        // and names its shortcut itself. The tooltip is given without the key, which is added in
        // brackets: "Put on" is shown as "Put on (Alt+Right)".
        Button left{"<",
                    [this] { pressed << "left"; },
                    {.keyless = true, .shortcut = QKeySequence(Qt::ALT | Qt::Key_Left), .toolTip = "Take off"}};
        Button right{">",
                     [this] { pressed << "right"; },
                     {.keyless = true, .shortcut = QKeySequence(Qt::ALT | Qt::Key_Right), .toolTip = "Put on"}};
        PictureButton print{"print", "Print", [this] { pressed << "print"; }};
        QuitButton quit;
    };
    Desk desk;
    Utilities form(desk);
    Driver user([&] { form.run(); });
    EXPECT_EQ(form.print.widget()->toolTip(), "Print (Alt+P)");
    EXPECT_EQ(form.right.widget()->toolTip(), "Put on (Alt+Right)");
    EXPECT_EQ(form.quit.widget()->toolTip(), "Quit") << "Esc closes, as every form";
    EXPECT_EQ(qobject_cast<QPushButton*>(form.users.widget())->text(), "&Users");
    EXPECT_EQ(qobject_cast<QPushButton*>(form.unpack.widget())->text(), "&Unpack") << "never in view together";
    // Alt+U is pressed twice with a change of page in between: first it reaches Users, then
    // Unpack, as only the button on the page in front may answer.
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_U));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_A)); // the page
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_U));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_Right));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_Left));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_V));
    EXPECT_EQ(form.pressed, QStringList({"users", "unpack", "print", "right", "left"}));
    // The tick box writes nothing to the list, so its key, V, is checked by the value it is bound
    // to.
    EXPECT_TRUE(form.viewed);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
