#include "sample/sample_firm.h"

#include "common/companions.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/contract_types.h"
#include "contracts/rules/final_account.h"
#include "contracts/rules/printing.h"
#include "contracts/rules/raising.h"
#include "contracts/rules/register_entries.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "database/rules/creation.h"
#include "database/rules/database_list.h"
#include "database/rules/defaults.h"
#include "database/rules/details.h"
#include "database/rules/lock_file.h"
#include "database/rules/project_record.h"
#include "database/rules/structure_steps.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "platform/values/clock.h"
#include "sample/sample_names.h"
#include "suppliers/rules/hs_record.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_record.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/companions.h"
#include "tables/orders.h"
#include "tables/parameters.h"
#include "tables/vendors.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"
#include "variations/rules/payments.h"
#include "variations/rules/valuation.h"
#include "variations/rules/variations.h"
#include "vendors/rules/vendor_record.h"
#include "vendors/rules/vendor_writes.h"

namespace borvantis::sample {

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
                .items = 600'000};
    return {.users = 12,
            .jobs = 14,
            .suppliers = 40,
            .vendors = 16,
            .contracts = 60,
            .variations = 90,
            .payments = 150,
            .orders = 40,
            .items = 130};
}

namespace {

constexpr std::uint64_t seed = 20260615;

Text<10> number(int value)
{
    return Text<10>::rightJustified(QString::number(value));
}

/// Pounds and pence from whole pence.
Decimal pounds(std::int64_t pence)
{
    return Decimal::fromUnits(pence, 2);
}

/// The people of the firm. The first ones cover every right; the rest of a large firm are surveyors and site staff.
struct Person {
    const char* id;
    const char* forename;
    const char* surname;
    const char* position;
    const char* password;
    std::vector<users::Right> rights;
    const char* rightsText;
};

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

struct Trade {
    const char* costCode; ///< as in the standard list
    const char* firmWord;
    std::vector<const char*> works;
};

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

const char* const materialCodes[][2] = {
    {"AGG", "Aggregates & Sand"}, {"BLK", "Bricks & Blocks"},        {"CEM", "Cement & Concrete"},
    {"TIM", "Timber & Sheet"},    {"STL", "Steel & Reinforcement"},  {"DRN", "Drainage Goods"},
    {"INS", "Insulation"},        {"PLS", "Plasterboard & Plaster"}, {"IRN", "Ironmongery"},
    {"ELC", "Electrical Goods"},  {"PLB", "Plumbing & Heating"},     {"PPE", "Safety Equipment & PPE"},
    {"PLT", "Plant Hire"},        {"ACC", "Site Accommodation"},     {"SCF", "Scaffold Hire"},
    {"SKP", "Skips & Waste"}};

/// What ADMIN changes the password given at creation to.
const char* const adminPassword = "GRANITE1";

Firm placesIn(const QString& root)
{
    Firm firm;
    firm.database = root + "SAMPLE/";
    firm.quennick = root + "quennick/";
    firm.morrowdesk = root + "morrowdesk/";
    firm.jobFolders = root + "jobs/";
    firm.workstation = root + "workstation/";
    return firm;
}

/// Gathers the rules' own transactions into one commit every so many steps: a transaction begun inside another
/// joins it, so each rule still decides on the rows as they are, and the disc is written a batch at a time.
class Batch {
public:
    Batch(Database& db, std::vector<TableName> tables, int size) : db_(db), tables_(std::move(tables)), size_(size) {}

    /// Before each step.
    void step()
    {
        if (steps_++ % size_ != 0)
            return;
        if (transaction_)
            transaction_->commit();
        transaction_.emplace(db_, tables_);
    }

    void finish()
    {
        if (transaction_)
            transaction_->commit();
        transaction_.reset();
    }

private:
    Database& db_;
    std::vector<TableName> tables_;
    int size_;
    int steps_ = 0;
    std::optional<Transaction> transaction_;
};

class Builder {
public:
    Builder(const QString& folder, Size size, const std::function<void(const QString&)>& progress)
        : root_(database::asFolder(folder)), counts_(countsOf(size)), progress_(progress)
    {
        firm_ = placesIn(root_);
        defaults_ = root_ + "defaults/";
        for (const QString& made : {firm_.database, firm_.quennick, firm_.morrowdesk, firm_.jobFolders,
                                    root_ + "enquiries/", firm_.workstation, defaults_})
            QDir().mkpath(made);
    }

    Firm run()
    {
        tell("Creating the database");
        const QString createdPassword = createDatabase();
        writeBusiness(createdPassword);
        database::DatabaseList(files(), firm_.workstation).scan(root_);
        return firm_;
    }

private:
    /// Nobody else can be at the firm while it is written, so it is held exclusively, which spares every read a
    /// lock and a look at whether someone else has written meanwhile.
    void writeBusiness(const QString& createdPassword)
    {
        Database db(firm_.database, {.access = Access::exclusive, .files = &files()});
        db_ = &db;
        database::createProjectRecord(db, defaults_, "SAMPLE", "KINGSMEAD CONSTRUCTION LTD", true);
        setDetails();
        tell("Writing the job register");
        writeJobRegister();
        tell("Writing the users");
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
        writePerformance();
        db_ = nullptr;
    }

