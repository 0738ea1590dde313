/*
 * Lets the user choose a database from the workstation's list and leaves its folder in
 * settings.dataLocation. pickData() makes sure of the list's folder, opens the list and runs the
 * PickData form over it. There current_ is the entry as stored and shown_ the copy behind the
 * boxes; the grid's rows drive both until editing_ is set, and then the boxes are left to the user
 * until save() or abandon(). makeDatabase() is a separate step on the chosen folder: it asks, then
 * makes the tables.
 */
#include "database/forms/pick_data.h"

#include "common/context.h"
#include "database/forms/list_dialogs.h"
#include "database/forms/make_tabl.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"

#include <QSysInfo>

namespace borvantis::database {
namespace {

/// The entries of the list, each with its folder. In browse mode the boxes follow the list; in edit mode they hold
/// what the user is typing into the entry.
class PickData : public Form {
public:
    PickData(Context& context, DatabaseList& list, const SystemUpdates& systemUpdates)
        : Form(context, "PickData", "Pick Database"), context_(context), list_(list), systemUpdates_(systemUpdates)
    {
        edits(shown_);
        grid.column("Description", &ListEntry::desc).width(36).styled(fullWidth);
        grid.setRowsWanted(14);
        grid.show(list_.entries());
        grid.onRowChange([this] { follow(); });
        grid.onChoose([this] {
            show(grid.current()); // even the row that stood current while nothing was chosen
            selectDatabase();
        });
        grid.onEnter([this] { follow(); });
        grid.enabledWhen([this] { return !editing_; });
        for (Control* browsing : std::initializer_list<Control*>{&add_, &edit_, &find_})
            browsing->enabledWhen([this] { return !editing_; });
        // An entry without a path has nothing to open. selectDatabase() makes the same test again,
        // because a choice made in the grid reaches it without this button.
        select_.enabledWhen([this] { return !editing_ && current_ && !current_->path.trimmed().isEmpty(); });
        delete_.enabledWhen([this] { return !editing_ && current_; });
        for (Control* editing : std::initializer_list<Control*>{&description_, &dataPath_})
            editing->enabledWhen([this] { return editing_; });
        for (Control* editing : std::initializer_list<Control*>{&save_, &abandon_})
            editing->visibleWhen([this] { return editing_; });
        dataPath_.onLeave([this] { shown_.path = asFolder(shown_.path.str()); });
        dataPath_.withButton("folder", "Choose Folder", [this] { chooseDataPath(); });
        description_.setWidth(40);
        dataPath_.setWidth(48);

        // The size is read through QFontInfo because QFont gives -1 for pixels when it was set in
        // points. A resolved 16 becomes 32.
        systemName_.widget()->setFont([font = systemName_.widget()->font()]() mutable {
            font.setPixelSize(QFontInfo(font).pixelSize() * 2);
            font.setWeight(QFont::Bold);
            return font;
        }());
        layOut(Column{
            Item{"Registers Available from This Workstation", headingText},
            Row{grid,
                Column{systemName_, Row{"Version", version_}, Fields{Row{description_, find_}, dataPath_}, Stretch{}}},
            Buttons{add_, edit_, save_, abandon_, delete_, Stretch{}, updates_, select_, close_},
        });
        onOpen([this] { startAtLastProject(); });
        // Until now follow() has ignored row changes, so those caused by startAtLastProject() do
        // not fill the boxes.
        onShown([this] { following_ = true; });
        onActiveAgain([this] { listAgain(); });
        grid.focus();
    }

private:
    void startAtLastProject()
    {
        const QString last = context_.settings.lastProject;
        std::optional<Stored<ListEntry>> found = list_.entries().first();
        // Without a last project the first entry is taken. With one that is not in the list
        // nothing is chosen, although the list may have entries. A text of more than 60 characters
        // cannot be a description and is not looked up.
        if (!last.trimmed().isEmpty())
            found = last.size() <= Text<60>::width ? list_.entries().find(Text<60>(last)) : std::nullopt;
        if (found)
            grid.select(found);
        show(found);
    }

