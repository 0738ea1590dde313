/*
 * Puts small forms on the screen and checks how wide, high and bold their controls come out, and
 * what the shortcut menu, the clipboard and the tooltip make of a shown text. A form's controls
 * are bound to values that the form itself holds, so a test can act through the driver and then
 * read either side. The tests of a running form go through Opened: it makes the form, the test
 * measures widgets or plays the user by the controls' names, and quit() ends the run. The tests of
 * a label's or a caption's type and background need no run and ask the widget directly.
 */
#include "platform/forms/kit.h"
#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"
#include "support/forms/driver.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

/// Runs the form as the user meets it, for a test that measures what it shows and then quits it.
template <class Window>
struct Opened {
    // The form is made inside the callable given to the driver, so the pointer is empty until the
    // driver has called it. The desk is held by reference and has to outlive this object.
    explicit Opened(Desk& desk)
        : user([this, &desk] {
              form = std::make_unique<Window>(desk);
              form->run();
          })
    {}

    void quit()
    {
        user.click("Quit");
        user.expectFinished();
    }

    // The form stands before the driver: the callable writes to this pointer, which must exist by
    // then, and on destruction the driver goes first. The tests' bindings [form, user] also follow
    // this order.
    std::unique_ptr<Window> form;
    Driver user;
};

/// A shown value in a row, with a field after it, as the prefix of a number stands before the number.
class Beside : public Form {
public:
    explicit Beside(Desk& desk) : Form(desk, "Beside", "Beside")
    {
        layOut(Column{Fields{Row{prefix, number}}, Buttons{quit}});
    }

    // The two texts are declared before the controls bound to them, as members are initialised in
    // the order of their declaration.
    QString letter = "V";
    QString digits = "0000000001";
    Shown prefix{"Prefix", letter, boldText, 3};
    TextField number{"Ident. No.", digits};
    QuitButton quit;
};

TEST(Shown, KeepsItsWidthInARowSoThatTheNextLabelStandsClear)
{
    Desk desk;
    Opened<Beside> opened(desk);
    auto& [form, user] = opened;
    const QWidget* box = form->prefix.widget();
    const QLabel* label = form->number.labelWidget();
    // The box's right edge and the label's left edge are compared in the window's coordinates,
    // since the two may have different parents. The point at width() lies just past the box, so
    // equality means that they touch: a box at 100 that is 30 wide ends at 130, and a label may
    // begin there.
    const int boxEnd = box->mapTo(user.window(), QPoint(box->width(), 0)).x();
    // The value is a single V, but the box was asked for three, so it may not shrink to what it
    // holds.
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance("VVV"));
    EXPECT_LE(boxEnd, label->mapTo(user.window(), QPoint(0, 0)).x());
    opened.quit();
}

/// What an order shows and never lets be typed in, beside a note that may be.
class ReadOnlyTexts : public Form {
public:
    explicit ReadOnlyTexts(Desk& desk) : Form(desk, "ReadOnlyTexts", "Read-only texts")
    {
        layOut(Column{Fields{reference, raised, total, note}, status, Buttons{quit}});
    }

    QString ref = "M/         7//ELE";
    Date raisedOn{2026, 6, 1};
    Decimal net = 120;
    QString noteText;
    Shown reference{"Full Ref. No.", ref};
    Shown raised{"Raised", raisedOn};
    Shown total{"Net Total", net};
    TextField note{"Note", noteText};
    Label status{"Opening Tables BVTPM", redText, "Status"};
    QuitButton quit;
};

TEST(Label, ShowsItsTextInTheTypeAsked)
{
    const Label caution{"Before continuing, make sure", boldText | italicText};
    const Label plain{"You are about to restore"};
    // The cast is unchecked and relies on the label's widget being a QLabel.
    const auto fontOf = [](const Label& label) { return static_cast<const QLabel*>(label.widget())->font(); };
    EXPECT_TRUE(fontOf(caution).italic());
    EXPECT_GE(fontOf(caution).weight(), QFont::DemiBold);
    EXPECT_FALSE(fontOf(plain).italic());
}