    static os::FileSystem& files() { return os::unsyncedFileSystem(); }

    void tell(const QString& text) const
    {
        if (progress_)
            progress_(text);
    }

    /// As a new database is made on a workstation: the defaults beside the program, the tables, then every
    /// structure step.
    QString createDatabase()
    {
        database::writeDefaultTables(files(), defaults_, clock_.now());
        database::LockedDatabase db(files(), firm_.database);
        const QString password = database::makeOrPackTables(db, defaults_).adminPassword;
        database::runStructureSteps(db, today_);
        return password;
    }

    void setDetails()
    {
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
    void writeJobRegister()
    {
        TableFolder quennick(firm_.quennick, {.create = true, .files = &files()});
        const std::initializer_list<const TableDefinition*> jobTables = {&QRVJOBS, &QRVENQ,  &QRVCLNT,
                                                                         &QRVPM,   &QRVDOCS, &QRVPERF};
        for (const TableDefinition* table : jobTables)
            quennick.create(*table);
        TableFolder morrowdesk(firm_.morrowdesk, {.create = true, .files = &files()});
        morrowdesk.create(QRVUSR);

        Transaction transaction(quennick, QRVJOBS, QRVENQ, QRVCLNT, QRVPM, QRVDOCS);
        transaction.append(
            QRVPM, {.designator = "0", .code = "-2", .comment = root_ + "enquiries/", .notes = firm_.jobFolders});
        const auto clients = clientNames();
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
            job.startDate = Date(firstYear + i * span / counts_.jobs, 1 + dice_.below(12), 1 + dice_.below(28));
            job.endDate = job.startDate.plusMonths(dice_.between(6, 20));
            job.confirmed = job.startDate.plusDays(-20).toQDate().toString("yyyyMMdd");
            job.finYear = QString::number(job.startDate.year() % 100).rightJustified(2, '0');
            job.consult = QString(dice_.pick(firmWords())) + " Associates";
            job.sector = dice_.pick(std::span<const char* const>(sectors));
            jobs_.push_back(transaction.append(QRVJOBS, job));
        }
        for (int i = 0; i < 3; ++i) {
            JobEnquiry enquiry;
            enquiry.code = number(480 + i);
            enquiry.client = clientCode(i).trimmed();
            enquiry.descrip = dice_.pick(jobKinds());
            enquiry.location = QString(dice_.pick(streets())) + ", " + dice_.pick(places()).town;
            enquiry.entryDate = today_.plusDays(-30 * (i + 1));
            transaction.append(QRVENQ, enquiry);
        }
        transaction.commit();

        for (const Stored<Job>& job : jobs_)
            registerFolder(*db_, "JOB", job.code, today_);
        for (int i = 0; i < 3; ++i)
            registerFolder(*db_, "ENQ", number(480 + i), today_);
    }

    static Text<10> clientCode(int place)
    {
        return QString(firmWords()[static_cast<std::size_t>(place)]).toUpper().left(8);
    }

    /// ADMIN keeps the password that creation gave, then changes it, as the first user of a new database does.
    void writeUsers(const QString& createdPassword)
    {
        admin_ = users::logIn(*db_, "ADMIN", createdPassword).value();
        users::changePassword(*db_, admin_, createdPassword, adminPassword, adminPassword);
        firm_.logins.push_back({"ADMIN", adminPassword, "superuser, the first user"});

        for (const Person& person : namedPeople())
            addPerson(person.id, person.forename, person.surname, person.position, person.password, person.rights,
                      person.rightsText);
        for (int i = static_cast<int>(namedPeople().size()); i < counts_.users; ++i) {
            const QString forename = dice_.pick(forenames());
            const QString surname = dice_.pick(surnames());
            const QString id = QString(forename.left(1) + surname).remove('\'').toUpper().left(5) +
                               QString::number(i).rightJustified(3, '0');
            const bool signs = i % 25 == 0;
            const std::vector<users::Right> rights =
                signs ? std::vector{users::Right::signatory} : std::vector<users::Right>{};
            addPerson(id, forename, surname, i % 3 ? "Site Manager" : "Quantity Surveyor",
                      "PW" + QString::number(100000 + i * 7919 % 900000), rights, signs ? "signatory" : "no rights");
        }
        for (const char* id : {"RHUGHES", "KPATEL", "GPRITCH"})
            signatories_.push_back(logIn(id));
        surveyors_ = {logIn("TLEWIS"), logIn("HTURNER")};
        buyer_ = logIn("MWALKER");
        siteManager_ = logIn("DMORGAN");
    }

