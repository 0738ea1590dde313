#pragma once

// A field edits a variable, usually a member of the form's record. What is typed reaches the variable at once,
// and after every handler the field shows what the variable then holds: handlers read and assign the record.

#include "platform/forms/binding.h"
#include "platform/forms/control.h"
#include "platform/forms/style.h"
#include "platform/values/date.h"

#include <optional>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace borvantis {

/// An entry with its label and its side buttons.
class Field : public Control {
public:
    /// Runs each time the user alters the value: at each key, tick or choice.
    Field& onChange(Handler handler);

    /// Adds a search button, which F7 presses too. It belongs to the field: the focus does not leave for it.
    Field& searchedBy(Handler handler, const QString& toolTip = {});
    /// Adds any other picture button of that kind. F7, without Shift, Ctrl or Alt, presses the first.
    Field& withButton(const QString& icon, const QString& toolTip, Handler handler);
    /// setEnabled() then greys out the entry and its label only, and a read-only entry keeps its side buttons
    /// working: they can still fill a box that may not be typed in.
    Field& keepButtonsEnabled();
    /// The side buttons show only while the entry is enabled, as a spelling check that is offered only while a line
    /// is being corrected. They keep their room while hidden, so that the entry keeps its width.
    Field& showsButtonsOnlyWhileEnabled();
    /// Adds a unit or a hint after the entry: "Months".
    Field& followedBy(const QString& text);
    /// Room for about so many characters, where the column's width is not the right guide.
    Field& setWidth(int characters);

    /// A box that is typed in keeps its usual colour while it has the focus, instead of turning yellow; its frame
    /// still shows the focus.
    Field& withoutFocusColour();

    Field& setReadOnly(bool isReadOnly = true);
    bool isReadOnly() const { return readOnly_; }
    /// The widget that is typed in.
    QWidget* editor() const { return editor_; }

protected:
    Field(QWidget* editor, const QString& label, const void* member, Style style);

    bool has(Style style) const { return (style_ & style) != 0; }
    /// The user altered the value: `store` writes it to the variable, and then the change handlers run.
    void changed(const Handler& store);
    bool keyPressed(const QKeyEvent& key) override;
    bool isBoundTo(const void* member) const override { return member == member_; }
    QWidget* enabledPart() const override;
    QWidget* tabbedButton() const override;

    /// What F8 types.
    QString todayAsText() const;
    void spellCheck(const TextBinding& text, const QString& caption);
    /// A side button that F7 leaves alone, such as the spelling check: F7 belongs to a box's search or calendar.
    Field& withButtonBesideF7(const QString& icon, const QString& toolTip, Handler handler);

private:
    QAbstractButton* addSideButton(const QString& icon, const QString& toolTip, Handler handler);
    void showButtonsAsEnabled();
    void addBeside(QWidget* widget);

    QWidget* editor_;
    const void* member_;
    Style style_;
    bool readOnly_ = false;
    bool buttonsStayEnabled_ = false;
    bool buttonsOnlyWhileEnabled_ = false;
    std::vector<Handler> changeHandlers_;
    std::vector<QAbstractButton*> sideButtons_;
    QAbstractButton* f7Button_ = nullptr;
    QAbstractButton* searchButton_ = nullptr;
};

/// What the fields of one line share: selection on entry, overwrite mode, F8, and the vetting of each key.
class LineField : public Field {
public:
    ~LineField() override;

    /// What the box shows just now.
    QString text() const;

    /// Entered by Tab or Enter, it selects nothing and puts the cursor after the text; a click puts it where it
    /// lands. For a box that is mostly added to, such as a list of e-mail addresses.
    LineField& noSelectionOnEntry();
    bool selectsOnEntry() const { return selectsOnEntry_; }

protected:
    LineField(const QString& label, const void* member, Style style);

    QLineEdit* line() const;
    void showText(const QString& text);
    void entered() override;
    bool keyPressed(const QKeyEvent& key) override;

    /// Whether the box may come to hold this text, which it may put right first.
    virtual bool admits(QString& typed) const = 0;
    virtual void store(const QString& typed) = 0;

private:
    class Vetter;

    bool showing_ = false;
    bool selectsOnEntry_ = true;
};

