/*
 * Builds a whole sample firm in one folder: companion tables, database, users, codes, business
 * records, a back-up and the workstation's list of databases. Builder::run creates the database
 * first and hands the password made there to writeBusiness, which opens the database and calls the
 * writers in turn. Those writers share db_, dice_ and today_, and leave behind what later ones
 * read, such as jobs_, buyer_ and siteManager_. Because the dice are shared, an extra roll or a
 * changed order of writers alters the data that follow.
 */
#include "sample/sample_firm.h"
#include "sample/sample_builder.h"

#include "common/companions.h"
#include "contracts/rules/contract_types.h"
#include "database/rules/creation.h"
#include "database/rules/database_list.h"
#include "database/rules/defaults.h"
#include "database/rules/details.h"
#include "database/rules/lock_file.h"
#include "database/rules/project_record.h"
#include "database/rules/structure_steps.h"
#include "platform/values/clock.h"
#include "sample/sample_names.h"
#include "tables/companions.h"
#include "tables/orders.h"
#include "tables/parameters.h"
#include "tables/vendors.h"
#include "users/rules/users.h"

#include <QTemporaryDir>

namespace borvantis::sample {

// The members are named in the order in which Counts declares them, which designated initialisers
// require. A size other than large gets the small firm.
Counts countsOf(Size size)
{
    if (size == Size::large)
        return {.users = 300,
                .jobs = 1'200,
                .suppliers = 5'000,
                .vendors = 3'000,
                .contracts = 50'000,
                .variations = 100'000,
                .payments = 300'000,
                .orders = 200'000,
                .items = 600'000,
                .despatchNotes = 30'000,
                .despatchItems = 90'000,
                .enquiries = 20'000,
                .tenderers = 100'000,
                .documents = 200'000,
                .pdfRequests = 60};
    // Twelve users is exactly the number of named people, so a small firm gets no generated staff.
    // ADMIN comes on top, which makes 13 logins.
    return {.users = 12,
            .jobs = 14,
            .suppliers = 40,
            .vendors = 16,
            .contracts = 60,
            .variations = 90,
            .payments = 150,
            .orders = 40,
            .items = 130,
            .despatchNotes = 12,
            .despatchItems = 30,
            .enquiries = 12,
            .tenderers = 40,
            .documents = 30,
            .pdfRequests = 12};
}

namespace {

// Job and enquiry codes are kept as right-justified text, so a code must be built here wherever it
// is written or registered, and not from the bare digits.
Text<10> number(int value)
{
    return Text<10>::rightJustified(QString::number(value));
}

/// The people of the firm. The first ones cover every right; the rest of a large firm are surveyors and site staff.
struct Person {
    const char* id;
    const char* forename;
    const char* surname;
    const char* position;
    const char* password;
    // Granted one by one in addPerson; an empty list leaves the user without special rights.
    std::vector<users::Right> rights;
    // Text for the printed list of logins. It is not worked out from the rights above, so the two
    // must be changed together.
    const char* rightsText;
};

// Built on the first call and kept for the rest of the run. writeUsers logs in seven of these
// people by id to fill signatories_, surveyors_, buyer_ and siteManager_, so an id changed here
// must be changed there too.
const std::vector<Person>& namedPeople()
{
    using users::Right;
    static const std::vector<Person> people = {
        {"SUPER", "Alison", "Marsh", "Systems Manager", "KESTREL1", {Right::superUser}, "superuser"},
        {"RHUGHES", "Robert", "Hughes", "Managing Director", "HARBOUR7", {Right::signatory}, "signatory"},
        {"KPATEL", "Kiran", "Patel", "Commercial Director", "MENDIP42", {Right::signatory}, "signatory"},
        {"JEVANS", "Joanne", "Evans", "Financial Controller", "LEDGER88", {Right::accounts}, "accounts"},
        {"MWALKER", "Mark", "Walker", "Chief Buyer", "BRUNEL55", {Right::buySign}, "buy authority"},
        {"SCLARKE", "Sarah", "Clarke", "QA Manager", "AUDIT300", {Right::qa}, "QA"},
        {"DMORGAN", "Darren", "Morgan", "Site Manager", "SCAFFOLD9", {Right::smallOrder}, "small orders"},
        {"TLEWIS", "Tom", "Lewis", "Quantity Surveyor", "QUANTS21", {}, "no rights"},
        {"HTURNER", "Helen", "Turner", "Senior Surveyor", "CLIFTON3", {}, "no rights"},
        {"GPRITCH",
         "Gareth",
         "Pritchard",
         "Contracts Director",
         "SEVERN64",
         {Right::signatory, Right::accounts},
         "signatory, accounts"},
        {"NASHWORT", "Nicola", "Ashworth", "Buyer", "COTSWOLD2", {Right::smallOrder, Right::qa}, "small orders, QA"},
        {"IBENNETT", "Ian", "Bennett", "Estimator", "TENDER77", {}, "no rights"},
    };
    return people;
}

/// What ADMIN changes the password given at creation to.
const char* const adminPassword = "GRANITE1";

// The one place that fixes the layout, used both to write a firm and to find one again; after a
// change here, firmIn no longer finds firms written earlier. The root must already end in "/", as
// names are simply appended: "x/" gives "x/SAMPLE/". The logins stay empty for the caller to fill.
Firm placesIn(const QString& root)
{
    Firm firm;
    firm.database = root + "SAMPLE/";
    firm.quennick = root + "quennick/";
    firm.morrowdesk = root + "morrowdesk/";
    firm.jobFolders = root + "jobs/";
    firm.workstation = root + "workstation/";
    firm.backups = root + "backups/";
    return firm;
}

} // namespace

/// What each kind of subcontractor does, for the names of firms and the descriptions of contracts.
const std::vector<Trade>& trades()
{
    static const std::vector<Trade> list = {
        {"110", "Groundworks", {"Groundworks and drainage", "Foundations and ground beams", "External works"}},
        {"111", "Piling", {"CFA piling", "Sheet piling to basement"}},
        {"120", "Concrete", {"Reinforced concrete frame", "Ground floor slab"}},
        {"210", "Steelwork", {"Structural steel frame", "Secondary steelwork"}},
        {"200", "Brickwork", {"Brickwork and blockwork", "Facing brickwork to elevations"}},
        {"301", "Roofing", {"Roof coverings", "Single ply roofing", "Slating and tiling"}},
        {"320", "Windows", {"Windows and curtain walling", "Aluminium shopfronts"}},
        {"221", "Joinery", {"Carpentry and joinery", "Internal doors and ironmongery"}},
        {"401", "Drylining", {"Partitions and drylining", "Suspended ceilings"}},
        {"400", "Plastering", {"Plastering and screeds", "Floor screeds"}},
        {"510", "Electrical", {"Electrical installation", "Fire alarm and data"}},
        {"500", "Mechanical", {"Mechanical services", "Heating and ventilation"}},
        {"420", "Decorating", {"Painting and decorating"}},
        {"412", "Flooring", {"Floor finishes", "Vinyl and carpet"}},
        {"005", "Scaffolding", {"Scaffolding", "Temporary roof"}},
    };
    return list;
}
// Unlike Builder::createDatabase, this runs no structure steps and drops what makeOrPackTables
// returns. The temporary folder is declared before the database, so it outlives it and is removed
// on return.
void writeEmptyDatabase(const QString& folder)
{
    const QTemporaryDir defaults; // none: the tables start as the program makes them
    QDir().mkpath(folder);
    database::LockedDatabase db(os::localFileSystem(), folder);
    database::makeOrPackTables(db, defaults.path() + '/');
}

// Settles the paths and makes the folders before anything is written into them. The enquiries and
// defaults folders belong to the layout on disk but not to Firm, and the back-up folder is not
// made here.
Builder::Builder(const QString& folder, Size size, const std::function<void(const QString&)>& progress)
    : root_(database::asFolder(folder)), counts_(countsOf(size)), progress_(progress)
{
    firm_ = placesIn(root_);
    defaults_ = root_ + "defaults/";
    for (const QString& made : {firm_.database, firm_.quennick, firm_.morrowdesk, firm_.jobFolders,
                                root_ + "enquiries/", firm_.workstation, defaults_})
        QDir().mkpath(made);
}

// The password travels from createDatabase to writeBusiness because ADMIN's first login needs it.
// The scan comes last, when the Database object of writeBusiness is gone and the exclusive hold
// with it. The Firm returned carries the logins gathered on the way.
Firm Builder::run()
{
    tell("Creating the database");
    const QString createdPassword = createDatabase();
    writeBusiness(createdPassword);
    database::DatabaseList(files(), firm_.workstation).scan(root_);
    return firm_;
}

/// Nobody else can be at the firm while it is written, so it is held exclusively, which spares every read a
/// lock and a look at whether someone else has written meanwhile.
void Builder::writeBusiness(const QString& createdPassword)
{
    Database db(firm_.database, {.access = Access::exclusive, .files = &files()});
    // The writers reach the database through this pointer to a local object, so they may be called
    // only between here and the line that clears it.
    db_ = &db;
    database::createProjectRecord(db, defaults_, "SAMPLE", "KINGSMEAD CONSTRUCTION LTD", true);
    setDetails();
    tell("Writing the job register");
    // Must run before the writers that need jobs: it fills jobs_, and writeDespatchNotes, for one,
    // picks from it by position.
    writeJobRegister();
    tell("Writing the users");
    // Must follow the creation of the database, whose password it uses, and come before the
    // records raised in the name of the buyer or the site manager.
    writeUsers(createdPassword);
    writeCodes();
    tell("Writing the suppliers");
    writeSuppliers();
    tell("Writing the vendors");
    writeVendors();
    tell("Writing the contracts");
    writeContracts();
    tell("Writing the orders");
    writeOrders();
    tell("Writing the despatch notes");
    writeDespatchNotes();
    tell("Writing the tender enquiries");
    writeTenders();
    writeDocuments();
    tell("Writing the tender papers");
    writeTenderPapers();
    writeTemplates();
    writePerformance();
    tell("Archiving the oldest year");
    writeArchivedYear();
    tell("Writing the PDF requests");
    writePdfRequests();
    tell("Backing up the database");
    // Comes after every writer, so that the copy holds the finished data.
    backUp(db);
    db_ = nullptr;
}

/// As a new database is made on a workstation: the defaults beside the program, the tables, then every
/// structure step.
QString Builder::createDatabase()
{
    // The default tables must be in place first, since makeOrPackTables is pointed at their
    // folder. The locked database ends with this method, before writeBusiness opens the same
    // folder for itself.
    database::writeDefaultTables(files(), defaults_, clock_.now());
    database::LockedDatabase db(files(), firm_.database);
    const QString password = database::makeOrPackTables(db, defaults_).adminPassword;
    database::runStructureSteps(db, today_);
    return password;
}

void Builder::setDetails()
{
    // Loaded, changed and saved as a whole, so that details not set below keep the values they
    // had.
    database::Details details = database::loadDetails(*db_, {});
    details.address = "Kingsmead House\r\n14 Portway\r\nBristol\r\nBS11 9DH";
    details.quennickFolder = firm_.quennick;
    details.morrowdeskFolder = firm_.morrowdesk;
    details.copiesNonSimpleLayout = 2;
    details.copiesSimpleLayout = 1;
    details.paymentCopies = 2;
    details.variationCopies = 1;
    details.plantHireCostCode = "020";
    details.narrativeMail = "commercial@kingsmead.example";
    details.expiredInsuranceMail = "accounts@kingsmead.example";
    database::saveDetails(*db_, details);
}

// The job register is the companion product's: it keeps its own jobs and clients, and nothing of ours writes
// them, so they go into its tables as that product would write them.
void Builder::writeJobRegister()
{
    TableFolder quennick(firm_.quennick, {.create = true, .files = &files()});
    const std::initializer_list<const TableDefinition*> jobTables = {&QRVJOBS, &QRVENQ,  &QRVCLNT,
                                                                     &QRVPM,   &QRVDOCS, &QRVPERF};
    // The tables must exist before the transaction below names them. QRVPERF and QRVUSR are
    // created here but get no rows in this method.
    for (const TableDefinition* table : jobTables)
        quennick.create(*table);
    TableFolder morrowdesk(firm_.morrowdesk, {.create = true, .files = &files()});
    morrowdesk.create(QRVUSR);

    Transaction transaction(quennick, QRVJOBS, QRVENQ, QRVCLNT, QRVPM, QRVDOCS);
    // One row holds both folder roots: the enquiries folder goes into the comment, the job folders
    // into the notes.
    transaction.append(QRVPM,
                       {.designator = "0", .code = "-2", .comment = root_ + "enquiries/", .notes = firm_.jobFolders});
    const auto clients = clientNames();
    // The code comes from the client's place in the list, not from its name: the first client,
    // Harbour Estates Ltd, gets SEVERN. Jobs and enquiries refer to clients by the same code,
    // trimmed.
    for (std::size_t i = 0; i < clients.size(); ++i)
        transaction.append(QRVCLNT, {.code = clientCode(static_cast<int>(i)), .desc = clients[i]});

    // Twenty years of jobs, numbered from 1001 in the order they were won; the last few are still enquiries.
    const int firstYear = counts_.jobs > 100 ? 2006 : 2024;
    for (int i = 0; i < counts_.jobs; ++i) {
        Job job;
        const Place& place = dice_.pick(places());
        job.code = number(1001 + i);
        job.client = clientCode(dice_.below(static_cast<int>(clients.size()))).trimmed();
        job.descrip = dice_.pick(jobKinds());
        job.location = QString(dice_.pick(streets())) + ", " + place.town;
        const int span = today_.year() - firstYear;
        // The year grows evenly with i: of 1200 jobs over a span of 20 years, job 600 starts in
        // 2006 + 600 * 20 / 1200 = 2016 and the last one in 2025. The division rounds down, so no
        // job starts in the current year. Days stop at 28, which exists in every month.
        job.startDate = Date(firstYear + i * span / counts_.jobs, 1 + dice_.below(12), 1 + dice_.below(28));
        job.endDate = job.startDate.plusMonths(dice_.between(6, 20));
        job.confirmed = job.startDate.plusDays(-20).toQDate().toString("yyyyMMdd");
        // Two digits with a leading zero, so 2006 becomes "06" and not "6".
        job.finYear = QString::number(job.startDate.year() % 100).rightJustified(2, '0');
        job.consult = QString(dice_.pick(firmWords())) + " Associates";
        job.sector = dice_.pick(std::span<const char* const>(sectors));
        // The stored form is kept, not the job as filled in, because later writers work from what
        // the table returned.
        jobs_.push_back(transaction.append(QRVJOBS, job));
    }
    for (int i = 0; i < 3; ++i) {
        JobEnquiry enquiry;
        enquiry.code = number(480 + i);
        enquiry.client = clientCode(i).trimmed();
        enquiry.descrip = dice_.pick(jobKinds());
        enquiry.location = QString(dice_.pick(streets())) + ", " + dice_.pick(places()).town;
        // The three enquiries were entered 30, 60 and 90 days before today.
        enquiry.entryDate = today_.plusDays(-30 * (i + 1));
        transaction.append(QRVENQ, enquiry);
    }
    transaction.commit();

    // Folders are registered in our own database, not in the register, so this waits until the
    // transaction above has been committed.
    for (const Stored<Job>& job : jobs_)
        registerFolder(*db_, "JOB", job.code, today_);
    // Repeats the codes 480 to 482 given to the enquiries above; the two loops must keep the same
    // start and count.
    for (int i = 0; i < 3; ++i)
        registerFolder(*db_, "ENQ", number(480 + i), today_);
}

Text<10> Builder::clientCode(int place)
{
    // Cut to eight letters, so Kingsmead gives KINGSMEA. Codes stay unique only while the words
    // used differ in their first eight letters. The place isn't checked: it must lie within
    // firmWords, which has 30 entries for 15 clients.
    return QString(firmWords()[static_cast<std::size_t>(place)]).toUpper().left(8);
}

/// ADMIN keeps the password that creation gave, then changes it, as the first user of a new database does.
void Builder::writeUsers(const QString& createdPassword)
{
    // Must come first, since addPerson acts in the name of admin_. value() throws if the login
    // yields no user.
    admin_ = users::logIn(*db_, "ADMIN", createdPassword).value();
    users::changePassword(*db_, admin_, createdPassword, adminPassword, adminPassword);
    firm_.logins.push_back({"ADMIN", adminPassword, "superuser, the first user"});

    for (const Person& person : namedPeople())
        addPerson(person.id, person.forename, person.surname, person.position, person.password, person.rights,
                  person.rightsText);
    // Numbering goes on after the named people, so counts_.users includes them: 300 users means
    // 288 generated here.
    for (int i = static_cast<int>(namedPeople().size()); i < counts_.users; ++i) {
        const QString forename = dice_.pick(forenames());
        const QString surname = dice_.pick(surnames());
        // James O'Connor as number 12 becomes JOCON012: the apostrophe goes before the cut to five
        // letters, and the number keeps ids apart when names repeat.
        const QString id = QString(forename.left(1) + surname).remove('\'').toUpper().left(5) +
                           QString::number(i).rightJustified(3, '0');
        const bool signs = i % 25 == 0;
        const std::vector<users::Right> rights =
            signs ? std::vector{users::Right::signatory} : std::vector<users::Right>{};
        // The remainder keeps the number at six digits, from 100000 to 999999. As 7919 shares no
        // factor with 900000, no two users of this loop get the same password.
        addPerson(id, forename, surname, i % 3 ? "Site Manager" : "Quantity Surveyor",
                  "PW" + QString::number(100000 + i * 7919 % 900000), rights, signs ? "signatory" : "no rights");
    }
    // These logins need the people added above, so they can't move before the loops.
    for (const char* id : {"RHUGHES", "KPATEL", "GPRITCH"})
        signatories_.push_back(logIn(id));
    surveyors_ = {logIn("TLEWIS"), logIn("HTURNER")};
    buyer_ = logIn("MWALKER");
    siteManager_ = logIn("DMORGAN");
}

// Adds the user, stores the rights, then logs in with a reset password and changes it to the
// chosen one, so the account ends up as if its owner had used it. The password is noted in
// passwords_ under the id, and the login joins the list that is printed.
void Builder::addPerson(const QString& id, const QString& forename, const QString& surname, const QString& position,
                        const QString& password, const std::vector<users::Right>& rights, const QString& rightsText)
{
    UserRecord details;
    details.nameRef = id;
    details.forename = forename;
    details.surname = surname;
    details.position = position;
    details.title = isWomansName(forename) ? "Ms" : "Mr";
    details.telNo = "0117 496 " + QString::number(1000 + dice_.below(9000));
    // The apostrophe is dropped here too: O'Connor becomes oconnor.
    details.email = QString(forename.left(1) + '.' + surname).remove('\'').toLower() + "@kingsmead.example";
    // Goes by the wording of the position: "Managing Director" and the like land in BOARD,
    // everyone else in COMM.
    details.dept = position.contains("Director") ? "BOARD" : "COMM";
    const Stored<UserRecord> added = users::addUser(*db_, admin_, details);
    // Each turn builds on the record returned by the last, so the rights add up. The record as
    // added is kept apart, because storeRights takes both the old and the new state.
    UserRecord withRights = added;
    for (const users::Right right : rights)
        withRights = users::withRight(withRights, right, true).user;
    users::storeRights(*db_, admin_, added, withRights);

    const QString first = users::resetPassword(*db_, admin_, added);
    User person = users::logIn(*db_, id, first).value();
    users::changePassword(*db_, person, first, password, password);
    passwords_[id] = password;
    firm_.logins.push_back({id, password, rightsText});
}

// Covers the names in forenameList and those of namedPeople. A name missing here is titled "Mr",
// so a woman's name added to either list must be added here as well.
bool Builder::isWomansName(const QString& forename)
{
    static const QStringList women = {"Sarah",  "Emma",   "Claire",  "Helen", "Joanne", "Rachel", "Lisa",   "Karen",
                                      "Nicola", "Louise", "Siobhan", "Fiona", "Amanda", "Julie",  "Kirsty", "Bethan",
                                      "Megan",  "Sophie", "Hannah",  "Gemma", "Alison", "Kiran"};
    return women.contains(forename);
}

void Builder::writeCodes()
{
    // The standard cost codes go in only when the table is still empty, so codes already supplied
    // at creation aren't added twice.
    if (!(*db_)[BVTCCOD].first()) {
        for (const CostCode& code : database::standardCostCodes())
            addCode(*db_, BVTCCOD, code);
    }
    for (const auto& [code, name] : materialCodes)
        addCode(*db_, BVTMATL, {.code = code, .descrip = name});

    const auto appendix = database::defaultAppendix(files(), defaults_);
    const struct {
        const char* code;
        const char* name;
        int approvals;
        bool simple;
    } contractTypes[] = {{"SC", "Sub-Contract", 2, false},
                         {"LO", "Labour Only Sub-Contract", 2, true},
                         {"SO", "Services Order", 1, true},
                         {"DC", "Design & Build Sub-Contract", 2, false}};
    for (const auto& type : contractTypes) {
        // A type is added with its code, name and appendix text, and the remaining settings follow
        // as a change from the stored record. Only the types without the simple layout, SC and DC,
        // have the appendix switched on.
        const auto added = contracts::addContractType(*db_, {.code = type.code, .descrip = type.name}, appendix);
        ContractType changed = added;
        changed.approvals = type.approvals;
        changed.simpleLyt = type.simple;
        changed.appendix = !type.simple;
        (void)changeCode(*db_, Edit<ContractType>{added, changed});
    }
    for (const VariationType& type :
         {VariationType{.code = "VO", .descrip = "Variation Order", .prefix = "V"},
          VariationType{.code = "DW", .descrip = "Daywork", .prefix = "D"},
          VariationType{.code = "CI", .descrip = "Contract Instruction", .prefix = "C"},
          VariationType{.code = "FA", .descrip = "Final Account", .prefix = "F", .flag = true}})
        addCode(*db_, BVTVTYP, type);
    for (const VariationCause& cause : {VariationCause{.code = "CL", .descrip = "Client Change", .client = true},
                                        VariationCause{.code = "DE", .descrip = "Design Error"},
                                        VariationCause{.code = "UN", .descrip = "Unforeseen Ground"},
                                        VariationCause{.code = "SI", .descrip = "Site Instruction"},
                                        VariationCause{.code = "OM", .descrip = "Omission"}})
        addCode(*db_, BVTCAUS, cause);
    for (const InitiatorType& type :
         {InitiatorType{.code = "ARC", .descrip = "Architect"},
          InitiatorType{.code = "ENG", .descrip = "Structural Engineer"},
          InitiatorType{.code = "CLI", .descrip = "Client"}, InitiatorType{.code = "SM", .descrip = "Site Manager"}})
        addCode(*db_, BVTITYP, type);
    // An order prints as its type's name followed by "Order".
    addCode(*db_, BVTOTYP, {.code = "MAT", .descrip = "Material"});
    addCode(*db_, BVTOTYP, {.code = "PLT", .descrip = "Plant Hire", .rental = true});
    addCode(*db_, BVTOTYP, {.code = "SKP", .descrip = "Skip Hire", .flag = true});
}

/// How many of `total` fall to the `place`-th of `among`, spread evenly so that the totals come out exact.
int Builder::shareOf(int total, int place, int among)
{
    // Takes the difference of two running totals, so rounding never loses any: 30 items over 12
    // notes give 2, 3, 2, 3 and so on, 30 in all. The product needs 64 bits: 90,000 items times
    // 30,000 notes is 2.7 billion, too much for an int. `among` must not be zero.
    const auto upTo = [&](int p) { return static_cast<int>(static_cast<std::int64_t>(total) * p / among); };
    return upTo(place + 1) - upTo(place);
}

Firm writeFirm(const QString& folder, Size size, const std::function<void(const QString&)>& progress)
{
    return Builder(folder, size, progress).run();
}

// Works out the paths without looking at the disk, so a folder without a firm gives an answer just
// the same. The login holds only for firms written with the present adminPassword.
Firm firmIn(const QString& folder)
{
    Firm firm = placesIn(database::asFolder(folder));
    firm.logins.push_back({"ADMIN", adminPassword, "superuser, the first user"});
    return firm;
}

} // namespace borvantis::sample