    void addPerson(const QString& id, const QString& forename, const QString& surname, const QString& position,
                   const QString& password, const std::vector<users::Right>& rights, const QString& rightsText)
    {
        UserRecord details;
        details.nameRef = id;
        details.forename = forename;
        details.surname = surname;
        details.position = position;
        details.title = isWomansName(forename) ? "Ms" : "Mr";
        details.telNo = "0117 496 " + QString::number(1000 + dice_.below(9000));
        details.email = QString(forename.left(1) + '.' + surname).remove('\'').toLower() + "@kingsmead.example";
        details.dept = position.contains("Director") ? "BOARD" : "COMM";
        const Stored<UserRecord> added = users::addUser(*db_, details);
        UserRecord withRights = added;
        for (const users::Right right : rights)
            withRights = users::withRight(withRights, right, true).user;
        users::storeRights(*db_, added, withRights);

        const QString first = users::resetPassword(*db_, admin_, added);
        User person = users::logIn(*db_, id, first).value();
        users::changePassword(*db_, person, first, password, password);
        passwords_[id] = password;
        firm_.logins.push_back({id, password, rightsText});
    }

    static bool isWomansName(const QString& forename)
    {
        static const QStringList women = {"Sarah",  "Emma",  "Claire", "Helen",  "Joanne",  "Rachel",
                                          "Lisa",   "Karen", "Nicola", "Louise", "Siobhan", "Fiona",
                                          "Amanda", "Julie", "Kirsty", "Bethan", "Megan",   "Sophie",
                                          "Hannah", "Gemma", "Alison", "Kiran"};
        return women.contains(forename);
    }

    User logIn(const QString& id) const { return users::logIn(*db_, id, passwords_.at(id)).value(); }

    void writeCodes()
    {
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
        for (const InitiatorType& type : {InitiatorType{.code = "ARC", .descrip = "Architect"},
                                          InitiatorType{.code = "ENG", .descrip = "Structural Engineer"},
                                          InitiatorType{.code = "CLI", .descrip = "Client"},
                                          InitiatorType{.code = "SM", .descrip = "Site Manager"}})
            addCode(*db_, BVTITYP, type);
        // An order prints as its type's name followed by "Order".
        addCode(*db_, BVTOTYP, {.code = "MAT", .descrip = "Material"});
        addCode(*db_, BVTOTYP, {.code = "PLT", .descrip = "Plant Hire", .rental = true});
        addCode(*db_, BVTOTYP, {.code = "SKP", .descrip = "Skip Hire", .flag = true});
    }

    Supplier inventedSupplier(int i, const Trade& trade, const Place& place)
    {
        Supplier supplier;
        const QString word = dice_.pick(firmWords());
        supplier.desc = (word + ' ' + trade.firmWord + (i % 3 ? " Ltd" : " Services Ltd")).toUpper();
        supplier.code = QString(word.left(4) + QString(trade.firmWord).left(2)).toUpper() +
                        QString::number(i).rightJustified(4, '0');
        supplier.invAddress = address(dice_, place);
        supplier.contact = personName(dice_);
        supplier.contPos = dice_.chance(50) ? "Director" : "Contracts Manager";
        supplier.tfNo = telephone(dice_, place);
        supplier.mobNo = mobile(dice_);
        supplier.vatNo = QString::number(100000000 + dice_.below(899999999));
        supplier.email = "office@" + supplier.code.trimmed().toLower() + ".example";
        const bool lapsed = dice_.chance(8);
        const Date expiry = lapsed ? today_.plusDays(-dice_.between(5, 200)) : today_.plusDays(dice_.between(20, 400));
        supplier.insurance = QString(dice_.pick(insurers())) + ", 10m";
        supplier.insurExp = expiry;
        supplier.taxExmpt = QString::number(1000000000LL + dice_.below(999999999));
        supplier.taxExp = expiry.plusMonths(3);
        supplier.hsRevw = today_.plusDays(-dice_.between(10, 300));
        supplier.hsAdvisor = personName(dice_);
        supplier.emplIns = QString(dice_.pick(insurers())) + ", 5m";
        supplier.emplExp = expiry;
        supplier.qaStatus = "CA";
        supplier.qaRevw = supplier.hsRevw;
        supplier.qaBy = "SCLARKE";
        supplier.costCode = trade.costCode;
        supplier.iso14001 = dice_.chance(40) ? "Y" : "N";
        supplier.iso9001 = dice_.chance(60) ? "Y" : "N";
        supplier.subCompet = "Y";
        supplier.wmRegNo = trade.costCode == QString("110") ? "CBDU" + QString::number(10000 + i) : "N/A";
        supplier.subcSent = true;
        return supplier;
    }

