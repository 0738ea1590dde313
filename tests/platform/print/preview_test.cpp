/*
 * Opens a preview of a small document and works it as a user would, by clicking and pressing keys.
 * Each check reads what the window then shows, so a step depends on the page and zoom left by the
 * one before.
 */
#include "platform/print/forms/preview.h"
#include "support/forms/driver.h"

#include <gtest/gtest.h>

namespace borvantis::print {
namespace {

Document pages(int count)
{
    // The pages say "Sheet 1" and so on, so that their own text cannot be mistaken for the
    // window's "Page 1 of 3".
    Document document{"Costs"};
    for (int page = 1; page <= count; ++page)
        document.pages.push_back({.marks = {.texts = {{{20, 20}, QString("Sheet %1").arg(page), {}}}}});
    return document;
}

// The preview opens maximised on the first page; its buttons and keys page and zoom, and its print button prints.
TEST(Preview, PagesZoomsAndPrintsByButtonsAndKeys)
{
    Desk desk;
    const Document document = pages(3);
    int printed = 0;
    // Counts the calls instead of printing.
    Preview preview(desk, document, [&] { ++printed; });
    test::Driver user([&] { preview.run(); });
    EXPECT_EQ(user.caption(), "Print Preview - Costs");
    EXPECT_TRUE(user.window()->isMaximized());
    EXPECT_TRUE(user.sees("Page 1 of 3"));

    // Next Page on page 3 and Previous Page on page 1 must stay where they are.
    for (const auto& [button, shown] : {std::pair{"Next Page", "Page 2 of 3"},
                                        {"Last Page", "Page 3 of 3"},
                                        {"Next Page", "Page 3 of 3"},
                                        {"Previous Page", "Page 2 of 3"},
                                        {"First Page", "Page 1 of 3"},
                                        {"Previous Page", "Page 1 of 3"}}) {
        user.click(button);
        EXPECT_TRUE(user.sees(shown)) << button << '\n' << user.describe().toStdString();
    }
    user.press(Qt::Key_End);
    EXPECT_TRUE(user.sees("Page 3 of 3"));
    user.press(Qt::Key_Home);
    EXPECT_TRUE(user.sees("Page 1 of 3"));

    EXPECT_TRUE(user.sees("100%"));
    user.click("Zoom In");
    EXPECT_TRUE(user.sees("125%"));
    user.click("Zoom Out");
    EXPECT_TRUE(user.sees("100%"));
    // More steps than are needed to get from 100% to 50%, where zooming out must stop.
    for (int step = 0; step < 5; ++step)
        user.press(Qt::Key_Minus);
    EXPECT_TRUE(user.sees("50%"));
    user.press(Qt::Key_End);
    EXPECT_TRUE(user.sees("Page 3 of 3")); // however small, the last page can be brought up

    user.click("Print");
    user.press(QKeyCombination(Qt::ControlModifier, Qt::Key_P));
    // One from the button and one from Ctrl+P.
    EXPECT_EQ(printed, 2);
    EXPECT_TRUE(user.window()->windowFlags() & Qt::WindowCloseButtonHint);
    user.perform([&] { user.window()->close(); }); // its close box
    user.expectFinished();
}

} // namespace
} // namespace borvantis::print