    /// At the form's start the boxes stay empty while no entry matched the last one picked.
    void follow()
    {
        if (following_ && !editing_)
            show(grid.current());
    }

    void show(const std::optional<Stored<ListEntry>>& entry)
    {
        current_ = entry;
        // With no entry the boxes are emptied. shown_ takes a copy, so typing leaves current_ as
        // it was stored.
        shown_ = entry.value_or(Stored<ListEntry>{});
    }

    void listAgain()
    {
        // The list may have changed while another window was in use. During an edit only the grid
        // is reloaded, and what was typed stays.
        grid.reload();
        if (!editing_) {
            grid.focus();
            follow();
        }
    }

    void showEntry(const Stored<ListEntry>& entry)
    {
        // The grid is reloaded first so that a row just added can be selected. The entry is then
        // read again by its row number, since the caller's copy may be out of date: after save()
        // has changed OLD to NEW, current_ still says OLD.
        grid.reload();
        grid.select(entry);
        show(list_.entries().at(entry.rowNumber));
    }

    void add()
    {
        const NewEntry made = newProj(context_, list_);
        if (made.option == NewOption::added && made.added) {
            showEntry(*made.added);
            grid.focus();
        } else if (made.option == NewOption::byHand) {
            showEntry(list_.placeholder());
            editEntry();
        } else {
            // Reached after a scan, which may have added rows, and also when the dialog was
            // closed.
            grid.reload();
        }
    }

    void editEntry()
    {
        editing_ = true;
        description_.focus();
    }

    void chooseDataPath()
    {
        if (const auto chosen = chooseFolder(desk(), {.title = "Data Path", .start = reached(shown_.path)}))
            shown_.path = asFolder(*chosen);
    }

    void save()
    {
        if (current_) {
            try {
                list_.save({*current_, shown_});
            } catch (const Refusal& refusal) {
                // The same refusal is thrown again with the description as its field. editing_ is
                // still set then, so the user stays in the edit.
                throw Refusal(refusal.text(), refusal.title, &ListEntry::desc);
            }
        }
        // Cleared before the focus moves, because the grid is disabled while editing.
        editing_ = false;
        if (current_)
            showEntry(*current_);
        grid.focus();
    }

    void abandon()
    {
        // While the box still begins with the initial text the edit cannot be left this way: the
        // throw comes before editing_ is cleared.
        if (shown_.desc.startsWith(newDatabase))
            throw Refusal("You must change the project description to something more meaningful.", "Error",
                          &ListEntry::desc);
        editing_ = false;
        grid.focus();
        show(current_ ? list_.entries().at(current_->rowNumber) : std::nullopt);
    }

    void remove()
    {
        if (!current_ || !confirm("Are You Sure", "Delete DataLocation", MessageIcon::exclamation))
            return;
        list_.remove(*current_);
        grid.reload();
        show(grid.current());
        grid.focus();
    }

    void find()
    {
        if (const auto found = findData(context_, list_, current_))
            showEntry(*found);
    }

    void selectDatabase()
    {
        if (editing_ || !current_ || current_->path.trimmed().isEmpty())
            return;
        const QString folder = asFolder(os::localPath(current_->path.trimmed(), context_.installation.mounts));
        // A missing folder is created here. The settings are written only once the folder is
        // there, so after a failure they are as before and the form stays open.
        if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
            warn("System Problem - Unable to Access/Create Folder", "Error");
            return;
        }
        context_.settings.dataLocation = folder;
        // Kept at the list's full width, as stored, so that the settings file holds the entry's description whole.
        context_.settings.lastProject = current_->desc.padded();
        accept();
    }

    /// A folder as this machine reaches it, where an entry may name it by a drive or share.
    QString reached(const Text<250>& path) const
    {
        return path.isBlank() ? QString() : os::localPath(path.trimmed(), context_.installation.mounts);
    }

