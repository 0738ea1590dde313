#pragma once

#include "support/forms/driver.h"

#include <QApplication>
#include <QScrollBar>
#include <QSize>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace borvantis::test {

/// The smallest screen in the firm's offices, less the window's frame and title bar.
inline constexpr QSize smallScreenRoom{1366 - 16, 768 - 48};

/// The driver checks that every form's least size fits the smallest screen. This checks more: at the size that the
/// form in front takes there (a register 94 % of the screen, or more as its columns ask, within the room) every grid
/// shows all its columns without scrolling sideways.
inline void expectFitsSmallScreen(const Driver& user)
{
    QWidget* window = user.window();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize opened = QSize(1366 * 94 / 100, smallScreenRoom.height())
                             .expandedTo(window->sizeHint())
                             .boundedTo(smallScreenRoom)
                             .expandedTo(least);
    const QSize before = window->size();
    window->resize(opened);
    QApplication::processEvents();
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        if (grid->isVisible()) {
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << qPrintable(window->objectName());
        }
    }
    window->resize(before);
    QApplication::processEvents();
}

/// Opens each of `forms` in turn, checks it as above and leaves it.
inline void expectEachFitsSmallScreen(const std::vector<std::function<void()>>& forms)
{
    for (const auto& form : forms) {
        Driver user(form);
        expectFitsSmallScreen(user);
        user.abandon();
    }
}

} // namespace borvantis::test
