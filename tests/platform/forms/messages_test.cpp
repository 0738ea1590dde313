// Messages quote stored text (supplier names, comments), which must never be read as markup.

#include "platform/forms/kit.h"
#include "support/forms/driver.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

TEST(Messages, ShowStoredTextAsItStands)
{
    Desk desk;
    const QString stored = "<b>Smith & Sons</b> &amp; <a href='x'>co</a>\r\nSecond line";
    Driver user([&] { warn(desk, stored); });
    const auto* text = user.window()->findChild<QLabel*>("text");
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(user.message(), "<b>Smith & Sons</b> &amp; <a href='x'>co</a>\nSecond line");
    EXPECT_EQ(user.expectMessage("Smith & Sons"), "Problem");
    user.expectFinished();
}

// A hasty double click on OK: the first click closes the message, and the second must find nothing to land on.
TEST(Messages, ADoubleClickWhoseFirstClickClosesTheMessageGoesNoFurther)
{
    Desk desk;
    int told = 0;
    Driver user([&] {
        warn(desk, "Told once");
        ++told;
        warn(desk, "Told twice");
    });
    user.doubleClickAt(user.widget("OK"), {4, 4});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(user.expectMessage("Told twice"), "Problem");
    user.expectFinished();
}

TEST(Messages, EnterTakesThePresetAnswerAndEscTheLast)
{
    struct Case {
        Qt::Key key;
        std::optional<Answer> preset;
        Answer given;
    };
    for (const auto& [key, preset, given] :
         {Case{Qt::Key_Return, std::nullopt, Answer::yes}, Case{Qt::Key_Return, Answer::no, Answer::no},
          Case{Qt::Key_Escape, Answer::yes, Answer::cancel}}) {
        Desk desk;
        Answer answer = Answer::ok;
        Driver user([&] {
            answer = showMessage(desk, {"Save?", "Saving", MessageIcon::question, Answers::yesNoCancel, preset});
        });
        EXPECT_EQ(user.caption(), "Saving");
        user.press(key);
        user.expectFinished();
        EXPECT_EQ(answer, given);
    }
}

TEST(Messages, AToolTipWithAngleBracketsIsPlainToo)
{
    Desk desk;
    struct Sample : Form {
        explicit Sample(Desk& desk) : Form(desk, "TipSample", "Tips") { layOut(Column{Buttons{help, closeButton}}); }
        Button help{"Help", {}};
        QuitButton closeButton;
    } form(desk);
    form.help.setToolTip("Costs < 5 & <i>rates</i>");
    EXPECT_EQ(form.help.widget()->toolTip(), "<qt>Costs &lt; 5 &amp; &lt;i&gt;rates&lt;/i&gt;");
    form.help.setToolTip("Plain & simple");
    EXPECT_EQ(form.help.widget()->toolTip(), "Plain & simple");
}

} // namespace
} // namespace borvantis::test