    void writeSuppliers()
    {
        const User& approver = signatories_.front();
        Batch batch(*db_, {BVTSUPP, BVTSTRA, BVTNARR}, 250);
        for (int i = 0; i < counts_.suppliers; ++i) {
            batch.step();
            const Trade& trade = trades()[static_cast<std::size_t>(i) % trades().size()];
            const Place& place = dice_.pick(places());
            const Supplier supplier = inventedSupplier(i, trade, place);
            enforce(suppliers::supplierChecks(supplier, true));
            const auto added = suppliers::addSupplier(*db_, admin_, supplier, false);
            suppliers::LinkSlots slots{Code(trade.costCode)};
            if (dice_.chance(30))
                slots[1] = trades()[static_cast<std::size_t>(dice_.below(static_cast<int>(trades().size())))].costCode;
            if (slots[1] == slots[0])
                slots[1] = Code();
            suppliers::setLinks(*db_, suppliers::tradeLinks, added.code, {}, slots);
            const bool approved = i % 10 != 7; // a few are still being vetted
            if (approved)
                suppliers::setApproval(*db_, approver, added, true, added.hsRevw);
            suppliersByTrade_[i % static_cast<int>(trades().size())].push_back(added.code);
            if (approved)
                approvedSuppliers_[added.code] = true;
            if (i % 6 == 0)
                narrate({suppliers::PartyType::supplier, added.code}, i);
        }
        batch.finish();
    }

    /// A remark on a party; one party in four of those remarked on gets a second, and a few are carded.
    void narrate(const suppliers::Party& party, int i)
    {
        static const char* const remarks[][2] = {
            {"GOOD", "Good programme performance on last job; site team tidy and cooperative."},
            {"OK", "Satisfactory. Paperwork slow but work to standard."},
            {"POOR", "Late on site twice this month. Warned in writing; review at next valuation."},
            {"VBAD", "Walked off site without notice. Do not use until the directors have reviewed."}};
        const int pick = i % 48 == 42 ? 3 : i % 12 == 6 ? 2 : i % 2;
        const User& by = surveyors_[static_cast<std::size_t>(i) % surveyors_.size()];
        // Remarks build up over the past two years; the clock is set back for each, since it dates them.
        clock_.set(today_.plusDays(-1 - i * 37 % 700), QTime(8 + i % 9, i * 7 % 60));
        const auto add = [&](int remark) {
            suppliers::addNarrative(
                *db_, by, party, {.status = remarks[remark][0], .text = remarks[remark][1]}, clock_,
                [this] { clock_.advance(std::chrono::seconds(1)); }, {.passwordGiven = true}, DateOrder::dayFirst);
            clock_.advance(std::chrono::minutes(7));
        };
        if (i % 4 == 0)
            add(0);
        add(pick);
    }

    /// Merchants and hire firms, each with the one material it is known for; a few are barred, some preferred.
    void writeVendors()
    {
        const User& buyer = buyer_;
        Batch batch(*db_, {BVTVEND, BVTVMAT, BVTNARR}, 250);
        for (int i = 0; i < counts_.vendors; ++i) {
            batch.step();
            const auto& material = materialCodes[static_cast<std::size_t>(i) % std::size(materialCodes)];
            const Vendor vendor = inventedVendor(i, material[0], material[1]);
            enforce(vendors::vendorChecks(vendor));
            const auto added = vendors::addVendor(*db_, buyer, vendor);
            suppliers::setLinks(*db_, vendors::materialLinks, added.code, {}, {Code(material[0])});
            if (i % 5 == 0)
                vendors::setPrefVend(*db_, added, true);
            if (i % 40 == 39)
                vendors::setDoNotUse(*db_, buyer, db_->reread(added).value());
            vendors_.push_back(added.code);
            vendorsOf_[material[0]].push_back(added.code);
            if (i % 9 == 0)
                narrate({suppliers::PartyType::vendor, added.code}, i);
        }
        batch.finish();
    }

    Vendor inventedVendor(int i, const QString& material, const QString& materialName)
    {
        const Place& place = dice_.pick(places());
        const QString word = dice_.pick(firmWords());
        Vendor vendor;
        vendor.code = (word.left(5) + material.left(1)).toUpper() + QString::number(i).rightJustified(4, '0');
        vendor.desc = (word + ' ' + materialName.section(" &", 0, 0) + " Supplies Ltd").toUpper();
        vendor.invAddress = address(dice_, place);
        vendor.contact = personName(dice_);
        vendor.contPos = "Sales Office";
        vendor.tfNo = telephone(dice_, place);
        vendor.email = "sales@" + vendor.code.trimmed().toLower() + ".example";
        vendor.vatNo = QString::number(100000000 + dice_.below(899999999));
        vendor.qaStatus = "CA";
        vendor.qaRevw = today_.plusDays(-dice_.between(10, 400));
        vendor.qaBy = "SCLARKE";
        vendor.hsAssess = true;
        vendor.preferred = i % 5 == 0;
        vendor.discount = i % 3 == 0;
        vendor.costCode = "700";
        return vendor;
    }

    /// How many of `total` fall to the `place`-th of `among`, spread evenly so that the totals come out exact.
    static int shareOf(int total, int place, int among)
    {
        const auto upTo = [&](int p) { return static_cast<int>(static_cast<std::int64_t>(total) * p / among); };
        return upTo(place + 1) - upTo(place);
    }

    enum class Stage { draft, halfSigned, approved, valued, finalAccount };

