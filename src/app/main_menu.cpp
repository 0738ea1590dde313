/*
 * Shows the main menu and the two small choosers behind it, all built from lists of MenuChoice.
 * Menu turns such a list into rows of text and button, and a press calls the choice's destination
 * while the menu stays open beneath. MenuMain refreshes the project's caption and days off when it
 * opens and whenever it becomes active again, so changes made in the forms it leads to are taken
 * up.
 */
#include "app/destinations.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "common/context.h"
#include "common/working_days.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

#include <deque>

namespace borvantis {
namespace {

// The destination is a plain function pointer, so the constants in `to` and this file's own
// functions, such as selOrderType, fit alike.
struct MenuChoice {
    QString caption;
    QString icon;
    Destination destination;
    QString explanation;
};

/// A form of large buttons, each with its explanation beside it.
class Menu : public Form {
public:
    Menu(Context& context, const QString& name, const QString& caption) : Form(context, name, caption), context(context)
    {}

protected:
    // Creates a label and a button for each choice and keeps them in the menu; the rows only
    // arrange them. It is meant for the constructor of a derived menu, as part of its layOut.
    Item rowsOf(const std::vector<MenuChoice>& choices)
    {
        std::vector<Item> rows;
        for (const MenuChoice& choice : choices) {
            // The destination is copied into the handler, because the list may be a temporary that
            // is gone by the time the button is pressed, as with mainChoices().
            Button& button = buttons.emplace_back(
                choice.caption, [this, go = choice.destination] { go(context); },
                ButtonOptions{.icon = choice.icon, .large = true});
            Label& explanation = explanations.emplace_back(choice.explanation, fullWidth);
            // Measured in characters, so that the text column grows with the font: at an average
            // of 7 pixels it is at least 532 wide.
            explanation.widget()->setMinimumWidth(explanation.widget()->fontMetrics().averageCharWidth() * 76);
            // The 12 pixels on the right keep the text off its button.
            explanation.widget()->setContentsMargins(0, 6, 12, 6);
            rows.push_back(Row{explanation, button});
        }
        return Matrix{{}, std::move(rows)};
    }

