#pragma once

#include "support/forms/driver.h"

#include <QColor>

namespace borvantis {
class GridBase;
}

namespace borvantis::test {

/// The user's steps in a grid of the form in front:
///
///     GridSteps grid(user);
///     grid.select("ACME");
///     grid.edit("Description", "Roofing");
///     EXPECT_EQ(grid.column("Code"), QStringList({"10", "20"}));
///
/// A cell reads as it shows, without blanks at the ends: a tick as "true" or "false", a picture as its icon's name,
/// options as the one chosen. A step that names no row acts on the current one.
class GridSteps {
public:
    /// Without a name, the first grid on view. It is looked for at each step, so one object serves form after form.
    explicit GridSteps(Driver& user, QString name = {}) : user_(user), name_(std::move(name)) {}

    /// Scrolls to and clicks the first row with a cell that reads so; given a heading, in that column.
    void select(const QString& text, const QString& heading = {});
    /// Clicks the current row's cell, which ticks or clears a tick box.
    void click(const QString& heading);
    /// Without a heading, in the first column.
    void doubleClick(const QString& heading = {});
    void clickHeading(const QString& heading);
    /// Clicks into the cell and types over what it holds. The focus stays there.
    void type(const QString& heading, const QString& text);
    /// As type(), then Tab.
    void edit(const QString& heading, const QString& text);
    void chooseOption(const QString& heading, const QString& option);

    /// The empty text if there is no current row.
    QString cell(const QString& heading) const;
    /// The background of the cell; without a heading, of the first.
    QColor colour(const QString& heading = {}) const;
    bool isEditable(const QString& heading) const;
    /// The rows on screen, which are all rows unless there are more than fit.
    QStringList column(const QString& heading) const;
    /// Likewise, each row's cells joined by "|".
    QStringList rows() const;
    QStringList headings() const;
    /// The heading that is blue.
    QString sortHeading() const;

    GridBase& grid() const;

private:
    int columnOf(const QString& heading) const;
    int currentRow() const;
    QPoint reach(int column);

    Driver& user_;
    QString name_;
};

} // namespace borvantis::test
