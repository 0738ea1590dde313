#pragma once

// Needs no widgets, so that a Context can be a Desk in code that is built without them.

#include "platform/values/date.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace borvantis {

class Form;

/// What all forms share. A hook that is not set does nothing, unless its comment says otherwise.
struct Desk {
    /// How dates are typed and shown. Day first when not set.
    std::function<DateOrder()> dateOrderHook;
    /// The date that F8 types. The machine's when not set.
    std::function<Date()> todayHook;
    /// Runs the calendar on a date, which may be empty, and gives the day chosen.
    std::function<std::optional<Date>(Date)> calendarHook;
    /// Whether the shortcut menu's "Calendar" may run, which takes an open database. It may when not set.
    std::function<bool()> calendarAvailableHook;
    /// Runs the spell checker over a text and gives the corrected text, or nothing if the user cancelled.
    std::function<std::optional<QString>(const QString& text, const QString& caption)> spellCheckHook;
    /// The one error handler: gets what a handler threw that is no Failure. It must not throw; to end the
    /// program it calls closeAllForms(). When not set, the error is shown in a message.
    std::function<void(std::exception_ptr)> errorHook;

    /// Whether typing inserts or overwrites. The Insert key switches it for every field.
    bool insertMode = true;
    /// The window behind the first form, if there is one.
    QWidget* mainWindow = nullptr;
    /// The running forms, the one in front last.
    std::vector<Form*> openForms;
    /// Set by closeAllForms(). From then on no form opens and every question gets its most cautious answer.
    bool ending = false;

    DateOrder dateOrder() const { return dateOrderHook ? dateOrderHook() : DateOrder::dayFirst; }
};

} // namespace borvantis
