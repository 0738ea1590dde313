#pragma once

// What the user asks of a report in its dialog, and the ways in which every report compares its rows with it.

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <QString>

#include <array>
#include <cstddef>

namespace borvantis::reports {

/// The filters of a report dialog as the user left them. A report reads only those its dialog shows; a filter left
/// empty selects every row on that point.
struct Filters {
    Text<10> projectNo;          ///< right-justified, as jobs are stored
    Text<10> party;              ///< a supplier's or a vendor's code
    Date from;                   ///< inclusive
    Date to;                     ///< inclusive; a dialog with one date, such as "Retention Due", has only this
    Text<3> costCode;            ///< right-justified, as cost codes are stored
    Text<3> oType;               ///< an order type
    Decimal minimum;             ///< an amount that a row must exceed
    Text<2> finYear;             ///< a job's financial year; blank for every year
    std::array<bool, 4> ticks{}; ///< each reached by its report's Tick
    int option = 0;              ///< of the dialog's options, counted from 0 in the order they are shown
    Text<3> tType;               ///< a tender enquiry's type, "ENQ" or "JOB"; blank for both
    Text<8> raisedBy;            ///< a user's reference
};

/// A tick box's place in Filters::ticks, named by the report that shows it: `filters.ticks[summaryOnly]`. A place
/// that Filters has no room for does not compile.
class Tick {
public:
    consteval explicit Tick(std::size_t place) : place_(place)
    {
        if (place >= std::tuple_size_v<decltype(Filters::ticks)>)
            throw "Filters has no room for this tick box"; // in a constant expression: refused by the compiler
    }
    constexpr operator std::size_t() const { return place_; }

private:
    std::size_t place_;
};

/// Counts the rows that a selection looks at. The user may stop a long selection with Esc: the rows taken until
/// then are reported.
class Tally {
public:
    virtual ~Tally() = default;
    /// One more row looked at; false once the user has asked to stop.
    virtual bool next() = 0;
    /// The row just taken, for the dialog's message line to show as the selection goes on.
    virtual void note(const QString& /*taken*/) {}
};

/// For selections that nobody stops: the tests, and the reports that are over at once.
class Unstopped final : public Tally {
public:
    bool next() override { return true; }
};

/// The job matches exactly, so that job 123 never takes job 1234.
bool jobMatches(const Filters& filters, const Text<10>& projectNo);
/// A code from the list or the picker is whole, and matches exactly.
bool partyMatches(const Filters& filters, const Text<10>& code);
/// An empty date is earlier than every other, so it is on or before every bound and on or after none.
bool onOrBefore(Date date, Date bound);
bool onOrAfter(Date date, Date bound);
/// Both bounds at once; an empty date is earlier than every other, so it fails a From date.
bool withinDates(const Filters& filters, Date date);
/// The date window in which an empty date always passes, for the reports that list the undated too.
bool withinDatesOrUndated(const Filters& filters, Date date);

} // namespace borvantis::reports