class TextField : public LineField {
public:
    /// `length` limits typing where the column's width does not. It never cuts a longer stored value.
    TextField(const QString& label, TextBinding text, Style style = plainStyle, int length = 0);

    /// Puts a picked value in and takes the focus, so that leaving vets it as if it had been typed.
    void enter(const QString& text);
    template <std::size_t Width>
    void enter(const Text<Width>& text)
    {
        enter(text.str());
    }

protected:
    void refresh() override;
    bool commit() override;
    bool admits(QString& typed) const override;
    void store(const QString& typed) override;
    void calendarShortcut() override { lookAtCalendar(); }
    void spellCheckShortcut() override;

private:
    TextBinding binding_;
    int length_;
    std::optional<QString> known_;
    /// The length of the value that was last put in from outside, which typing may come back up to.
    qsizetype longestKept_ = 0;
};

/// Masked, and never copied or spell-checked.
class PasswordField : public TextField {
public:
    /// Each character typed shows as `mask`.
    PasswordField(const QString& label, TextBinding text, Style style = plainStyle, int length = 0, QChar mask = '*');

protected:
    void spellCheckShortcut() override {}
};

class AmountField : public LineField {
public:
    /// The picture, such as "999,999,999.99", gives the digits, the places and the commas. Without one they are
    /// the column's, with commas if it has places.
    AmountField(const QString& label, NumberBinding number, std::string_view picture = {}, Style style = plainStyle);
    AmountField(const QString& label, NumberBinding number, Style style)
        : AmountField(label, std::move(number), {}, style)
    {}

protected:
    void refresh() override;
    bool commit() override;
    bool admits(QString& typed) const override;
    void store(const QString& typed) override;

private:
    NumberBinding binding_;
    int wholeDigits_;
    int places_;
    bool grouped_;
    std::optional<Decimal> known_;
};

/// Brings its calendar button, which F7 presses, unless it is given noCalendarButton. It can be empty; a text that
/// is no date keeps the focus.
class DateField : public LineField {
public:
    DateField(const QString& label, Date& date, Style style = plainStyle);

protected:
    void refresh() override;
    bool commit() override;
    bool admits(QString& typed) const override;
    void store(const QString& typed) override;
    void calendarShortcut() override;

private:
    void pick();

    Date& date_;
    std::optional<Date> known_;
};

/// Text of several lines, stored with CR LF. Enter starts a new line and Tab moves on. It takes the spare room.
class MemoField : public Field {
public:
    MemoField(const QString& label, TextBinding text, Style style = plainStyle, int lines = 4);

    /// Adds the spell-check button, whose caption is "Checking Spelling in '<subject>'": by default the label.
    MemoField& spellChecked(const QString& subject = {});
    /// Keeps to its lines, and shows so many while it has the focus.
    MemoField& growsTo(int lines);
    /// Never shows fewer lines than it was given, even when a box that takes the spare height stands below it: an
    /// address cut to two lines looks complete when it is not.
    MemoField& keepsItsLines();
    /// About so many characters across, leaving the spare width to what stands beside it, such as a list.
    MemoField& keepsToWidth(int characters);
    /// For a log that grows while the user watches: each change brings its last line into view.
    MemoField& showsLastLine();
    /// Puts the cursor before the character at this place, with nothing selected, once the box next shows its
    /// variable: where a handler has written a text for the user to complete.
    MemoField& placeCursor(int position);

protected:
    void refresh() override;
    void entered() override;
    bool keyPressed(const QKeyEvent& key) override;
    void calendarShortcut() override { lookAtCalendar(); }
    void spellCheckShortcut() override;

private:
    QPlainTextEdit* box() const;
    QString vetted(QString typed) const;
    void edited();

    TextBinding binding_;
    int limit_ = 0;
    bool showing_ = false;
    bool showsLastLine_ = false;
    std::optional<int> cursorWanted_;
    std::optional<QString> known_;
};

class Spinner : public Field {
public:
    Spinner(const QString& label, NumberBinding number, int lowest, int highest);

protected:
    void refresh() override;
    void entered() override;

private:
    QSpinBox* box() const;

    NumberBinding binding_;
};

} // namespace borvantis
