// A save check names the member that it refuses, and the form gives the focus to the field bound to that member:
// also when the rule refused a copy of the record, as a rule does that decides on the fresh row in its transaction.

#include "platform/forms/kit.h"
#include "support/forms/driver.h"

#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

struct Entry {
    Text<10> code;
    Text<20> remark;
    Text<8> ref;
};

/// Another record, whose member lies where the entry's code does.
struct Other {
    Text<10> code;
};

class EntryForm : public Form {
public:
    explicit EntryForm(Desk& desk) : Form(desk, "EntryForm", "Entry")
    {
        edits(entry);
        layOut(Column{Fields{code, remark, ref}, Buttons{save, quit}});
    }

    /// What Save does with a copy of the entry.
    std::function<void(Entry)> rule;
    Entry entry;
    TextField code{"Code", entry.code};
    TextField remark{"Remark", entry.remark};
    TextField ref{"Ref", entry.ref};
    Button save{"Save", [this] {
                    if (passes({require(entry, &Entry::code, "Give a code")}))
                        rule(entry);
                }};
    QuitButton quit;
};

TEST(Refusals, TheFormFocusesTheFieldOfTheMemberThatACheckOrARuleNames)
{
    Desk desk;
    EntryForm form(desk);
    Driver user([&] { form.run(); });

    user.click("Ref");
    user.click("Save");
    user.expectMessage("Give a code");
    EXPECT_EQ(user.focused(), "Code") << "a check of the form's own";

    struct Case {
        MemberName refused;
        QString focused;
    };
    for (const Case& test : std::initializer_list<Case>{
             {&Entry::remark, "Remark"},
             {&Entry::ref, "Ref"},
             {&Other::code, "Save"}, // of a record that the form does not edit: the focus stays
             {{}, "Save"},
         }) {
        form.rule = [&](Entry copy) {
            enforce({refuseIf([&copy] { return !copy.code.isBlank(); }, "Refused").at(test.refused)});
        };
        user.type("Code", "A1");
        user.click("Save");
        user.expectMessage("Refused");
        EXPECT_EQ(user.focused(), test.focused) << test.focused.toStdString();
    }
    EXPECT_EQ(MemberName(&Entry::remark), MemberName(&Entry::remark));
    EXPECT_FALSE(MemberName(&Entry::code) == MemberName(&Other::code));
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
