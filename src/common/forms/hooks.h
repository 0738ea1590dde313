#pragma once

namespace borvantis {

struct Context;

/// Gives every form's fields the database's date order, the calendar, the spell checker over the workstation's word
/// lists, and the date that F8 types, which is the day on which this is called. It also starts them in the settings'
/// insert mode.
void connectFields(Context& context);

} // namespace borvantis