    Context& context;

private:
    // A deque leaves its elements where they are when it grows at the end. In a vector, the labels
    // and buttons already put into rows would move.
    std::deque<Label> explanations;
    std::deque<Button> buttons;
};

// A menu that offers only its choices and a way back. The layout is made in the constructor's
// body, when closeButton already exists.
class Chooser : public Menu {
public:
    Chooser(Context& context, const QString& name, const QString& caption, const std::vector<MenuChoice>& choices)
        : Menu(context, name, caption)
    {
        layOut(Column{rowsOf(choices), Buttons{closeButton}});
    }

private:
    CloseButton closeButton;
};

void selOrderType(Context& context)
{
    const std::vector<MenuChoice> choices{
        {"Sub-Contract / Services Order", "contracts", to::contracts,
         "Use these where contracts are for services - such as labour - where insurance, H&S and CIS Tax "
         "certification will be applicable. Generally, this kind of order is made up of a description - rather than "
         "a series of items."},
        {"Materials / Plant Orders", "orders", to::orders,
         "Use these where orders are for materials - such as brick/blocks/timber etc - where quantities and unit "
         "costs are specified. Normally, these are made of one or more 'items' and require delivery notes to be paid."},
    };
    // The list is needed only while the chooser is being built; run() then works from the copies
    // in its buttons.
    Chooser(context, "SelOrderType", "Select Contract/Order Type", choices).run();
}

void selSupplierType(Context& context)
{
    const std::vector<MenuChoice> choices{
        {"Sub-Contract / Services Suppliers", "suppliers", to::suppliers,
         "Use these on contracts for services - such as labour - where insurance, H&S and CIS Tax certification will "
         "be required"},
        {"Materials / Plant Vendors", "vendors", to::vendors,
         "Use these on orders for materials - such as brick/blocks/timber etc - where quantities and unit costs are "
         "specified. Normally, these suppliers need QA certification - but not insurance details etc."},
    };
    Chooser(context, "SelSupplierType", "Select Supplier Type", choices).run();
}

// The first and fourth choices open a chooser, since orders and suppliers each come in two kinds,
// and the last opens the utilities. The others lead straight to their forms.
std::vector<MenuChoice> mainChoices()
{
    return {
        {"Contracts & Purchase Orders", "contracts", selOrderType,
         "If you are entering or reviewing Contract or Purchase Order  details. You can click on the 'Contracts & "
         "Purchase Orders' button."},
        {"Material/Plant Receipt Notes", "receipts", to::receipts,
         "For orders for materials and plant, Delivery Notes are expected. You can click on the 'Delivery Notes' "
         "button to review them."},
        {"Despatch Notes", "despatch", to::despatchNotes,
         "If you want to send materials to site, click on the 'Despatch Notes' button to review them."},
        {"Suppliers / Vendors", "suppliers", selSupplierType,
         "If you are entering or reviewing Supplier details. You can click on the 'Suppliers' button."},
        {"Tender Enquiries", "tenders", to::tenderEnquiries,
         "If you are entering or reviewing Tender Equiries. You can click on the 'Tender Equiries' button."},
        {"Reports", "reports", to::reports, "If you need to print a report, you can click on the 'Reports' button."},
        {"Other Utilities", "utilities", othUtils,
         "If you need to make a back-up, or change any other details, click on the 'Other Utilities' button."},
    };
}

/// The version in its ten places, then the sub-version, as every workstation's head has shown it.
QString versionAsStored()
{
    // "1.2" is filled up with seven blanks, so the sub-version starts at the twelfth place. A
    // version longer than ten characters is not cut.
    return programVersion.leftJustified(10) + ' ' + subVersion;
}

// Unlike a Chooser it has no close button: the way out is Quit System, which asks first. Its
// project label takes its text from a function, so that it can follow a change of project number.
class MenuMain : public Menu {
public:
    explicit MenuMain(Context& context) : Menu(context, "MenuMain", "Main Menu")
    {
        QFont large = title.widget()->font();
        // QFontInfo gives the size in pixels even where the font was set in points, for which
        // pixelSize() alone would give -1. The title becomes 8/5 as large in whole numbers: 20
        // gives 32, and 21 gives 33.
        large.setPixelSize(QFontInfo(large).pixelSize() * 8 / 5);
        large.setItalic(true);
        title.widget()->setFont(large);

        layOut(Column{
            Row{logo, title, Stretch{},
                Column{Item{"Version " + versionAsStored(), mutedText | rightAligned}, project, status}},
            Group{"", rowsOf(mainChoices())},
            Buttons{quit},
        });
        // The menu bar lies behind this modal form, so its key is heard here.
        onKey(QKeyCombination(Qt::AltModifier, Qt::Key_A), [&context] { aboutBorvantis(context); });
        // Opening and coming back from another form need the same refresh, hence one method for
        // both.
        onOpen([this] { cameToFront(); });
        onActiveAgain([this] { cameToFront(); });
    }

private:
    void cameToFront()
    {
        // A form opened from here may have left no database or project to work with, and the menu
        // cannot go on without them.
        if (!context.database || context.project.number.isBlank()) {
            closeAllForms(context);
            return;
        }
        // Over a slow share these steps take a moment, and the user sees why the menu does not answer yet.
        status.showNow("Closing Tables ...");
        // Tables left open by the form just closed are shut first. Those opened to read the days
        // off are shut again below, so that none stays open while the menu waits.
        context.db().closeTables();
        if (context.mainWindow) {
            // The number keeps its ten places, so that the name stands at one place in every database's caption.
            context.mainWindow->setWindowTitle(systemName + " Project:" + context.project.number.padded() +
                                               " Name:" + context.project.title.str());
        }
        status.showNow("Opening Tables ...");
        status.showNow("Opening Tables BVTPM");
        // Worked out anew each time; the fixed days from the command line go into it.
        context.project.inhibitDays = inhibitDaysOf(context.db(), context.fixDays);
        context.db().closeTables();
        status.showNow("");
    }

    void askToQuit()
    {
        if (confirm("Quit System", "Exit Now", MessageIcon::exclamation))
            closeAllForms(context);
    }

    Picture logo{"Logo", "borvantis", 3};
    Label title{systemName, headingText | boldText};
    Label project{[this] { return "Project " + context.project.number.str(); }, boldText | rightAligned};
    Label status{"", redText | rightAligned, "Status"};
    // Escape presses this button, so that key also brings the question and does not leave at once.
    Button quit{"Quit System", [this] { askToQuit(); }, {.icon = "close", .escape = true}};
};

} // namespace

void menuMain(Context& context)
{
    MenuMain(context).run();
}

} // namespace borvantis
