#include "common/forms/calendar.h"

#include "common/context.h"
#include "common/dates.h"
#include "common/working_days.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <deque>

namespace borvantis {
namespace {

constexpr int cellCount = 35;

/// Five weeks from Sunday. The days of a sixth week take the empty cells at the top.
int cellOf(Date day)
{
    return (firstDay(day).dayOfWeek() % 7 + day.day() - 1) % cellCount;
}

/// The days of a month: one stop for the focus, which shows the selected day as pressed.
class MonthGrid : public Control {
public:
    std::function<QColor(Date)> inkOf;
    std::function<void(Date)> onClick;
    std::function<void(Date)> onRightClick;

    explicit MonthGrid(Date& selected) : Control(new QWidget, "Days"), selected_(selected)
    {
        widget()->setFocusPolicy(Qt::StrongFocus);
        widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* grid = new QGridLayout(widget());
        grid->setContentsMargins({});
        grid->setSpacing(2);
        int column = 0;
        for (const char* weekday : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
            grid->addWidget(new QLabel(weekday), 0, column++, Qt::AlignCenter);
        for (int cell = 0; cell < cellCount; ++cell)
            grid->addWidget(addCell(cell), 1 + cell / 7, cell % 7);
    }

    /// The focus comes round to the days from the buttons: forwards onto the first of them in the order of their
    /// cells, backwards onto the last, and that day is selected as a day stepped onto is.
    void arrive(int direction)
    {
        int cell = direction > 0 ? 0 : cellCount - 1;
        while (days_[cell].isEmpty())
            cell += direction;
        selected_ = days_[cell];
        focus();
    }

protected:
    void refresh() override
    {
        days_ = {};
        for (Date day = firstDay(selected_); day.month() == selected_.month(); day = day.plusDays(1))
            days_[cellOf(day)] = day;
        for (int cell = 0; cell < cellCount; ++cell)
            draw(*cells_[cell], days_[cell]);
    }

    bool keyPressed(const QKeyEvent& key) override
    {
        // Tab and Shift+Tab visit the days one by one before the buttons, as the arrows do.
        const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
            stepOrLeave(-1);
            return true;
        }
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (key.key()) {
        // Users step through the month a day at a time, Up and Down too, so that no day is skipped over.
        case Qt::Key_Left:
        case Qt::Key_Up: stepOrLeave(-1); return true;
        case Qt::Key_Tab:
        case Qt::Key_Right:
        case Qt::Key_Down: stepOrLeave(1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: guard([this] { onClick(selected_); }); return true;
        default: return false;
        }
    }

private:
    QPushButton* addCell(int cell)
    {
        auto* button = cells_[cell] = new QPushButton;
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(button, &QPushButton::clicked, [this, cell] { act([&] { onClick(days_[cell]); }); });
        QObject::connect(button, &QWidget::customContextMenuRequested,
                         [this, cell] { act([&] { onRightClick(days_[cell]); }); });
        return button;
    }

    void draw(QPushButton& cell, Date day) const
    {
        cell.setVisible(!day.isEmpty());
        cell.setText(QString::number(day.day()));
        cell.setStyleSheet(QString("min-width: 2.4em; min-height: 1.9em; padding: 0; border: 1px solid %1;"
                                   "border-radius: 4px; color: %2; background: %3")
                               .arg((day == selected_ ? paper::accent : paper::line).name(), inkOf(day).name(),
                                    (day == selected_ ? paper::focused : paper::entry).name()));
    }

    /// The days are walked in the order of their cells, so the wrapped last days in the top row come before the 1st.
    bool step(int direction)
    {
        for (int cell = cellOf(selected_) + direction; cell >= 0 && cell < cellCount; cell += direction) {
            if (!days_[cell].isEmpty()) {
                selected_ = days_[cell];
                return true;
            }
        }
        return false;
    }

    /// The arrows and Tab walk the month a day at a time, and past its ends on to the buttons.
    void stepOrLeave(int direction)
    {
        bool stepped = false;
        guard([&] { stepped = step(direction); });
        if (!stepped)
            form()->tab(direction > 0);
    }

    Date& selected_;
    std::array<QPushButton*, cellCount> cells_{};
    std::array<Date, cellCount> days_;
};

/// One of the strip's twelve months, at a fixed distance from the selected one.
class MonthButton : public Button {
public:
    MonthButton(const Date& selected, int months, Handler handler)
        : Button("", std::move(handler), {.keyless = true}), selected_(selected), months_(months)
    {
        setInk(months == 0 ? ink::red : ink::blue);
    }

protected:
    void refresh() override { setCaption(selected_.toQDate().addMonths(months_).toString("MMM")); }

private:
    const Date& selected_;
    int months_;
};

class Calendar : public FormFor<Date> {
public:
    Calendar(Context& context, Date start, DaysOff daysOff)
        : FormFor(context, "Calendar", "Calendar"),
          db(context.db()),
          today(context.today()),
          selected(start.isEmpty() ? today : start),
          workingDays(db, context.project.inhibitDays),
          clicks(context.clock)
    {
        days.inkOf = [this](Date day) { return inkOf(day); };
        days.onClick = [this](Date day) {
            selected = day;
            if (clicks.dblClick())
                finish(day);
        };
        days.onRightClick = [this](Date day) { toggle(db, selected = day); };
        days.onKey(Qt::Key_Home, [this] { select(today); });
        days.onKey(Qt::Key_PageUp, [this] { moveMonths(-1); });
        days.onKey(Qt::Key_PageDown, [this] { moveMonths(1); });
        ok.enabledWhen([this, daysOff] { return daysOff == DaysOff::allowed || !workingDays.isDayOff(selected); });

        layOut(Column{
            Row{prevYear, Stretch{}, heading, Stretch{}, nextYear},
            days,
            Matrix{{}, {monthsFrom(-3), monthsFrom(3)}},
            Item{"Use right mouse button to toggle\n'days off'.", redText},
            Buttons{Column{todayButton, Item{context.dateText(today), mutedText}}, Stretch{}, ok, quit},
        });
        setTabOrder({days});
        // The days come first in the order of the focus, so it goes round from the last button to the first day
        // and back from the first button to the last.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down})
            quit.onKey(key, [this] { days.arrive(1); });
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Backtab),
              QKeySequence(Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)})
            prevYear.onKey(key, [this] { days.arrive(-1); });
        days.focus();
    }

private:
    Row monthsFrom(int first)
    {
        std::vector<Item> row;
        for (int months = first; months < first + 6; ++months)
            row.emplace_back(strip.emplace_back(selected, months, [this, months] {
                if (months != 0) // the month shown: nothing to do
                    moveMonths(months);
            }));
        return Row(std::move(row));
    }

