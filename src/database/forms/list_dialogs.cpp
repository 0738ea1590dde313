/*
 * Holds the two dialogs that add to the list of databases and search it, each run through a plain
 * function that returns its answer by value. In NewProj the chosen option decides which boxes can
 * be used, what the confirming button says and what ok() does: add one entry, send the user back
 * to type it in, or scan a folder. FindData walks through the entries and answers with the first
 * match. Closing a dialog gives NewOption::closed or an empty optional.
 */
#include "database/forms/list_dialogs.h"

#include "common/context.h"
#include "common/file_functions.h"
#include "common/text_functions.h"
#include "platform/forms/kit.h"

namespace borvantis::database {
namespace {

// One way of adding: its caption in the option group, and the explanation, button text and button
// key that applyOption() puts up when it is chosen.
struct NewWay {
    QString caption;
    QString explanation;
    QString ok;
    char key;
};

const std::array<NewWay, 3>& newWays()
{
    // The place in this array is the value of way_. ok() switches on 0, 1 and 2, so a change of
    // order here must be made there and in the enabledWhen conditions too.
    static const std::array<NewWay, 3> ways{{
        {"1. Specify Details Below (normally for Completely New Databases)",
         "Use this option to create new databases in new folders based on THE CURRENT BASE FOLDER AND THE DATABASE "
         "NUMBER - WHICH YOU CAN ENTER BELOW.\nIf you are TRYING TO ACCESS AN EXISTING DATABASE FROM THIS "
         "WORKSTATION SELECT OPTION 2.",
         "Ok Create Me a New Database", 'O'},
        {"2. Specify Details On Database List (normally for Existing Databases)",
         "Use this option to gain access to existing databases from this WORKSTATION - YOU WILL BE TAKEN BACK TO THE "
         "LIST OF DATABASES AND WILL HAVE TO COMPLETE THE PATH AND DESCRIPTION MANUALLY.",
         "Take Me Back and Let Me Look for The Database", 'T'},
        {"3. Add All Databases below specified Data Path",
         "Use this option to get " + systemName +
             " to look for, and add, any databases\nTHAT ARE BELOW THE DATA PATH YOU SPECIFY.\nTHIS OPTION IS USEFUL "
             "IF YOU HAVE LOST YOUR LIST OF DATABASES, OR WISH TO BRING IT UP TO DATE.",
         "Start looking for databases", 'S'},
    }};
    return ways;
}

class NewProj : public FormFor<NewEntry> {
public:
    NewProj(Context& context, DatabaseList& list)
        : FormFor(context, "NewProj", "New Database"),
          list_(list),
          basePath_(asFolder(context.settings.basePath)),
          pathText_(basePath_)
    {
        option_.onChange([this] { applyOption(); });
        abbreviation_.onLeave([this] { followAbbreviation(); });
        for (Control* detail : std::initializer_list<Control*>{&abbreviation_, &description_})
            detail->enabledWhen([this] { return way_ == 0; });
        // The path can be typed only for a scan; with the first way it shows what
        // followAbbreviation() works out.
        path_.enabledWhen([this] { return way_ == 2; });
        path_.withButton("folder", "Choose Folder", [this] { chooseDataPath(); });
        layOut(Column{
            Item{"Add New Database", headingText},
            status_,
            option_,
            explanation_,
            Fields{abbreviation_, description_, path_},
            Buttons{ok_, Stretch{}, close_},
        });
        // The button and the explanation are built with empty texts, so the first option is
        // applied once here.
        applyOption();
        abbreviation_.focus();
    }

private:
    void applyOption()
    {
        const NewWay& way = newWays().at(static_cast<std::size_t>(way_));
        explanation_.setText(way.explanation);
        ok_.setCaption(way.ok, way.key);
    }

    void followAbbreviation()
    {
        const QString typed = withoutTrailingBlanks(abbreviationText_);
        // The abbreviation becomes the title only while the title is still the initial text, so
        // one already typed, or taken from an earlier abbreviation, stays.
        if (descText_ == newDatabase)
            descText_ = typed;
        const QString folder = dosFile(typed).trimmed();
        // With a base path of /data/ and a folder name of 123 the path becomes /data/123/; an
        // empty name falls back to the base path itself rather than to /data//.
        pathText_ = folder.isEmpty() ? basePath_ : basePath_ + folder + '/';
    }

    void chooseDataPath()
    {
        if (const auto chosen = chooseFolder(desk(), {.title = "Data Path", .start = pathText_}))
            pathText_ = asFolder(*chosen);
    }

    void ok()
    {
        switch (way_) {
        case 0: finish({NewOption::added, list_.addNew(descText_, basePath_, pathText_)}); break;
        case 1: finish({NewOption::byHand}); break;
        default: scan();
        }
    }

