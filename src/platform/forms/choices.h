#pragma once

#include "platform/forms/fields.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace borvantis {

/// A tick box, with its caption after it.
class TickField : public Field {
public:
    /// Alt and the access key tick or untick it, by way of the leave handler of the field that has the focus.
    TickField(const QString& caption, bool& ticked, Style style = plainStyle, char key = 0);

    /// Shows another caption, keeping the key of the one the box was declared with, so that a caption that names
    /// the firm or a row does not move its key.
    void setCaption(const QString& caption);
    char accessKey() const { return key_; }
    const QString& fixedCaption() const { return fixedCaption_; }
    /// A key that the form chose for a box that was given none.
    void giveAccessKey(char key);

protected:
    void refresh() override;

private:
    QCheckBox* box() const;
    void showKey();

    bool& ticked_;
    char key_;
    QString fixedCaption_;
};

/// A line of a drop-down: the value that is stored, then any further columns. {"CAN", "Cancelled"}.
using Choice = QStringList;

/// A list of one or more columns. A stored value that the list lacks is shown and kept.
class DropDown : public Field {
public:
    DropDown(const QString& label, TextBinding value, std::vector<Choice> choices = {}, Style style = plainStyle);

    DropDown& setChoices(std::vector<Choice> choices);
    /// Shows only the further columns, where the stored value means nothing to the user.
    DropDown& hideValues();

protected:
    void refresh() override;
    void entered() override;

private:
    QComboBox* box() const;
    void fill();
    void addLine(const QString& value, QStringList columns);
    void typed(QString text);
    void store(const QString& value);

    TextBinding binding_;
    std::vector<Choice> choices_;
    bool valuesHidden_ = false;
    std::optional<QString> known_;
};

/// One of a few options. The variable is an int or an enum, and counts the options from 0.
class OptionGroup : public Field {
public:
    template <class Value>
    OptionGroup(const QString& label, Value& chosen, const QStringList& options,
                Qt::Orientation direction = Qt::Vertical, Style style = plainStyle)
        : OptionGroup(
              label, &chosen, [&chosen] { return static_cast<int>(chosen); },
              [&chosen](int option) { chosen = static_cast<Value>(option); }, options, direction, style)
    {}

    /// Each option is known by the group's label and its own text, "Sort By: Supplier", where an option's text alone
    /// is also a field's label on the form.
    OptionGroup& namedWithLabel();

protected:
    void refresh() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    OptionGroup(const QString& label, const void* member, std::function<int()> get, std::function<void(int)> set,
                const QStringList& options, Qt::Orientation direction, Style style);

    std::function<int()> get_;
    QButtonGroup* buttons_;
};

} // namespace borvantis