    static Stage stageOf(int i)
    {
        switch (i % 20) {
        case 0: return Stage::draft;
        case 1: return Stage::halfSigned;
        case 2:
        case 3: return Stage::approved;
        case 4:
        case 5:
        case 6: return Stage::finalAccount;
        default: return Stage::valued;
        }
    }

    /// Every contract is raised by a surveyor; most are then signed, varied and paid, some to a final account.
    void writeContracts()
    {
        int varied = 0;
        int valued = 0;
        for (int i = 0; i < counts_.contracts; ++i) {
            const Stage stage = stageOf(i);
            varied += stage >= Stage::approved ? 1 : 0;
            valued += stage >= Stage::valued ? 1 : 0;
        }
        int variedPlace = 0;
        int valuedPlace = 0;
        Batch batch(*db_, {BVTCONT, BVTVARI, BVTPAYA, BVTSUPP}, 200);
        for (int i = 0; i < counts_.contracts; ++i) {
            batch.step();
            if (i % 1000 == 999)
                tell(QString("  %1 contracts").arg(i + 1));
            const User& raiser = surveyors_[static_cast<std::size_t>(i) % surveyors_.size()];
            Contract entered = inventedContract(i, raiser);
            Stored<Contract> contract = contracts::raiseContract(*db_, entered, raiser, entered.date);
            const Stage stage = stageOf(i);
            if (stage == Stage::draft)
                continue;
            const Date letOn = contract.date.plusDays(3);
            signContract(contract, stage == Stage::halfSigned ? 1 : 2, letOn);
            if (stage == Stage::halfSigned)
                continue;
            contract = db_->reread(contract).value();
            const int variationCount = shareOf(counts_.variations, variedPlace++, varied);
            const int paymentCount = stage >= Stage::valued ? shareOf(counts_.payments, valuedPlace++, valued) : 0;
            vary(contract, variationCount, stage == Stage::finalAccount && paymentCount > 0);
            contract = contracts::storeTotals(*db_, contract).value().contract;
            pay(contract, paymentCount, stage == Stage::finalAccount);
            if (i % 3 == 0)
                rateHealthAndSafety(contract, i);
            contracts::storeTotals(*db_, contract);
        }
        batch.finish();
    }

    /// An approved supplier of the trade that has nothing on the job yet: a supplier may hold one contract a job.
    std::optional<Text<10>> freeSupplier(int tradePlace, const Text<10>& job)
    {
        const auto& candidates = suppliersByTrade_[tradePlace];
        const std::size_t start = static_cast<std::size_t>(dice_.below(static_cast<int>(candidates.size())));
        for (std::size_t tries = 0; tries < candidates.size(); ++tries) {
            const Text<10>& supplier = candidates[(start + tries) % candidates.size()];
            if (approvedSuppliers_.contains(supplier) && !letOnJob_.contains({job, supplier})) {
                letOnJob_.insert({job, supplier});
                return supplier;
            }
        }
        return std::nullopt;
    }

    /// As the add form would be filled in, on a job that the contracts before it have reached.
    Contract inventedContract(int i, const User& raiser)
    {
        const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.contracts];
        int tradePlace = dice_.below(static_cast<int>(trades().size()));
        std::optional<Text<10>> supplier = freeSupplier(tradePlace, job.code);
        for (int other = 1; !supplier && other < static_cast<int>(trades().size()); ++other) {
            tradePlace = (tradePlace + 1) % static_cast<int>(trades().size());
            supplier = freeSupplier(tradePlace, job.code);
        }
        const Trade& trade = trades()[static_cast<std::size_t>(tradePlace)];

        static const char* const types[] = {"SC", "SC", "SC", "LO", "SO", "DC"};
        const QString type = types[i % 6];
        const Date latest = std::min(job.startDate.plusDays(60), today_.plusDays(-10));
        Contract contract =
            contracts::newContract(*db_, type, raiser, std::max(job.startDate, latest.plusDays(-dice_.below(40))));
        contract.projectNo = job.code;
        contract.supplier = supplier.value();
        contract.signatory = signatories_[static_cast<std::size_t>(i) % signatories_.size()].nameRef;
        contract.iType = "SM";
        contract.initiator = "SITE";
        contract.startDt = contract.date.plusDays(14);
        contract.endDt = contract.startDt.plusDays(7 * dice_.between(4, 30));
        const std::int64_t let = 100 * (type == "SO" ? dice_.between(800, 9000) : dice_.between(8000, 450000));
        contract.letValue = pounds(let);
        contract.budget = pounds(let * dice_.between(105, 125) / 100);
        contract.retPercent = type == "SO" ? 0 : (i % 4 == 0 ? 3 : 5);
        contract.retPeriod = 12;
        contract.descrip = QString(dice_.pick(std::span<const char* const>(trade.works))) + " to " +
                           QString(job.descrip) + ", " + job.location.section(',', -1).trimmed();
        contract.workscope = "Supply all labour, materials and plant to complete the works (" +
                             contract.descrip.trimmed() +
                             ") in accordance with the drawings, the schedules and the programme.\r\n"
                             "Includes attendance at site meetings.";
        contract.contact = dice_.pick(forenames()) + QString(" (site manager)");
        contract.contactNo = mobile(dice_);
        contract.costCode = trade.costCode;
        contract.mcd = i % 7 == 0;
        contract.labour = type == "LO";
        contract.citbLevy = type == "LO" && i % 2 == 0;
        contract.designResp = type == "DC";
        contract.supervisn = i % 5 == 0;
        return contract;
    }

