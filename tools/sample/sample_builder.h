#pragma once

// What writes the sample firm, shared by the files that write each part of it: the database and its codes, the
// parties, the contracts with their variations and payments, and the orders.

#include "contracts/rules/signing.h"
#include "platform/values/clock.h"
#include "sample/sample_firm.h"
#include "sample/sample_names.h"
#include "suppliers/rules/narratives.h"
#include "tables/companions.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/tenders.h"
#include "tables/vendors.h"
#include "users/rules/users.h"

#include <set>

namespace borvantis::sample {

constexpr std::uint64_t seed = 20260615;

/// Pounds and pence from whole pence.
inline Decimal pounds(std::int64_t pence)
{
    return Decimal::fromUnits(pence, 2);
}

struct Trade {
    const char* costCode; ///< as in the standard list
    const char* firmWord;
    std::vector<const char*> works;
};

/// What each kind of subcontractor does, for the names of firms and the descriptions of contracts.
const std::vector<Trade>& trades();

inline constexpr const char* const materialCodes[][2] = {
    {"AGG", "Aggregates & Sand"}, {"BLK", "Bricks & Blocks"},        {"CEM", "Cement & Concrete"},
    {"TIM", "Timber & Sheet"},    {"STL", "Steel & Reinforcement"},  {"DRN", "Drainage Goods"},
    {"INS", "Insulation"},        {"PLS", "Plasterboard & Plaster"}, {"IRN", "Ironmongery"},
    {"ELC", "Electrical Goods"},  {"PLB", "Plumbing & Heating"},     {"PPE", "Safety Equipment & PPE"},
    {"PLT", "Plant Hire"},        {"ACC", "Site Accommodation"},     {"SCF", "Scaffold Hire"},
    {"SKP", "Skips & Waste"}};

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
    Builder(const QString& folder, Size size, const std::function<void(const QString&)>& progress);

    Firm run();

private:
    static os::FileSystem& files() { return os::unsyncedFileSystem(); }

    void tell(const QString& text) const
    {
        if (progress_)
            progress_(text);
    }

    User logIn(const QString& id) const { return users::logIn(*db_, id, passwords_.at(id)).value(); }

    static int shareOf(int total, int place, int among);

    // sample_firm.cpp: the database, the job register, the users and the codes.
    void writeBusiness(const QString& createdPassword);
    QString createDatabase();
    void setDetails();
    void writeJobRegister();
    static Text<10> clientCode(int place);
    void writeUsers(const QString& createdPassword);
    void addPerson(const QString& id, const QString& forename, const QString& surname, const QString& position,
                   const QString& password, const std::vector<users::Right>& rights, const QString& rightsText);
    static bool isWomansName(const QString& forename);
    void writeCodes();

    // sample_parties.cpp: suppliers, vendors, remarks on them, and how they did on each job.
    Supplier inventedSupplier(int i, const Trade& trade, const Place& place);
    void writeSuppliers();
    void narrate(const suppliers::Party& party, int i);
    void writeVendors();
    Vendor inventedVendor(int i, const QString& material, const QString& materialName);
    void writePerformance();

    // sample_contracts.cpp: contracts, their signatures, variations, final accounts and payments.
    enum class Stage { draft, halfSigned, approved, valued, finalAccount };
    static Stage stageOf(int i);
    void writeContracts();
    std::optional<Text<10>> freeSupplier(int tradePlace, const Text<10>& job);
    Contract inventedContract(int i, const User& raiser);
    void signContract(const Stored<Contract>& contract, int signatures, Date on);
    template <class Row>
    void approve(const Stored<Row>& row, int signatures, Date on);
    static void expect(contracts::Signing outcome, const char* what);
    void vary(const Stored<Contract>& contract, int count, bool withFinalAccount);
    void settleFinalAccount(const Stored<Contract>& contract, int earlierVariations);
    void pay(const Stored<Contract>& contract, int count, bool finalAccount);
    void rateHealthAndSafety(const Stored<Contract>& contract, int i);

    // sample_orders.cpp: orders and their items.
    void writeOrders();
    Stored<Order> raiseOrder(int i);
    void addItem(const Stored<Order>& order, int n, bool hire);
    void receive(const Stored<Order>& order, int i);
    Stored<Order> standWithoutNote(const Stored<Order>& order, int i);
    Stored<Receipt> raiseNote(const Stored<Order>& order, Date on, const QString& comments);
    void invoice(const Order& order, int i);
    void exchange(const Order& order, int i);

    // sample_despatch.cpp: despatch notes and their lines.
    void writeDespatchNotes();

    // sample_tenders.cpp: tender enquiries with their tenderers, and the companion's document register.
    void writeTenders();
    void returnTenders(const TenderEnquiry& enquiry, std::vector<std::pair<Stored<Tenderer>, Tenderer>>& invited);
    void writeDocuments();
    void writeTenderPapers();

    // sample_services.cpp: the requests for PDFs that an outside system has left, the archived year and the back-up.
    void writePdfRequests();
    void writeArchivedYear();
    void backUp(Database& db);

    static constexpr const char* sectors[] = {"Education", "Health", "Commercial", "Residential", "Industrial"};

    QString root_;
    QString defaults_;
    Counts counts_;
    std::function<void(const QString&)> progress_;
    Firm firm_;
    Dice dice_{seed};
    const Date today_{2026, 6, 15};
    int notes_ = 0; ///< receipt and return notes written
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

} // namespace borvantis::sample