TEST(Shown, AndALabelOfferTheShortcutMenuToCopyAndToLookAtTheCalendarAndChangeNothing)
{
    Desk desk;
    int calendars = 0;
    int checks = 0;
    // Both hooks answer with something other than what is shown, so an answer written back into a
    // text would be noticed.
    desk.calendarHook = [&](Date) {
        ++calendars;
        return std::optional(Date(2026, 7, 1));
    };
    desk.spellCheckHook = [&](const QString&, const QString&) {
        ++checks;
        return std::optional<QString>("Corrected");
    };
    Opened<ReadOnlyTexts> opened(desk);
    auto& [form, user] = opened;
    // Typing leaves the focus in the note, which the loop below expects to find there after each
    // shortcut.
    user.type("Note", "Ring first");
    for (const auto& [name, text] :
         {std::pair{"Full Ref. No.", "M/         7//ELE"}, std::pair{"Status", "Opening Tables BVTPM"}}) {
        // Cleared in each pass, so that a copy that did nothing cannot pass on the text of the one
        // before.
        QGuiApplication::clipboard()->clear();
        user.shortcut(name, "Select All");
        user.shortcut(name, "Copy");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << name;
        user.shortcut(name, "Calendar");
        user.shortcut(name, "Spellcheck");
        EXPECT_EQ(user.value(name), text) << name;
        EXPECT_EQ(user.focused(), "Note") << name; // a shown text never takes the focus from the field
    }
    // One call for each of the two texts: the calendar opens to be looked at, though its answer is
    // dropped.
    EXPECT_EQ(calendars, 2);
    for (const char* name : {"Raised", "Net Total"})
        user.shortcut(name, "Calendar"); // a shown date is not the calendar's to change
    EXPECT_EQ(calendars, 2);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(user.value("Raised"), "01/06/2026");
    EXPECT_EQ(form->noteText, "Ring first");
    opened.quit();
}

/// A list with a short note beside it.
class ListAndNote : public Form {
public:
    explicit ListAndNote(Desk& desk) : Form(desk, "ListAndNote", "List and note")
    {
        // Only the note is held to a width, so what the row has to spare can go to the list.
        note.keepsToWidth(20);
        layOut(Column{Row{list, note}, Buttons{quit}});
    }

    QString text;
    QString other;
    MemoField list{"List", other};
    MemoField note{"Note", text};
    QuitButton quit;
};

TEST(MemoField, ThatKeepsToItsWidthLeavesTheSpareRoomToItsNeighbour)
{
    Desk desk;
    Opened<ListAndNote> opened(desk);
    auto& [form, user] = opened;
    const QWidget* note = form->note.editor();
    // Thirty letters is a looser bound than the 20 asked for, which leaves room for the editor's
    // frame and margins.
    EXPECT_LT(note->width(), note->fontMetrics().horizontalAdvance(QString(30, 'x')));
    EXPECT_GT(form->list.editor()->width(), note->width());
    opened.quit();
}

/// A long piece of work that says how far it has got.
class Working : public Form {
public:
    explicit Working(Desk& desk) : Form(desk, "Working", "Working") { layOut(Column{status, Buttons{start, quit}}); }

    QStringList seen;
    Label status{"", redText};
    Button start{"Start", [this] {
                     status.showNow("Step one ...");
                     // Read while the handler is still running. The text is cleared straight
                     // after, so this copy is the only trace of it once the click is over.
                     seen << static_cast<QLabel*>(status.widget())->text();
                     status.showNow("");
                 }};
    QuitButton quit;
};

/// A menu of reports: captioned buttons one under another, and picture buttons at the foot.
class Reports : public Form {
public:
    explicit Reports(Desk& desk, bool overTheFoot = false) : Form(desk, "Reports", "Reports")
    {
        // In the first layout the captioned buttons and the row at the foot share one column. In
        // the second they have a column of their own, whose stretch takes up the spare height.
        if (overTheFoot)
            layOut(Column{list, longest, Buttons{preview, quit}});
        else
            layOut(Column{Column{list, longest, Stretch{}}, Buttons{preview, quit}});
    }

