/*
 * Gathers the rarer tasks on four pages of buttons, most of which lead to a form elsewhere.
 * Printer choice and saving defaults start with a question handled here, and their answers go into
 * the settings or the defaults folder. The user's rights decide whether the advanced page can be
 * reached, and are applied when the form opens and each time it becomes active again.
 */
#include "app/destinations.h"
#include "app/menus.h"
#include "common/context.h"
#include "common/forms/notices.h"
#include "database/rules/defaults.h"
#include "maintenance/forms/maintenance_forms.h"
#include "platform/forms/kit.h"
#include "platform/os/desktop.h"
#include "platform/print/printers.h"
#include "tables/database.h"

#include <deque>

namespace borvantis {
namespace {

// Yes takes the system's default at once and stores the word DEFAULT in place of a printer's name.
// No leads to the form where a printer is picked.
void selectDefaultPrinter(Context& context)
{
    if (confirm(context, "Do you want to select the 'Windows DEFAULT' Printer", "Select Default",
                MessageIcon::exclamation)) {
        context.printers.selectSystemDefault();
        context.settings.printerName = "DEFAULT";
        saveSettings(context);
    } else {
        to::setPrinter(context);
    }
}

void selectPdfPrinter(Context& context)
{
    // Clearing is offered only if a PDF printer is set. With none set, or after a No, the form for
    // choosing one opens, so a user who wants another printer answers No first.
    if (!context.settings.acrobat.isEmpty() &&
        confirm(context, "Do you want to Clear the PDF Printer (i.e. Select None)", "Clear Selection",
                MessageIcon::exclamation)) {
        context.settings.acrobat.clear();
        saveSettings(context);
    } else {
        to::setAcrobatPrinter(context);
    }
}

void saveDefaults(Context& context)
{
    if (!confirm(context, "Save current Database settings as defaults for new Databases", "Are You Sure",
                 MessageIcon::exclamation))
        return;
    // Only the open database is read. The defaults go to the workstation's folder, which
    // makeWorkingFolders creates on the way in.
    database::saveAsDefaults(context.db(), context.places.defaultsFolder());
    warn(context, "Saved Database Settings", "Ok");
}

// Each page is made by a method that creates its buttons and arranges them in pairs. The form
// keeps the buttons, and a press runs the destination on top of it.
class OthUtils : public Form {
public:
    explicit OthUtils(Context& context) : Form(context, "OthUtils", "Other Utilities"), context(context)
    {
        // The order of the pages fixes their numbers, and the enum below has to match it: User
        // Features is 0 and Advanced is 1.
        pages.of({
            {"User Features", userFeatures()},
            {"Advanced Settings / Utilities", advanced(), 'A'},
            {"Import / Export Back-Up & Restore", Column{backUp(), insertMode, Stretch{}}, 'I'},
            {"System Updates", updates()},
        });
        layOut(Column{pages, Buttons{closeButton}});

        // The tick is bound to the stored setting, which holds the new value by now. It is copied
        // to the context for this session and saved for the next.
        insertMode.onChange([&context] {
            context.insertMode = context.settings.insertMode;
            saveSettings(context);
        });
        onOpen([this] { applyRights(); });
        onActiveAgain([this] { applyRights(); });
    }

private:
    enum { userPage, advancedPage };

    // Packing changes the tables, so it is the one button here that viewing disables. That is
    // settled once, when the form is built.
    Item userFeatures()
    {
        return inPairs({
            button("Select Default Printer", "print", selectDefaultPrinter, 'P'),
            button("Select PDF Printer", "pdf", selectPdfPrinter),
            button("Change Password", "password", to::password),
            button("Pack and Reindex", "database", to::packAndReindex, 'x').setEnabled(!context.viewOnly),
            button("Cost Codes", "list", to::costCodes),
            button("Plant / Materials", "orders", to::materials),
            button("Acrobat File Scanner", "find", to::acrobatFileScanner),
            button("Mail Server Details", "mail", to::mailLoc),
        });
    }

    // These buttons make no check of their own; applyRights shuts the page as a whole.
    Item advanced()
    {
        return inPairs({
            button("Change Project Details", "edit", to::editProj),
            button("Users", "users", to::users),
            button("Contract Types", "contracts", to::contractTypes),
            button("Variation Types", "list", to::variationTypes),
            button("Initiator Types", "list", to::initiatorTypes),
            button("Variation Causes", "list", to::variationCauses),
            button("Tender Enquiry Templates", "tenders", to::tenderEnqTemplates),
            button("Order Types", "orders", to::orderTypes),
            button("Create Archive", "archive", to::archive),
            button("Change Database No.", "database", to::chanProj, 'C'),
        });
    }

    Item backUp()
    {
        return inPairs({
            button("Back-Up Data", "backup", to::backup, 'B'),
            button("Restore Data", "restore", to::restore, 'R'),
            button("Location of Zip program", "folder", to::zipLoc, 'Z'),
            button("Save Settings as Defaults for New Projects", "save", saveDefaults, 'S'),
        });
    }

    Item updates()
    {
        return inPairs({
            button("Location to Check for Updates", "folder", to::checkUpdateLocation, 'U'),
            button("Check On-line for Updates", "web", to::onlineUpdate),
            button("Show Modification History", "document", maintenance::showModificationHistory),
        });
    }

    // A key of 0 means no shortcut. The reference returned stays valid while more buttons are
    // added, because a deque does not move its elements when it grows at the end.
    Button& button(const QString& caption, const QString& icon, Destination go, char key = 0)
    {
        return buttons.emplace_back(
            caption, [this, go] { go(context); }, ButtonOptions{.key = key, .icon = icon, .large = true});
    }

    static Item inPairs(const std::vector<Item>& items)
    {
        std::vector<Item> rows;
        // An odd number leaves the last right-hand place empty: the three buttons of System
        // Updates give two rows, the second with a blank Item.
        for (std::size_t left = 0; left < items.size(); left += 2)
            rows.push_back(Row{items[left], left + 1 < items.size() ? items[left + 1] : Item{}});
        return Matrix{{}, std::move(rows)};
    }

    // A super user who is only viewing may not administer either.
    bool mayAdminister() const { return context.user.superUser && !context.viewOnly; }

    /// Again after every form, since the user register may have changed this user's rights.
    void applyRights()
    {
        // Leaves the advanced page before it is disabled, so that a user who has just lost the
        // right is not left standing on it. Whoever keeps the right stays on the current page.
        if (!mayAdminister())
            pages.setCurrent(userPage);
        pages.setPageEnabled(advancedPage, mayAdminister());
    }

    // Has to stay above insertMode, whose initialiser reads the settings through it; members are
    // initialised in the order of their declaration.
    Context& context;
    Pages pages;
    std::deque<Button> buttons;
    TickField insertMode{"Start Text Entry in 'Insert Mode' (on this PC)", context.settings.insertMode};
    CloseButton closeButton;
};

} // namespace

void othUtils(Context& context)
{
    OthUtils(context).run();
}

} // namespace borvantis
