/*
 * Warns that the open project lacks a recent back-up and lets the user silence the warning. One
 * parameter row serves both ends: its description completes the message, and its flag is cleared
 * when the box is ticked and Ok pressed.
 */
#include "common/forms/back_up_warning.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tables/parameters.h"

namespace borvantis {
namespace {

class WarnBack : public Form {
public:
    explicit WarnBack(Context& context) : Form(context, "WarnBack", "Back Up Not Done"), context(context)
    {
        const QString last = getDescByRef(context.db(), parameter::backup).str();
        // With no description the sentence ends at "backed up", without a stray "since".
        const QString text = "This project has not been backed up" + (last.isEmpty() ? last : " since " + last) +
                             ".\n\nYou should back it up as soon as possible.\n\n"
                             "The back-up and restore features can be selected from the utilities menu.";
        message.setText(text);
        layOut(Column{Row{picture, message}, Buttons{silence, Stretch{}, ok}});
        ok.focus();
    }

private:
    void confirmChoice()
    {
        if (silenced) {
            // A database open for reading only, or without the parameter, cannot keep the choice.
            // The project in memory is still silenced below.
            if (!context.db().isReadOnly() && hasParameter(context.db(), parameter::backup))
                setFlagByRef(context.db(), parameter::backup, false);
            context.project.backupWarning = false;
        }
        accept();
    }

    Context& context;
    // The tick box writes here, and confirmChoice() reads it.
    bool silenced = false;

    Picture picture{"Warning", "backup", 3};
    Label message{"", redText, "Message"};
    TickField silence{"Don't show me this again", silenced, plainStyle, 'D'};
    SaveButton ok{"Ok", [this] { confirmChoice(); }, 'O'};
};

} // namespace

void warnBack(Context& context)
{
    WarnBack(context).run();
}

} // namespace borvantis