    Button list{"List", [] {}};
    Button longest{"Suppliers without insurance details", [] {}};
    PictureButton preview{"preview", "Preview", [] {}};
    QuitButton quit;
};

/// The same buttons standing straight over the row at the foot, as on a short print menu.
struct ReportsOverTheFoot : Reports {
    // Opened makes its form from the desk alone, so the second layout needs a type of its own to
    // be run by it.
    explicit ReportsOverTheFoot(Desk& desk) : Reports(desk, true) {}
};

/// A box with a button beside it, as "All" beside a supplier, over another box.
class BoxAndButton : public Form {
public:
    explicit BoxAndButton(Desk& desk) : Form(desk, "BoxAndButton", "Box and Button")
    {
        layOut(Column{Fields{Row{supplier, all}, description}, Buttons{quit}});
    }

    QString code;
    QString text;
    TextField supplier{"Supplier", code};
    Button all{"All", [] {}};
    TextField description{"Description", text};
    QuitButton quit;
};

TEST(Button, BesideABoxKeepsToItsHeightSoThatTheLinesStayEven)
{
    applyTheme();
    Desk desk;
    Opened<BoxAndButton> opened(desk);
    auto& [form, user] = opened;
    const QWidget* box = &user.widget("Supplier");
    EXPECT_EQ(form->all.widget()->height(), box->height());
    const int next = user.widget("Description").mapTo(user.window(), QPoint()).y();
    const int first = box->mapTo(user.window(), QPoint()).y();
    // A button higher than the box would push the next line down. With a box of 24 and a gap of 6
    // the lines must lie exactly 30 apart.
    EXPECT_EQ(next - first, box->height() + metrics::gap);
    opened.quit();
}

/// The contacts of a party: pairs of boxes in rows of their own, a lone box, and a box the width of the form.
class Contacts : public Form {
public:
    explicit Contacts(Desk& desk) : Form(desk, "Contacts", "Contacts")
    {
        layOut(Column{Fields{Row{contact, position}, Row{telephone, telephone2}, fax, email}, Buttons{quit}});
    }

    Text<30> name;
    Text<30> role;
    Text<20> tel;
    Text<20> tel2;
    Text<20> faxNo;
    Text<80> mail;
    TextField contact{"Contact", name};
    TextField position{"Position", role};
    TextField telephone{"Telephone", tel};
    TextField telephone2{"or", tel2};
    TextField fax{"Fax. No.", faxNo};
    TextField email{"E-Mail", mail, fullWidth};
    QuitButton quit;
};

TEST(Fields, ABoxInARowKeepsItsOwnWidthThoughTheFormIsWider)
{
    Desk desk;
    Opened<Contacts> opened(desk);
    auto& [form, user] = opened;
    // As wide as the addresses above them make the contacts of a supplier.
    user.window()->resize(1100, user.window()->height());
    // Lets the layout take up the new size before anything is measured.
    QApplication::processEvents();
    const auto width = [&](const char* name) { return user.widget(name).width(); };
    EXPECT_EQ(width("Telephone"), width("Fax. No."));
    EXPECT_EQ(width("or"), width("Fax. No."));
    EXPECT_EQ(width("Contact"), width("Position"));
    // The contact is bound to a text of 30 and the telephone to one of 20, so the widths must
    // follow the texts and not the room in the row.
    EXPECT_GT(width("Contact"), width("Telephone"));
    opened.quit();
}

template <class Menu>
void expectEvenStack()
{
    Desk desk;
    Opened<Menu> opened(desk);
    auto& [form, user] = opened;
    EXPECT_EQ(form->list.widget()->width(), form->longest.widget()->width());
    // Half the longest caption's width is a generous limit: if that button is 240 wide, the
    // picture must stay under 120. A picture button stretched like its neighbours would fail.
    EXPECT_LT(form->preview.widget()->width(), form->longest.widget()->width() / 2);
    opened.quit();
}

TEST(Button, StackedUnderAnotherSharesItsWidthButAPictureKeepsItsOwn)
{
    expectEvenStack<Reports>();
    expectEvenStack<ReportsOverTheFoot>();
}

