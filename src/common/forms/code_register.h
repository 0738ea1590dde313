#pragma once

#include "common/context.h"
#include "common/forms/add_code.h"
#include "common/forms/print_output.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"

namespace borvantis {

/// What tells one code register from another.
struct CodeRegisterWording {
    QString name;
    QString caption;
    AddCodeWording addForm;
    QString addButton = "Add Code";
    /// Also the title of the question.
    QString deleteButton = "Delete Code";
    /// Nothing is shown when it is empty.
    QString deletedMessage = "Code Deleted";
    /// As in "Sorry - Code Already exists".
    QString subject = "Code";
};

/// The register of a code table: code and description in code order, edited in place, with add and delete.
///
///     CodeRegister causes(context, BVTCAUS, {.name = "VariationCauses", .caption = "Variation Causes", ...});
///     causes.grid.column("Client", &VariationCause::client).editable();
///     causes.open();
template <CodeRow Row>
class CodeRegister : public Form {
public:
    CodeRegister(Context& context, const TableOf<Row>& table, CodeRegisterWording wording)
        : Form(context, wording.name, wording.caption),
          grid(wording.caption),
          addRule([this, &table](const Row& row) { return addCode(db_, table, row, wording_.subject); }),
          context_(context),
          db_(context.db()),
          wording_(std::move(wording))
    {
        grid.column("Code", &Row::code);
        grid.column("Description", &Row::descrip).styled(fullWidth).editable(codeDescriptionLength);
        grid.onEdit([this](const Stored<Row>& shown, const Row& edited) { change({shown, edited}); });
        grid.setRowsWanted(14);
        grid.show(inCodeOrder(db_, table));
    }

    /// Runs the register, with any buttons of its own after "Add" and "Delete".
    void open(const Item& ownButtons = {})
    {
        layOut(Column{grid, Buttons{add_, delete_, ownButtons, Stretch{}, close_}});
        run();
    }

    /// Shows a list of the codes, which can be printed from there, and then stands on the first code again.
    void preview(const Layout& list)
    {
        printTo(context_, {.output = PrintOutput::preview}, list);
        grid.first();
        grid.focus();
    }

    Grid<Stored<Row>> grid;
    /// Stores a new code and description. Replace it where adding means more than addCode().
    std::function<Stored<Row>(const Row&)> addRule;

private:
    void add()
    {
        const Row current = grid.current().value_or(Stored<Row>{});
        askForNewCode(desk(), wording_.addForm, {current.code, current.descrip.str()},
                      [this](const NewCode& entry) { store(entry); });
        grid.reload();
        grid.focus();
    }

    void store(const NewCode& entry)
    {
        try {
            grid.select(addRule(Row{.code = entry.code, .descrip = entry.descrip}));
        } catch (const CodeExists&) {
            grid.first();
            throw;
        } catch (const Refusal& refusal) {
            // The rule names the row's members, which the add form holds as a new code's.
            if (refusal.member == MemberName(&Row::code))
                throw Refusal(refusal.text(), refusal.title, &NewCode::code);
            if (refusal.member == MemberName(&Row::descrip))
                throw Refusal(refusal.text(), refusal.title, &NewCode::descrip);
            throw;
        }
    }

    void change(const Edit<Row>& edit)
    {
        if (!changeCode(db_, edit))
            warn("This code has been deleted by another user.");
    }

    void remove()
    {
        const auto current = grid.current();
        if (!current || !confirm("Are You Sure", wording_.deleteButton, MessageIcon::exclamation))
            return;
        if (!deleteCode(db_, *current))
            warn("This code has been deleted by another user.");
        else if (!wording_.deletedMessage.isEmpty())
            warn(wording_.deletedMessage, "Done");
        grid.reload();
        grid.focus();
    }

    Context& context_;
    Database& db_;
    CodeRegisterWording wording_;
    Button add_{wording_.addButton, [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button delete_{wording_.deleteButton, [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    CloseButton close_;
};

} // namespace borvantis
