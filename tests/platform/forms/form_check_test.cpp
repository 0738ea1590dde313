// The driver looks at every form it meets; here it is shown forms that it must refuse.

#include "platform/forms/kit.h"
#include "support/forms/form_check.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A field so many characters wide on a page, and a picture button.
struct Sample : Form {
    Sample(Desk& desk, int characters) : Form(desk, "CheckSample", "Sample")
    {
        remarks.setWidth(characters);
        layOut(Column{pages.of({{"Notes", Fields{remarks}}, {"Terms", Fields{terms}}}), Buttons{help}});
    }
    Text<250> text;
    bool ticked = false;
    Pages pages;
    TextField remarks{"Remarks", text};
    TickField terms{"Terms", ticked};
    PictureButton help{"find", "Find", {}};
};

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
    wide.help.setCaption("");
    EXPECT_THAT(shortfalls(wide), ElementsAre(HasSubstr("more than a 1366 x 768 screen holds"),
                                              HasSubstr("a QPushButton has no accessible name"),
                                              HasSubstr("picture button \"\" has no tooltip")));
}

} // namespace
} // namespace borvantis::test
