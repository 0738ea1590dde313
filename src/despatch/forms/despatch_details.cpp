/*
 * Shows the item lines of one despatch note in a grid and runs a form to add or change a line. The
 * grid is filled by a query on the note's code, while each item form works on its own copy and
 * writes through the despatch rules. What a form gives back, a stored line or nothing, goes to the
 * child list that started it. The add form can save several lines in a row: added stores one and
 * clearAfter prepares the next.
 */
#include "common/context.h"
#include "common/forms/line_form.h"
#include "despatch/forms/despatch_forms.h"
#include "despatch/rules/despatch.h"
#include "platform/forms/child_list.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::despatch {
namespace {

enum class Act { add, edit };

/// The add and the edit form of a line. Editing fixes the item number; adding may save line after line.
class DespatchItemForm : public LineForm<DespatchItem> {
public:
    DespatchItemForm(Context& context, Act act, const Stored<DespatchItem>& loaded)
        : LineForm(context, act == Act::add, act == Act::add ? "AddDespatchItem" : "EditDespatchItem",
                   act == Act::add ? "Add Despatch Item" : "Edit Despatch Item", "Save Changes to Item"),
          db_(context.db()),
          loaded_(loaded),
          item_(loaded)
    {
        edits(item_);
        itemNo.setReadOnly(!isAdding());
        itemNo.onLeave([this] { item_.itemNo = typedItemNo(item_.itemNo.str()); });
        description.spellChecked();
        comments.spellChecked();
        layOut(Column{
            Fields{itemNo, qty},
            description,
            comments,
            buttons(),
        });
        qty.focus();
    }

private:
    std::optional<Stored<DespatchItem>> added() override
    {
        // Done here as well as on leaving the field, so that the checks and the stored line get
        // the number in its final form even if the leave handler has not run.
        item_.itemNo = typedItemNo(item_.itemNo.str());
        if (!passes(itemChecks(item_, true)))
            return std::nullopt;
        return addItem(db_, item_);
    }

    void clearAfter(const Stored<DespatchItem>& saved) override
    {
        // After "999" there is no number to propose: the user types one that the note has not used.
        item_.itemNo = itemNoAfter(saved.itemNo).value_or(Text<3>());
        item_.qty = 0;
        item_.descrip = {};
        item_.comments = {};
        qty.focus();
    }

    void saveEdit() override
    {
        if (!passes(itemChecks(item_, false)))
            return;
        const auto saved = saveItem(db_, {loaded_, item_});
        // Without a stored line to give back, the form warns and closes, whereas a failed check
        // leaves it open for correction.
        if (!saved) {
            warn("The underlying item seems to have been deleted");
            close();
            return;
        }
        finish(*saved);
    }

    Database& db_;
    // The row is held twice: this one stays as it was loaded, `item_` takes the typing, and
    // saveEdit hands over both.
    Stored<DespatchItem> loaded_;
    DespatchItem item_;

    // The fields are bound to parts of `item_`, which therefore has to be declared, and so
    // initialised, before them.
    TextField itemNo{"Item No.", item_.itemNo, upperCase};
    AmountField qty{"Qty.", item_.qty, "99999.99"};
    MemoField description{"Description", item_.descrip, plainStyle, 4};
    MemoField comments{"Comments", item_.comments, plainStyle, 3};
};

std::optional<Stored<DespatchItem>> runAddItem(Context& context, const DespatchNote& note)
{
    Stored<DespatchItem> item{};
    item.despNo = note.code;
    // If no number can be proposed, the form opens with a blank one for the user to fill in.
    item.itemNo = proposeItemNo(context.db(), note.code).value_or(Text<3>());
    return DespatchItemForm(context, Act::add, item).ask();
}

QString firstLine(const DespatchItem& item)
{
    // Cut at the first line break and at 200 characters: "Pump" with "with valve" on the next line
    // shows as "Pump".
    return item.descrip.str().section('\n', 0, 0).left(200);
}

class DespatchDetails : public Form {
public:
    DespatchDetails(Context& context, const DespatchNote& note)
        : Form(context, "DespatchDetails", "Despatch Details"), context_(context), db_(context.db()), note_(note)
    {
        lines.grid.column("Item", &DespatchItem::itemNo);
        lines.grid.column("Quantity", &DespatchItem::qty);
        lines.grid.column("Description", [](const DespatchItem& item) { return firstLine(item); })
            .width(50)
            .styled(fullWidth);
        lines.grid.onChoose([this] { edit(); });
        // The rows are loaded first, so that last has a row to stand on.
        lines.reload();
        lines.grid.last();
        onActiveAgain([this] {
            lines.reload();
            lines.grid.focus();
        });
        // A note without lines asks for its first at once.
        onOpen([this] {
            if (itemsOf(db_, note_.code).isEmpty())
                add();
        });
        layOut(Column{lines.grid, Buttons{addButton, editButton, remove, Stretch{}, close}});
        lines.grid.focus();
    }

private:
    void add()
    {
        lines.add([this] { return runAddItem(context_, note_); });
        lines.grid.focus();
    }

    void edit()
    {
        lines.edit(
            [this](const Stored<DespatchItem>& item) { return DespatchItemForm(context_, Act::edit, item).ask(); });
        lines.grid.focus();
    }

    void removeItem()
    {
        lines.remove([this](const Stored<DespatchItem>& item) {
            // The deletion runs only after a yes, and the list is told true just when both the
            // answer and deleteItem were.
            return confirm("Delete Item " + item.itemNo.str(), "Are You Sure", MessageIcon::exclamation) &&
                   deleteItem(db_, item);
        });
        lines.grid.focus();
    }

    Context& context_;
    Database& db_;
    DespatchNote note_;

    // The list gets the query, not its result, so a reload sees lines changed since the form
    // opened.
    ChildList<DespatchItem> lines{"Items", [this] { return itemsOf(db_, note_.code); }};
    SaveButton addButton{"Add Item", [this] { add(); }, 'A'};
    Button editButton{"Edit Item", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button remove{"Delete Item", [this] { removeItem(); }, {.key = 'D', .icon = "delete"}};
    QuitButton close{{}, "Close"};
};

} // namespace

void despatchDetails(Context& context, const DespatchNote& note)
{
    DespatchDetails(context, note).run();
}

} // namespace borvantis::despatch
