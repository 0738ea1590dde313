#pragma once

#include "platform/forms/kit.h"
#include "platform/store/stored.h"

#include <optional>

namespace borvantis {

/// The add and the edit form of a line of a document, such as an order's item. Adding may store line after line:
/// "Save Item & Continue" stores the line and clears the form for the next, "Save Item & Return" stores it and
/// closes. Quit after lines were stored closes on the last of them, since they are stored already and the list
/// that called the form should stand on it. Editing shows its own save button alone.
template <class Line>
class LineForm : public FormFor<Stored<Line>> {
protected:
    LineForm(Desk& desk, bool adding, const QString& name, const QString& caption, const QString& saveEditCaption)
        : FormFor<Stored<Line>>(desk, name, caption),
          adding_(adding),
          saveChanges_(
              saveEditCaption, [this] { saveEdit(); }, 'S')
    {
        saveAndContinue_.setVisible(adding);
        saveAndReturn_.setVisible(adding);
        saveChanges_.setVisible(!adding);
    }

    bool isAdding() const { return adding_; }

    /// The save buttons, then Quit at the far side.
    Buttons buttons() { return Buttons{saveAndContinue_, saveAndReturn_, saveChanges_, Stretch{}, quit_}; }

    /// Checks the new line and adds it; nothing where a check refused it.
    virtual std::optional<Stored<Line>> added() = 0;
    /// Clears the form for the line after the one just stored.
    virtual void clearAfter(const Stored<Line>& stored) = 0;
    /// Checks the edit and saves it, closing the form on it.
    virtual void saveEdit() = 0;

private:
    std::optional<Stored<Line>> stored()
    {
        auto saved = added();
        if (saved)
            last_ = saved;
        return saved;
    }

    void saveAndGoOn()
    {
        if (const auto saved = stored())
            clearAfter(*saved);
    }

    void saveAndClose()
    {
        if (const auto saved = stored())
            this->finish(*saved);
    }

    void quitting()
    {
        if (last_)
            this->finish(*last_);
        else
            this->close();
    }

    bool adding_;
    std::optional<Stored<Line>> last_;
    SaveButton saveAndContinue_{"Save Item & Continue", [this] { saveAndGoOn(); }, 'C'};
    Button saveAndReturn_{"Save Item & Return", [this] { saveAndClose(); }, {.key = 'R'}};
    SaveButton saveChanges_;
    QuitButton quit_{[this] { quitting(); }};
};

} // namespace borvantis