    void leave()
    {
        if (!confirm("Exit " + systemName, "Leave Now", MessageIcon::exclamation))
            return;
        // An empty location keeps an earlier choice from standing after the user has left.
        context_.settings.dataLocation.clear();
        close();
    }

    Context& context_;
    DatabaseList& list_;
    const SystemUpdates& systemUpdates_;
    std::optional<Stored<ListEntry>> current_;
    ListEntry shown_;
    bool editing_ = false;
    bool following_ = false;

    Grid<Stored<ListEntry>> grid{"Databases"};
    Label systemName_{systemName, blueText};
    Label version_{versionText() + '\n' + QSysInfo::prettyProductName(), boldText};
    TextField description_{"Description", shown_.desc, upperCase};
    Button find_{"Find", [this] { find(); }, {.key = 'F', .icon = "find"}};
    TextField dataPath_{"Data Path", shown_.path};
    Button add_{"Add", [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button edit_{"Edit", [this] { editEntry(); }, {.key = 'E', .icon = "edit"}};
    SaveButton save_{"Save", [this] { save(); }, 'S'};
    // Can share 'A' with Add: this one is visible only while editing, and Add is enabled only when
    // not.
    Button abandon_{"Abandon Changes", [this] { abandon(); }, {.key = 'A', .discards = true}};
    Button delete_{"Delete", [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    // What is stored, even while the entry is being edited.
    Button updates_{"System Updates",
                    [this] { systemUpdates_(context_, reached(current_ ? current_->path : Text<250>())); },
                    {.icon = "web"}};
    Button select_{"Select Database", [this] { selectDatabase(); }, {.key = 'S', .primary = true}};
    QuitButton close_{[this] { leave(); }, "Leave"};
};

/// The list cannot work without its folder; the user is told what to do about it.
bool hasWorkstationFolder(Context& context)
{
    const QString folder = context.places.docLocation;
    // mkpath() also succeeds when the folder is already there.
    if (QDir().mkpath(folder))
        return true;
    const QString text = context.places.docDefault
                             ? "Unable to use the default location for creating list of Query Registers.\n"
                               "Try specifying one on the command line e.g. -P/srv/borvantis/workstation/"
                             : "Unable to use the location specified as a parameter on the command line\n"
                               "for creating list of Query Registers.";
    warn(context, text, "Folder : " + folder + " Does not exist.");
    return false;
}

// A plain question that stores nothing: makeDatabase() goes by whether it was accepted.
class DataMake : public Form {
public:
    explicit DataMake(Context& context) : Form(context, "DataMake", "Data Location")
    {
        layOut(Column{
            Item{"Create New Database", redText | boldText},
            "Are You Sure You Want To Create A New " + systemName + " Database",
            "IN FOLDER: " + context.settings.dataLocation,
            Buttons{ok_, no_},
        });
    }

private:
    Button ok_{"Ok - Create The New Database", [this] { accept(); }, {.key = 'O', .primary = true}};
    Button no_{"No - Do Not Create The New Database\n(take me back to locate one)",
               [this] { close(); },
               {.key = 'N', .escape = true}};
};

} // namespace

bool pickData(Context& context, const SystemUpdates& systemUpdates)
{
    if (!hasWorkstationFolder(context))
        return false;
    // The optional lets the list be built inside the try and live on after it, as PickData keeps a
    // reference to it. A Failure from the form itself is thus not reported as a locked list.
    std::optional<DatabaseList> list;
    try {
        list.emplace(context.files, context.places.docLocation, context.installation.mounts);
    } catch (const Failure&) {
        warn(context, "Unable to Access the list of Query Registers.\nIt seems to be locked!",
             "File: " + context.places.docLocation + "BVTFiles.dbc is Not Available.");
        return false;
    }
    return PickData(context, *list, systemUpdates).run();
}

bool makeDatabase(Context& context)
{
    // The tables are made only after a yes; a no ends the step with false before makeTabl() is
    // called.
    return DataMake(context).run() && makeTabl(context, TablesRun::automatic);
}

} // namespace borvantis::database