    void signContract(const Stored<Contract>& contract, int signatures, Date on)
    {
        for (const User& signer : signatories_) {
            const Stored<Contract> fresh = db_->reread(contract).value();
            const ContractType type = contracts::typeOf(*db_, fresh);
            if (signatures == 0 || contracts::isFullyApproved(fresh, type))
                return;
            if (contracts::actOn(fresh, type, signer) != contracts::Act::sign)
                continue;
            expect(contracts::sign(*db_, fresh, signer, on, contracts::SupplierCheck::passed), "contract");
            --signatures;
        }
    }

    template <class Row>
    void approve(const Stored<Row>& row, int signatures, Date on)
    {
        for (const User& signer : signatories_) {
            if (signatures == 0)
                return;
            const auto fresh = db_->reread(row).value();
            if (contracts::actOn(fresh, signer) != contracts::Act::sign)
                continue;
            expect(contracts::sign(*db_, fresh, signer, on), "row");
            --signatures;
        }
    }

    static void expect(contracts::Signing outcome, const char* what)
    {
        if (outcome != contracts::Signing::done)
            throw std::logic_error(std::string("the sample could not sign a ") + what);
    }

    void vary(const Stored<Contract>& contract, int count, bool withFinalAccount)
    {
        static const char* const works[] = {"Extra drainage run to car park", "Omit feature brickwork to gable",
                                            "Additional padstones to steel",  "Revised door schedule rev C",
                                            "Make good after services",       "Rock breaking in foundations",
                                            "Extra fire stopping to risers",  "Clearing flooded trench"};
        static const char* const types[] = {"VO", "VO", "DW", "CI"};
        static const char* const causes[] = {"CL", "DE", "UN", "SI", "OM"};
        // The final account, when there is one, is the last of the contract's variations.
        const int ordinary = withFinalAccount && count > 0 ? count - 1 : count;
        for (int v = 0; v < ordinary; ++v) {
            const bool last = v == ordinary - 1;
            const Text<3> type = types[v % 4];
            const User& raiser = surveyors_[static_cast<std::size_t>(v) % surveyors_.size()];
            const Date on = std::min(today_, contract.startDt.plusDays(10 + 9 * v));
            Variation variation = variations::newVariation(*db_, contract, type, raiser, on);
            variation.cause = causes[v % 5];
            variation.descrip = (type == "DW" ? "Daywork: " : "") + QString(works[dice_.below(8)]);
            variation.iType = "ARC";
            variation.initiator = "AI " + QString::number(v + 1);
            const bool omission = variation.cause == Text<3>("OM");
            const std::int64_t cost = 100 * dice_.between(150, 9000) * (omission ? -1 : 1);
            variation.origCost = pounds(cost);
            variation.reptCost = pounds(cost);
            if (type == "FA") // the retention held against the agreed final value
                variation.origCost =
                    Decimal(contract.letValue + variations::ledgerOf(*db_, contract).totals.approvedVariations +
                            variation.reptCost)
                        .percent(5);
            variation.suppCost = pounds(cost * dice_.between(105, 120) / 100);
            variation.reptDate = variation.startDt = on;
            variation.endDt = on.plusDays(5);
            variation.workscope = "As instructed: " + variation.descrip.trimmed().toLower() + ".";
            const auto raised = variations::raiseVariation(*db_, contract, variation, raiser, on);
            // Most are approved in full, some once, and the newest stay pending.
            const int signatures = v % 5 == 4 ? 0 : v % 5 == 3 ? 1 : 2;
            approve(raised, signatures, on.plusDays(2));
            if (!last) // the older notes have gone to the subcontractor
                contracts::markPrinted(*db_, db_->reread(raised).value());
        }
        if (ordinary < count)
            settleFinalAccount(db_->reread(contract).value(), ordinary);
    }

    /// Agreed at the approved total, or with an adjustment that a director then approves.
    void settleFinalAccount(const Stored<Contract>& contract, int earlierVariations)
    {
        const User& surveyor = surveyors_.front();
        const Date on = std::min(today_, contract.startDt.plusDays(10 + 9 * earlierVariations));
        contracts::storeTotals(*db_, contract);
        const Stored<Contract> now = db_->reread(contract).value();
        const auto account =
            contracts::openFinalAccount(*db_, now, contracts::finalAccountType(*db_).value(), surveyor, on);
        contracts::Settlement agreed = contracts::settlementOf(now, account);
        const int adjustment = contract.code.trimmed().toInt() % 3 == 0 ? 0 : dice_.between(-20, 60) * 100;
        agreed.agreeFinalValue(agreed.approvedTotal() + pounds(adjustment * 100));
        const auto settled = contracts::settle(*db_, account, agreed, on);
        if (adjustment != 0)
            approve(settled, 1, on.plusDays(1));
    }

