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
        workscope.spellChecked();
        layOut(Column{Fields{approvedBy}, workscope, Buttons{closeButton}});
    }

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

} // namespace
} // namespace borvantis::test