TEST(Label, ShowsAStatusBeforeTheHandlerEnds)
{
    Desk desk;
    Opened<Working> opened(desk);
    auto& [form, user] = opened;
    user.click("Start");
    EXPECT_EQ(form->seen, QStringList{"Step one ..."});
    EXPECT_FALSE(user.sees("Step one"));
    opened.quit();
}

TEST(Label, PaintsTheBackgroundItIsGivenAndTheUsualOneAfterAnInvalidColour)
{
    Desk desk;
    Label line{"ORDER 'On Hold'"};
    line.setBackground(QColor(255, 255, 128));
    EXPECT_TRUE(line.widget()->autoFillBackground());
    EXPECT_EQ(line.widget()->palette().color(QPalette::Window), QColor(255, 255, 128));
    // The empty braces give a default QColor, which is invalid. That switches the fill off again,
    // so the label shows whatever lies behind it.
    line.setBackground({});
    EXPECT_FALSE(line.widget()->autoFillBackground());
}

// A form may put the captions that it wants read first in bold, a tick box's among them.
TEST(Label, OfAFieldMayBeBoldWhileItsEntryIsNot)
{
    Desk desk;
    QString typed;
    bool ticked = false;
    TextField quantity{"Qty.", typed};
    TickField invoiced{"Invoiced", ticked};
    quantity.setBoldLabel();
    invoiced.setBoldLabel();
    EXPECT_GT(quantity.labelWidget()->font().weight(), QFont::Normal);
    EXPECT_EQ(quantity.widget()->font().weight(), QFont::Normal) << "what is typed stays as it was";
    // The field's widget may be a holder that passes the focus on to the real tick box. The
    // caption's type is then to be read from that proxy.
    const QWidget* tickBox = invoiced.widget()->focusProxy() ? invoiced.widget()->focusProxy() : invoiced.widget();
    EXPECT_GT(tickBox->font().weight(), QFont::Normal);
}

/// A list over pages of notes, as in a register.
class ListOverPages : public Form {
public:
    explicit ListOverPages(Desk& desk) : Form(desk, "ListOverPages", "List over pages")
    {
        // The pages are declared before the two notes and are filled only here, in the
        // constructor's body, when all the members exist.
        pages.of({{"Notes", note}, {"Other", other}}).keepsToHeight();
        layOut(Column{list, pages, Buttons{quit}});
    }

    QString text;
    QString more;
    QString listed;
    MemoField list{"List", listed, plainStyle, 3};
    Pages pages;
    MemoField note{"Note", text, plainStyle, 3};
    MemoField other{"Other", more, plainStyle, 3};
    QuitButton quit;
};

TEST(Pages, ThatKeepToTheirHeightLeaveTheSpareHeightToTheList)
{
    Desk desk;
    Opened<ListOverPages> opened(desk);
    auto& [form, user] = opened;
    const int pagesBefore = form->pages.widget()->height();
    const int listBefore = form->list.widget()->height();
    user.window()->resize(user.window()->width(), user.window()->height() + 300);
    QApplication::processEvents();
    EXPECT_EQ(form->pages.widget()->height(), pagesBefore);
    // Of the 300 pixels added, 20 may go astray in the layout, while the pages may not gain even
    // one.
    EXPECT_GE(form->list.widget()->height(), listBefore + 280);
    opened.quit();
}

TEST(Shown, ATextTooLongForItsBoxIsWholeInItsTooltip)
{
    Desk desk;
    Opened<Beside> opened(desk);
    auto& [form, user] = opened;
    QWidget* box = form->prefix.widget();
    const auto tipOver = [box] {
        QToolTip::hideText();
        // The event is sent straight to the box, as if the mouse had rested there, so the test
        // need not wait for a real tooltip.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &event);
        return QToolTip::text();
    };
    EXPECT_EQ(tipOver(), "");
    // The bound text is changed inside the form's guard. The next line relies on the box having
    // taken up the new value when perform returns.
    user.perform([&] { form->guard([&] { form->letter = "VARIATION INSTRUCTED BY THE CLIENT"; }); });
    EXPECT_EQ(tipOver(), "VARIATION INSTRUCTED BY THE CLIENT");
    opened.quit();
}

} // namespace
} // namespace borvantis::test