    void pay(const Stored<Contract>& contract, int count, bool finalAccount)
    {
        for (int p = 0; p < count; ++p) {
            const bool last = p == count - 1;
            const User& raiser = surveyors_[static_cast<std::size_t>(p) % surveyors_.size()];
            const Date on = std::min(today_, contract.startDt.plusDays(28 * (p + 1)));
            const Stored<Contract> now = db_->reread(contract).value();
            Payment payment = variations::newPayment(*db_, now, raiser, on);
            payment.invoiceNo = QString("INV-%1-%2").arg(now.code.trimmed()).arg(p + 1);
            const int percent = finalAccount && last ? 100 : std::min(95, 15 + 80 * (p + 1) / (count + 1));
            payment.notesVal = QString::number(percent) + "%";
            variations::applyValuationNote(payment, variations::approvedValue(now));
            if (now.mcd)
                payment.notesDis = "2.5%";
            if (!now.citbLevy && !now.mcd)
                payment.notesDis = "";
            variations::applyDiscountNote(payment);
            payment.notesRet = now.retPercent == Decimal() ? "" : now.retPercent.toText() + "%";
            if (finalAccount && last)
                payment.notesRet = now.retPercent.dividedBy(2, 2).toText() + "% (half released)";
            variations::applyRetentionNote(payment);
            if (p == 2 && contract.code.trimmed().toInt() % 4 == 1) {
                payment.notesSet = "Set-off: cleaning after trade, per site instruction SI/14";
                payment.grossSet = pounds(100 * dice_.between(80, 600));
                variations::recalculate(payment);
            }
            const auto raised = variations::raisePayment(*db_, now, payment, raiser, on);
            const int signatures = last && !finalAccount ? p % 3 : 2; // the newest may still await one or two
            approve(raised, signatures, on.plusDays(3));
            if (!last) // certificates are printed once both have signed
                contracts::markPrinted(*db_, db_->reread(raised).value());
            if (finalAccount && last)
                contracts::markFinalAccount(*db_, db_->reread(raised).value(), true, signatories_.front());
        }
    }

    void rateHealthAndSafety(const Stored<Contract>& contract, int i)
    {
        suppliers::HsEntry entry;
        entry.hsRate = QString::number(1 + i % 4);
        entry.hsDate = std::min(today_, contract.startDt.plusDays(30));
        entry.hsBy = "SCLARKE";
        entry.hsNote = i % 4 == 0 ? "Poor housekeeping; toolbox talk given." : "Site visit: RAMS followed.";
        suppliers::storeHsEntry(*db_, db_->reread(contract).value(), entry, entry.hsDate);
    }

    /// Material, plant hire and skip orders, each raised as the order form raises it and then given its items.
    void writeOrders()
    {
        Batch batch(*db_, {BVTORDR, BVTODET}, 500);
        for (int i = 0; i < counts_.orders; ++i) {
            batch.step();
            const Stored<Order> order = raiseOrder(i);
            const bool hire = order.oType == Text<3>("PLT");
            for (int n = 0; n < shareOf(counts_.items, i, counts_.orders); ++n)
                addItem(order, n, hire);
            orders::storeNetTotal(*db_, order);
            if (i % 5000 == 4999)
                tell(QString("  %1 orders").arg(i + 1));
        }
        batch.finish();
    }

