/*
 * Shows a small form for a code and its description, and hands the entry to the caller's `save`.
 * The form edits its own copy of the current code, so the caller's is untouched.
 */
#include "common/forms/add_code.h"

#include "platform/forms/kit.h"

namespace borvantis {
namespace {

class AddCode : public Form {
public:
    AddCode(Desk& desk, const AddCodeWording& wording, const NewCode& current,
            const std::function<void(const NewCode&)>& save)
        : Form(desk, wording.name, wording.caption),
          entry_(current),
          save_(save),
          code_(wording.codeLabel, entry_.code, wording.numbered ? upperCase | rightJustified : upperCase),
          descrip_("Description", entry_.descrip)
    {
        edits(entry_);
        // Numbered codes are proposed one after the highlighted code, so that adds in a row number themselves.
        if (wording.numbered)
            entry_.code = codeAfter(current.code);
        layOut(Column{Item{wording.caption, headingText}, Fields{code_, descrip_}, Buttons{saveButton_, quit_}});
    }

private:
    void store()
    {
        // accept() comes after the save, so a save that throws never closes the form.
        save_(entry_);
        accept();
    }

    // Declared before the fields, which are built on its members.
    NewCode entry_;
    std::function<void(const NewCode&)> save_;
    TextField code_;
    TextField descrip_;
    SaveButton saveButton_{"Save", [this] { store(); }, 'S'};
    QuitButton quit_;
};

} // namespace

void askForNewCode(Desk& desk, const AddCodeWording& wording, const NewCode& current,
                   const std::function<void(const NewCode&)>& save)
{
    AddCode(desk, wording, current, save).run();
}

} // namespace borvantis
