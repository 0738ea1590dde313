#pragma once

#include "common/destinations.h"
#include "common/installation.h"
#include "common/places.h"
#include "common/product.h"
#include "common/project.h"
#include "common/settings.h"
#include "common/user.h"
#include "platform/forms/desk.h"
#include "platform/values/clock.h"

#include <memory>

namespace borvantis {

class Database;
namespace os {
class Desktop;
class FileSystem;
class Programs;
} // namespace os
namespace print {
class Printers;
}
namespace net {
class Mailer;
class Http;
} // namespace net
namespace office {
class WordProcessor;
}

/// The world outside the program. Tests put fakes in its place.
struct Services {
    const Clock& clock;
    os::FileSystem& files; ///< through which tables are opened
    os::Desktop& desktop;
    print::Printers& printers;
    net::Mailer& mailer;
    office::WordProcessor& wordProcessor;
    os::Programs& programs; ///< other programs, run and waited for
    net::Http& http;
};

/// Everything that outlasts a form. Forms take it; rules never do: they take the Database, the User and today.
struct Context : Desk, Services {
    Context(const Services& services, const Places& folders) : Services(services), places(folders) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Places places;
    Installation installation;
    Settings settings;                 ///< saveSettings() writes them
    bool settingsWarningGiven = false; ///< a settings file that cannot be written is reported once in a run
    QString fixDays; ///< weekdays off from the command line; when set, they replace those of every database
    /// Where the buttons of a form lead in other folders: filled at start-up, and by a test with its fakes.
    Destinations destinations;

    /// Null while the user is at the list of databases. See openDatabase().
    std::shared_ptr<Database> database;
    Project project;
    User user;
    /// The database is newer than the program, and is open for reading only.
    bool viewOnly = false;
    /// The job materials report's "Outstanding Items Only", as the user last ran it: plant still on hire is what is
    /// chased, so a run starts with it until the user asks otherwise.
    bool outstandingOnly = true;
    /// Files that are held until the program ends, such as the mark that this user is logged in.
    std::vector<std::shared_ptr<void>> heldFiles;

    /// The open database. Asking while there is none is a fault of the program.
    Database& db() const { return database ? *database : throw std::logic_error("No database is open"); }
    Date today() const { return clock.today(); }
    /// In the open database's order of day and month.
    QString dateText(Date date) const { return date.toText(project.dateOrder); }
};

} // namespace borvantis