    Stored<Order> raiseOrder(int i)
    {
        const Text<3> type = i % 4 == 3 ? "PLT" : i % 9 == 8 ? "SKP" : "MAT";
        const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.orders];
        const User& buyer = i % 2 ? siteManager_ : buyer_;
        Order order = orders::newOrder(*db_, type, std::min(today_, job.startDate.plusDays(dice_.between(5, 200))));
        order.code = orders::proposeOrderCode(*db_, type);
        order.projectNo = job.code;
        order.raisedBy = buyer.nameRef;
        order.raisedTel = "0117 496 0100";
        // Plant and skips come from hire firms, materials from merchants of one of the building materials.
        static const char* const merchants[] = {"AGG", "BLK", "CEM", "TIM", "STL", "DRN", "INS", "PLS"};
        const QString material = type == "PLT" ? "PLT" : type == "SKP" ? "SKP" : merchants[dice_.below(8)];
        const auto& sellers = vendorsOf_.at(material);
        order.supplier = sellers[static_cast<std::size_t>(dice_.below(static_cast<int>(sellers.size())))];
        orders::copyVendorDetails(*db_, order);
        order.suppCont = "Sales Office";
        order.dateReqd = order.date.plusDays(dice_.between(2, 10));
        order.descrip = type == "PLT"   ? "Plant hire for " + QString(job.descrip)
                        : type == "SKP" ? QString("Skips for strip out")
                                        : "Materials for " + job.descrip;
        order.delAddr = job.location + "\r\n" + job.descrip;
        order.delInstr = "Please call the site manager 30 minutes before arrival.";
        order.contact = "Darren Morgan";
        order.contactNo = "07700 900123";
        order.costCode = "700";
        order.terms = i % 10 == 0 ? "C.O.D." : "INVOICE";
        order.tbp = i % 6 == 0;
        order.quoteNo = i % 3 == 0 ? QString("Q%1").arg(40000 + i) : QString();
        if (type == "PLT")
            order.reqdUntil = order.dateReqd.plusDays(7 * dice_.between(1, 12));
        enforce(orders::orderChecks(*db_, order, orders::OrderAct::save));
        return std::get<Stored<Order>>(orders::addOrder(*db_, order, orders::OrderAct::save));
    }

    void addItem(const Stored<Order>& order, int n, bool hire)
    {
        static const char* const goods[][2] = {{"Type 1 sub-base", "t"},
                                               {"Dense concrete blocks 100mm", "m2"},
                                               {"C32/40 ready-mix concrete", "m3"},
                                               {"C24 timber 47x150", "m"},
                                               {"A393 mesh sheets", "nr"},
                                               {"150mm uPVC pipe", "m"},
                                               {"100mm PIR board", "m2"},
                                               {"12.5mm plasterboard", "nr"},
                                               {"8 yard skip", "nr"}};
        static const char* const plant[][2] = {
            {"3 tonne dumper", "wk"}, {"Tower scaffold", "wk"}, {"Delivery and collection", "item"}};
        const auto& line = hire ? plant[n % 3] : order.oType == Text<3>("SKP") ? goods[8] : goods[dice_.below(8)];
        OrderItem item;
        item.orderNo = order.code;
        item.oType = order.oType;
        item.itemNo = QString::number(n + 1).rightJustified(3, '0');
        item.required = order.dateReqd;
        item.qty = Decimal(hire ? 1 : dice_.between(1, 60));
        item.descrip = QString(line[0]) + " (" + line[1] + ")";
        // On hire, only a fixed charge counts towards the order's value: the rest is paid by the week.
        item.fixedPrice = hire && n % 3 == 2;
        item.unitCost = pounds(dice_.between(150, 25000));
        item.reqdUntil = order.reqdUntil;
        if (orders::recordsLocations(order.oType))
            item.location = "Plot " + QString::number(1 + n);
        enforce(orders::itemChecks(item, order, hire));
        orders::addItem(*db_, item);
    }

    // The job register keeps its own record of how each firm did on each job.
    void writePerformance()
    {
        TableFolder quennick(firm_.quennick, {.files = &files()});
        Transaction transaction(quennick, QRVPERF);
        const int count = std::min(counts_.suppliers, 200);
        for (int i = 0; i < count; i += 3) {
            const auto& codes = suppliersByTrade_[i % static_cast<int>(trades().size())];
            transaction.append(QRVPERF, {.supplier = codes[static_cast<std::size_t>(i) % codes.size()],
                                         .pType = "S",
                                         .jobNo = jobs_[static_cast<std::size_t>(i) % jobs_.size()].code,
                                         .date = today_.plusDays(-dice_.between(30, 700)),
                                         .raisedBy = "HTURNER",
                                         .rating = QString::number(1 + i % 4),
                                         .hsPerf = Decimal(70 + i % 30),
                                         .comments = "Reviewed at practical completion."});
        }
        transaction.commit();
    }

    static constexpr const char* sectors[] = {"Education", "Health", "Commercial", "Residential", "Industrial"};

    QString root_;
    QString defaults_;
    Counts counts_;
    std::function<void(const QString&)> progress_;
    Firm firm_;
    Dice dice_{seed};
    const Date today_{2026, 6, 15};
    FixedClock clock_{today_, QTime(8, 30)};
    Database* db_ = nullptr;
    User admin_;
    std::map<QString, QString> passwords_;
    std::vector<User> signatories_;
    std::vector<User> surveyors_;
    User buyer_;
    User siteManager_;
    std::vector<Stored<Job>> jobs_;
    std::map<int, std::vector<Text<10>>> suppliersByTrade_;
    std::map<Text<10>, bool> approvedSuppliers_;
    std::set<std::pair<Text<10>, Text<10>>> letOnJob_; ///< job and supplier
    std::vector<Text<10>> vendors_;
    std::map<QString, std::vector<Text<10>>> vendorsOf_; ///< by material
};

} // namespace

Firm writeFirm(const QString& folder, Size size, const std::function<void(const QString&)>& progress)
{
    return Builder(folder, size, progress).run();
}

Firm firmIn(const QString& folder)
{
    Firm firm = placesIn(database::asFolder(folder));
    firm.logins.push_back({"ADMIN", adminPassword, "superuser, the first user"});
    return firm;
}

} // namespace borvantis::sample