    QColor inkOf(Date day) const
    {
        if (workingDays.isHoliday(day))
            return {255, 0, 0};
        if (workingDays.isWeekdayOff(day))
            return {0, 0, 255};
        return day == today ? QColor(0, 128, 0) : QColor(0, 0, 0);
    }

    void moveMonths(int months) { select(selected.plusMonths(months)); }

    void select(Date day)
    {
        if (!day.isEmpty()) // beyond the years that can be stored
            selected = day;
        days.focus();
    }

    Database& db;
    const Date today;
    Date selected;
    const WorkingDays workingDays;
    ClickTimer clicks;

    Label heading{[this] { return selected.toQDate().toString("d MMMM yyyy"); }, headingText | centredText};
    MonthGrid days{selected};
    std::deque<MonthButton> strip;
    Button prevYear{"Prev. Year", [this] { moveMonths(-12); }};
    Button nextYear{"Next Year", [this] { moveMonths(12); }};
    Button todayButton{"Today", [this] { select(today); }};
    SaveButton ok{"Ok", [this] { finish(selected); }, 'O'};
    QuitButton quit;
};

class SelDates : public FormFor<DateRange> {
public:
    SelDates(Context& context, const DateRange& proposed)
        : FormFor(context, "SelDates", "Select Range of Dates"), range(proposed), usualCalendar(context.calendarHook)
    {
        // A report may well begin or end on a day off.
        context.calendarHook = [this, &context](Date start) {
            calendarWasShown = true;
            return calendar(context, start, DaysOff::allowed);
        };
        // The field takes the focus back after its calendar, so the move to "From" waits until it has.
        onTimer(std::chrono::milliseconds(50), [this] {
            if (std::exchange(calendarWasShown, false))
                from.focus();
        });
        // Both buttons read "Clear"; a screen reader needs to say which date each one empties.
        clearFrom.setAccessibleName("Clear From");
        clearTo.setAccessibleName("Clear To");
        layOut(Column{
            Item{"Select Range of Dates", headingText},
            Fields{Row{from, clearFrom}, Row{to, clearTo}},
            Buttons{ok, quit},
        });
    }
    ~SelDates() override { desk().calendarHook = usualCalendar; }

private:
    DateRange range;
    std::function<std::optional<Date>(Date)> usualCalendar;
    bool calendarWasShown = false;

    DateField from{"From", range.from};
    DateField to{"To", range.to};
    Button clearFrom{"Clear", [this] { range.from = {}; }};
    Button clearTo{"Clear", [this] { range.to = {}; }};
    SaveButton ok{"Ok", [this] { finish(range); }, 'O'};
    QuitButton quit;
};

} // namespace

std::optional<Date> calendar(Context& context, Date start, DaysOff daysOff)
{
    return Calendar(context, start, daysOff).ask();
}

std::optional<DateRange> selDates(Context& context, const DateRange& proposed)
{
    return SelDates(context, proposed).ask();
}

} // namespace borvantis
