#pragma once

// A form's layout is one nested expression of these. The tab order is the order in which it names the controls.

#include "platform/forms/control.h"
#include "platform/forms/style.h"

#include <QStringList>

#include <initializer_list>
#include <memory>

class QTabWidget;

namespace borvantis {

/// A control, a text or an arrangement of further items. Item{} is an empty cell.
class Item {
public:
    enum class Kind { nothing, control, text, stretch, column, row, fields, buttons, group, matrix };

    Item() = default;
    Item(Control& control) : kind(Kind::control), control(&control) {}
    Item(const QString& text, Style style = plainStyle) : kind(Kind::text), texts{text}, style(style) {}
    Item(const char* text, Style style = plainStyle) : Item(QString(text), style) {}
    Item(Kind kind, std::vector<Item> items, QStringList texts = {})
        : kind(kind), items(std::move(items)), texts(std::move(texts))
    {}

    Kind kind = Kind::nothing;
    Control* control = nullptr;
    std::vector<Item> items;
    QStringList texts;
    Style style = plainStyle;
};

template <Item::Kind Arranged>
struct Arrangement : Item {
    Arrangement(std::initializer_list<Item> items) : Item(Arranged, items) {}
    explicit Arrangement(std::vector<Item> items) : Item(Arranged, std::move(items)) {}
};

/// One under another. A memo's label stands above it.
using Column = Arrangement<Item::Kind::column>;
/// Side by side, from the left, each with its label before it.
using Row = Arrangement<Item::Kind::row>;
/// One under another with the labels in a column of their own. Of a Row in it, the first label joins that column.
/// Fields that follow one another in a Column line up, and so do those that begin its Rows.
using Fields = Arrangement<Item::Kind::fields>;
/// The row of buttons at the foot of a form: on the right, unless a Stretch among them says otherwise.
using Buttons = Arrangement<Item::Kind::buttons>;

/// Takes the spare room of a Row, Column or Buttons.
struct Stretch : Item {
    Stretch() : Item(Kind::stretch, {}) {}
};

/// A titled panel.
struct Group : Item {
    Group(const QString& title, Item content) : Item(Kind::group, {std::move(content)}, {title}) {}
};

/// Rows of cells under column headings. Its controls show no labels; their names still tell them apart.
///
///     Matrix{{"", "To Date", "Previous"}, {Row{"Gross Value", gross, previous}, Row{"TOTAL", {}, total}}}
struct Matrix : Item {
    Matrix(const QStringList& headings, std::vector<Item> rows) : Item(Kind::matrix, std::move(rows), headings) {}
};

struct Page {
    QString title;
    Item content;
    /// Alt and this key bring the page to the front while it is enabled.
    char key = 0;
};

/// Whether two widgets of one form can be in view at once: not when they stand on different pages of one Pages.
bool showTogether(const QWidget& one, const QWidget& other);

/// Tab pages, counted from 0. A member of the form: `pages.of({{"Workscope", workscope}, {"Payments", Row{...}}})`.
class Pages : public Control {
public:
    Pages();

    Pages& of(std::vector<Page> pages);
    int current() const;
    void setCurrent(int page);
    void setPageEnabled(int page, bool enabled);
    void setPageTitle(int page, const QString& title);
    /// Brings the next page that can be shown to the front, as Ctrl+Tab does from anywhere on the form.
    bool turn(bool forwards);
    /// Runs when another page has come to the front.
    Pages& onChange(Handler handler);
    /// Keeps to the height that its pages ask for, and leaves the spare height to a list above or below it.
    /// Call it before the form is laid out.
    Pages& keepsToHeight();

protected:
    void attached() override;

private:
    friend class Form; // which gives a key to each page that was given none

    QTabWidget* tabs() const;
    void turned();

    std::vector<Page> pages_;
    Handler changeHandler_;
};

} // namespace borvantis
