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
