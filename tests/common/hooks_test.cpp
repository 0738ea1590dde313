/*
 * Checks what connectFields attaches to the fields of a form: the spelling checker and the
 * calendar of the shortcut menu. Each test connects the hooks, runs a small sample form under a
 * Driver and compares the variables bound to the fields before and after, so that a field which
 * must not change is seen to keep its value.
 */
#include "common/forms/hooks.h"
#include "platform/forms/kit.h"
#include "support/common/workstation.h"

#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

class Remarks : public Form {
public:
    explicit Remarks(Context& context) : Form(context, "Remarks", "Remarks")
    {
        // Only this field asks for spell checking; approvedBy is read-only and carries the same
        // misspelling to show that it is left alone.
        workscope.spellChecked();
        layOut(Column{Fields{approvedBy}, workscope, Buttons{closeButton}});
    }

    // The strings are declared ahead of the fields that bind to them, and so exist when the fields
    // are constructed.
    QString approver = "Recieved", scope = "Brickwork recieved";
    TextField approvedBy{"Approved By", approver, readOnly};
    MemoField workscope{"Workscope", scope};
    CloseButton closeButton;
};

TEST(Hooks, FieldsAreSpellCheckedOverTheWorkstationsWordLists)
{
    Workstation pc;
    connectFields(pc.context);
    Remarks form(pc.context);
    Driver user([&] { form.run(); });

    // The form itself is still in front afterwards, so no checker opened for the read-only field.
    user.shortcut("Approved By", "Spellcheck");
    user.expectForm("Remarks");

    user.clickBeside("Workscope");
    user.expectForm("Checking Spelling in 'Workscope'");
    user.type("Change To", "received");
    user.click("Change");
    user.expectNotice("Spelling Check Complete");
    user.expectForm("Remarks");
    EXPECT_EQ(form.scope, "Brickwork received");
    EXPECT_EQ(user.value("Workscope"), "Brickwork received");
    EXPECT_EQ(user.focused(), "Workscope");
    EXPECT_EQ(form.approver, "Recieved");
}

class Dates : public Form {
public:
    explicit Dates(Context& context) : Form(context, "Dates", "Dates")
    {
        // A disabled field, for which the shortcut menu must refuse the calendar.
        closed.setEnabled(false);
        layOut(Column{Fields{due, closed, remark}, Buttons{closeButton}});
    }

    Date dueDate{2026, 3, 9}, closedDate;
    QString remarkText = "Call back";
    DateField due{"Due", dueDate};
    DateField closed{"Closed", closedDate};
    TextField remark{"Remark", remarkText};
    CloseButton closeButton;
};

TEST(Hooks, TheShortcutMenusCalendarFillsOnlyAnEnabledDateField)
{
    Workstation pc;
    connectFields(pc.context);
    Dates form(pc.context);
    Driver user([&] { form.run(); });

    user.shortcut("Due", "Calendar");
    user.expectForm("Calendar");
    // The calendar opens at the month of the field's own date, 9 March 2026, so clicking 12 gives
    // 12 March.
    EXPECT_TRUE(user.sees("March 2026"));
    user.click("12");
    user.click("Ok");
    user.expectForm("Dates");
    EXPECT_EQ(form.dueDate, Date(2026, 3, 12));
    EXPECT_EQ(user.focused(), "Due");

    user.shortcut("Remark", "Calendar");
    user.expectForm("Calendar");
    // A text field has no date to start from, so the calendar opens at June 2026, and Ok leaves
    // the text as it was.
    EXPECT_TRUE(user.sees("June 2026"));
    user.click("Ok");
    user.expectForm("Dates");
    EXPECT_EQ(form.remarkText, "Call back");

    EXPECT_THROW(user.shortcut("Closed", "Calendar"), DriverError);
    user.expectForm("Dates");

    // Without a database the calendar does not open. The pointer is kept and put back afterwards,
    // so the context is whole again when the form and workstation are destroyed.
    const auto database = std::exchange(pc.context.database, nullptr);
    user.shortcut("Due", "Calendar");
    user.expectForm("Dates");
    pc.context.database = database;
}

} // namespace
} // namespace borvantis::test
