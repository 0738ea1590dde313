#pragma once

// The kit's own: forms do not include this.

#include "platform/forms/layout.h"

class QBoxLayout;
class QGridLayout;
class QLayout;

namespace borvantis {

/// Turns a layout expression into Qt's layouts, and hands its controls to the form in the order it meets them.
class LayoutBuilder {
public:
    explicit LayoutBuilder(Form& form) : form_(form) {}

    void fill(QWidget& panel, const Item& content, int labelWidth = 0);

private:
    /// `labelWidth` is the width of the column of labels on the item's left edge.
    QLayout* build(const Item& item, int labelWidth);
    QLayout* column(const std::vector<Item>& items, int labelWidth);
    QLayout* row(const std::vector<Item>& items, int labelWidth, bool firstLabelPlaced = false);
    QLayout* fields(const std::vector<Item>& items, int labelWidth);
    QLayout* buttons(const std::vector<Item>& items);
    QLayout* matrix(const Item& item);
    QWidget* group(const Item& item, int labelWidth);
    /// The widget of a control or a text, without any label.
    QWidget* single(const Item& item);

    Form& form_;
};

/// A label that never takes its text for markup.
QLabel* makeText(const QString& text, Style style = plainStyle);

} // namespace borvantis