    void scan()
    {
        setStatus("Checking Base Data Path...");
        pathText_ = asFolder(pathText_);
        const ScanResult result = list_.scan(
            pathText_, [this](const QString& title) { setStatus("Adding " + title); },
            [this](int possibilities) { setStatus(QString("Found %1 Possibilities...").arg(possibilities, 10)); });
        // The last figure is what remains: 10 possibilities with 3 added and 5 already listed
        // leave 2 folders without data.
        warn(QString("Located :%1 'Real' Possibilities.\n"
                     "ADDED :%2 Database(s) to the list.\n"
                     "%3 Database(s) were found, but already existed in the list.\n"
                     "%4 Folder(s) without any data to add.")
                 .arg(result.possibilities)
                 .arg(result.added)
                 .arg(result.alreadyListed)
                 .arg(result.possibilities - result.added - result.alreadyListed),
             "Done");
        finish({NewOption::scanned});
    }

    void setStatus(const QString& text)
    {
        status_.setText(text);
        // scan() reports from within one long call, so the form is refreshed after each text
        // instead of waiting for the scan to end.
        refresh();
    }

    static QStringList captions()
    {
        QStringList all;
        for (const NewWay& way : newWays())
            all << way.caption;
        return all;
    }

    DatabaseList& list_;
    // Must stay declared before pathText_, which is initialised from it, just as way_ and the
    // texts must come before the controls built on them: members are initialised in the order of
    // declaration.
    QString basePath_;
    int way_ = 0;
    QString abbreviationText_;
    Text<60> descText_ = newDatabase;
    QString pathText_;

    Label status_{"", redText | boldText};
    OptionGroup option_{"Add By", way_, captions(), Qt::Vertical, noLabel};
    Label explanation_{"", fullWidth};
    TextField abbreviation_{"Database Number or Abbreviation", abbreviationText_, upperCase, 10};
    TextField description_{"Database Title or Description", descText_, upperCase};
    TextField path_{"Data Path", pathText_, plainStyle, Text<250>::width};
    Button ok_{"", [this] { ok(); }, {.key = 'O', .primary = true}};
    QuitButton close_;
};

class FindData : public FormFor<Stored<ListEntry>> {
public:
    FindData(Context& context, const DatabaseList& list, const std::optional<Stored<ListEntry>>& current)
        : FormFor(context, "FindData", "Find Project"), list_(list), current_(current)
    {
        layOut(Column{
            status_,
            Fields{text_},
            matching_,
            Buttons{fromFirst_, fromCurrent_, Stretch{}, close_},
        });
        text_.focus();
    }

private:
    void search(bool fromFirst)
    {
        const auto entries = list_.entries().toVector();
        std::size_t start = 0;
        if (!fromFirst && current_) {
            // The current entry is found by its row number. If it is at place 4 and matches, the
            // search begins at 5, so a repeated search moves on. If it is no longer in the list,
            // the search begins past the end and finds nothing.
            const auto here = std::ranges::find(entries, current_->rowNumber, &Stored<ListEntry>::rowNumber);
            start = static_cast<std::size_t>(here - entries.begin());
            if (here != entries.end() && matches(*here))
                ++start;
        }
        // The search does not wrap round: entries before the start are not looked at.
        for (std::size_t place = start; place < entries.size(); ++place) {
            status_.setText(QString("Searching...%1").arg(place - start, 8));
            if (matches(entries[place]))
                return finish(entries[place]);
        }
        status_.setText("Enter Details to search for project");
        warn("Cannot Locate Any Projects ", "Error");
    }

    bool matches(const ListEntry& entry) const
    {
        // The option group counts from 0 and MatchMode is given one more, so the initial 2,
        // Contains, goes in as 3.
        return worksOut(static_cast<MatchMode>(mode_ + 1), searchText_.trimmed(), entry.desc.str());
    }

    const DatabaseList& list_;
    std::optional<Stored<ListEntry>> current_;
    QString searchText_;
    int mode_ = 2;

    Label status_{"Enter Details to search for project", redText | boldText};
    TextField text_{"Description", searchText_, upperCase, 30};
    OptionGroup matching_{"Matching", mode_, {"Starts", "Ends", "Contains"}, Qt::Horizontal, noLabel};
    Button fromFirst_{"Search From First Project", [this] { search(true); }, {.key = 'I', .icon = "find"}};
    Button fromCurrent_{"Search From Current Project", [this] { search(false); }, {.key = 'C', .icon = "find"}};
    QuitButton close_;
};

} // namespace

NewEntry newProj(Context& context, DatabaseList& list)
{
    return NewProj(context, list).ask().value_or(NewEntry{});
}

std::optional<Stored<ListEntry>> findData(Context& context, const DatabaseList& list,
                                          const std::optional<Stored<ListEntry>>& current)
{
    return FindData(context, list, current).ask();
}

} // namespace borvantis::database
