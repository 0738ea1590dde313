// The real forms, played as a user plays them, on the small and on the large sample firm. Each action is timed on
// both, and its file calls are counted: on a shared drive every one of them is a round trip to the server.

#include "bench.h"

#include "common/colours.h"
#include "common/context.h"
#include "contracts/forms/contract_register.h"
#include "contracts/forms/contract_types.h"
#include "database/forms/make_tabl.h"
#include "database/forms/pick_data.h"
#include "database/forms/sel_project.h"
#include "orders/forms/order_register.h"
#include "orders/forms/order_types.h"
#include "platform/forms/form.h"
#include "platform/forms/grid_base.h"
#include "platform/forms/grid_view.h"
#include "platform/forms/theme.h"
#include "sample/sample_firm.h"
#include "sitting/sitting.h"
#include "suppliers/forms/cost_codes.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/supplier_trades.h"
#include "support/forms/driver.h"
#include "support/forms/grid_steps.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "users/forms/sel_user.h"
#include "users/forms/user_register.h"
#include "users/rules/users.h"
#include "variations/forms/variation_codes.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>

namespace borvantis::bench {
namespace {

using test::Driver;
using test::GridSteps;

constexpr double limit = 0.100;       ///< for any action on the large firm
constexpr double wholeTable = 0.250;  ///< for a list that is filled from a whole table
constexpr double steadyAbove = 0.020; ///< below this, how the time grows with the firm does not matter
constexpr double allowedGrowth = 2;   ///< from the small firm to the large
constexpr double residentLimit = 200; ///< megabytes
constexpr double packLimit = 30;      ///< seconds

/// Counts every call that reaches the disc, and passes it on.
class CountingFiles : public os::FileSystem {
public:
    explicit CountingFiles(os::FileSystem& real) : real_(real) {}

    std::uint64_t calls() const { return calls_; }

    std::unique_ptr<os::File> open(const QString& path, os::OpenMode mode) override
    {
        ++calls_;
        auto file = real_.open(path, mode);
        return file ? std::make_unique<CountedFile>(std::move(file), calls_) : nullptr;
    }
    QStringList list(const QString& folder) override { return ++calls_, real_.list(folder); }
    bool rename(const QString& from, const QString& to) override { return ++calls_, real_.rename(from, to); }
    void remove(const QString& path) override { ++calls_, real_.remove(path); }
    void syncFolder(const QString& folder) override { ++calls_, real_.syncFolder(folder); }

private:
    class CountedFile : public os::File {
    public:
        CountedFile(std::unique_ptr<os::File> real, std::atomic<std::uint64_t>& calls)
            : real_(std::move(real)), calls_(calls)
        {}
        std::size_t read(std::uint64_t offset, std::span<char> bytes) override
        {
            return ++calls_, real_->read(offset, bytes);
        }
        void write(std::uint64_t offset, std::string_view bytes) override { ++calls_, real_->write(offset, bytes); }
        std::uint64_t size() override { return ++calls_, real_->size(); }
        void truncate(std::uint64_t size) override { ++calls_, real_->truncate(size); }
        void sync() override { ++calls_, real_->sync(); }
        bool tryLock(os::ByteRange range, os::LockKind kind) override { return ++calls_, real_->tryLock(range, kind); }
        void unlock(os::ByteRange range) noexcept override { ++calls_, real_->unlock(range); }
        bool tryClaim(os::LockKind kind) override { return ++calls_, real_->tryClaim(kind); }
        void dropClaim() noexcept override { ++calls_, real_->dropClaim(); }

    private:
        std::unique_ptr<os::File> real_;
        std::atomic<std::uint64_t>& calls_;
    };

    os::FileSystem& real_;
    std::atomic<std::uint64_t> calls_ = 0;
};

/// A workstation on a sample firm whose calls to the disc are counted.
struct Sitting {
    explicit Sitting(const sample::Firm& firm) : workstation(firm, files) {}

    CountingFiles files{os::localFileSystem()};
    tools::Sitting workstation;
};

struct Figure {
    double seconds = 0;
    std::uint64_t calls = 0;
    bool wholeTable = false;
};

/// The actions in the order in which they were first taken, each with its quickest time.
class Figures {
public:
    void add(const QString& action, Figure figure)
    {
        if (!figures_.contains(action))
            order_.push_back(action);
        auto [place, fresh] = figures_.try_emplace(action, figure);
        if (!fresh && figure.seconds < place->second.seconds)
            place->second = figure;
    }
    const std::vector<QString>& actions() const { return order_; }
    std::optional<Figure> of(const QString& action) const
    {
        const auto found = figures_.find(action);
        return found == figures_.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::vector<QString> order_;
    std::map<QString, Figure> figures_;
};

/// The rows of the page that are wholly on view, which a click reaches.
int wholeRowsOf(const GridView& view)
{
    return std::min(static_cast<int>(view.page().rows.size()), view.capacity());
}

/// Plays the actions on one firm, timing each step that the user waits for.
class Player {
public:
    Player(Sitting& sitting, Figures& figures) : s_(sitting), figures_(figures) {}

    Context& context() { return s_.workstation.context; }

    /// Times one step, from the user's press until the program waits for him again.
    void time(const QString& action, const std::function<void()>& step, bool wholeTable = false)
    {
        Figure figure = measured(step);
        figure.wholeTable = wholeTable;
        record(action, figure);
    }
    Figure measured(const std::function<void()>& step)
    {
        const std::uint64_t before = s_.files.calls();
        QElapsedTimer timer;
        timer.start();
        step();
        return {timer.nsecsElapsed() / 1e9, s_.files.calls() - before};
    }
    void record(const QString& action, Figure figure) { figures_.add(action, figure); }

    /// Times the opening of a form, and gives the user at it.
    std::unique_ptr<Driver> open(const QString& action, std::function<void()> form, bool wholeTable = false)
    {
        std::unique_ptr<Driver> user;
        time(
            action, [&] { user = std::make_unique<Driver>(std::move(form)); }, wholeTable);
        if (user->finished())
            throw std::runtime_error(qPrintable(action + ": the form did not wait for the user"));
        return user;
    }

    /// Opens a picker, and closes it again.
    void pick(const QString& action, std::function<void()> picker) { open(action, std::move(picker))->abandon(); }

    /// Sorts the first grid by each of its sortable columns, then goes to its last row.
    void sortAndJump(Driver& user, const QString& name, const QString& gridName = {}, bool wholeTable = false)
    {
        GridSteps grid(user, gridName);
        // A sort shows another page, so the headings are read first.
        const std::vector<ShownColumn> columns = grid.grid().view().page().columns;
        for (const ShownColumn& column : columns) {
            if (column.sorts)
                time(
                    name + ": sort by " + column.heading.simplified(), [&] { grid.clickHeading(column.heading); },
                    wholeTable);
        }
        user.perform([&] { grid.grid().focus(); });
        time(
            name + ": jump to end", [&] { user.press(Qt::Key_End); }, wholeTable);
    }

    /// Clicks a row of the grid that is on screen and is not the current one; given a heading, the first from the
    /// bottom whose cell there fits.
    bool selectRow(Driver& user, const QString& action, const QString& gridName = {}, const QString& heading = {},
                   const std::function<bool(const QString& cell)>& fits = {})
    {
        const GridSteps grid(user, gridName);
        GridView& view = grid.grid().view();
        const QStringList cells = heading.isEmpty() ? QStringList() : grid.column(heading);
        for (int line = wholeRowsOf(view) - 1; line >= 0; --line) {
            if (line == view.page().currentLine || (fits && !fits(cells.value(line))))
                continue;
            // A sort by a column on the right has scrolled the first out of view.
            user.perform([&] { view.revealColumn(0); });
            time(action, [&] { user.clickAt(*view.viewport(), view.cellRect(line, 0).center()); });
            if (view.page().currentLine != line)
                throw std::runtime_error(qPrintable(action + ": the click did not move to the row"));
            return true;
        }
        return false;
    }

private:
    Sitting& s_;
    Figures& figures_;
};

const contracts::RegisterLinks contractLinks{.supplierDetails = [](Context&, const auto&) { return true; }};

/// The order type with the fewest orders.
QString rarestOrderType(const Database& db)
{
    QString rarest;
    std::size_t fewest = SIZE_MAX;
    for (const OrderType& type : db[BVTOTYP].by("BVTOTYP1")) {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& order : db[BVTORDR].by("BVTORDR4").under(type.code))
            ++count;
        if (count > 0 && count < fewest) {
            fewest = count;
            rarest = type.code.trimmed();
        }
    }
    return rarest;
}

/// Presses a form's save button and answers what the save asks, until the form is gone. The figure is the
/// program's part of all the steps: the user's typing is left out.
void saveAndAnswer(Player& p, Driver& user, const QString& name, const QString& save, const QWidget* back)
{
    Figure total;
    const auto step = [&](const std::function<void()>& press) {
        const Figure figure = p.measured(press);
        total.seconds += figure.seconds;
        total.calls += figure.calls;
    };
    step([&] { user.click(save); });
    for (int asked = 0; user.window() != back; ++asked) {
        const QString message = user.message();
        if (asked == 5) {
            throw std::runtime_error(
                qPrintable(name + ": the save did not return to the register, but shows\n" + user.describe()));
        } else if (user.window()->objectName() == "ContractReview") {
            if (user.has("Has a 2.5% MCD been taken"))
                user.tick("Has a 2.5% MCD been taken");
            user.tick("Has a 'Contract Review' been conducted");
            user.type("Contract Review conducted by", "ADMIN");
            step([&] { user.click("Ok"); });
        } else if (user.window()->objectName() == "ContractAppendix") {
            step([&] { user.click("Close"); }); // a new contract's appendix is offered for changes
        } else if (!message.isEmpty()) {
            step([&] { user.expectMessage("", user.has("Yes") ? "Yes" : "OK"); });
        }
    }
    p.record(name + ": save", total);
}

/// Opens a row's edit form and saves it unchanged, timing both.
void editAndSave(Player& p, Driver& user, const QString& name, const QString& edit, const QString& save)
{
    const QWidget* before = user.window();
    p.time(name + ": open to edit", [&] { user.click(edit); });
    if (user.window() == before)
        throw std::runtime_error(qPrintable(name + ": no form opened to edit"));
    saveAndAnswer(p, user, name, save, before);
}

/// A supplier in good standing, whose papers stay valid for a while, who has no contract on the job.
QString supplierNewTo(const Context& context, const Text<10>& job)
{
    const Database& db = context.db();
    std::set<Text<10>> let;
    for (const Contract& contract : db[BVTCONT].by("BVTCONT3").under(job))
        let.insert(contract.supplier);
    const Date later = context.today().plusDays(30);
    for (const Supplier& supplier : db[BVTSUPP].by(&Supplier::code)) {
        const bool papers = supplier.insurExp >= later && !supplier.taxSeenBy.isBlank() &&
                            (supplier.taxExp.isEmpty() || supplier.taxExp >= later);
        if (papers && !let.contains(supplier.code) && supplierRedCard(db, supplier.code, context.today()) == Card::none)
            return supplier.code.trimmed();
    }
    throw std::runtime_error("Every supplier has been let a contract on the job");
}

/// The first real choice of a drop-down.
QString firstChoice(Driver& user, const QString& field)
{
    const auto* box = user.control(field).widget()->findChild<QComboBox*>();
    for (int line = 0; box && line < box->count(); ++line) {
        if (const QString code = box->itemData(line).toString().trimmed(); !code.isEmpty())
            return code;
    }
    throw std::runtime_error(qPrintable(field + " offers nothing"));
}

void orderRegister(Player& p)
{
    auto user = p.open("Orders: open", [&p] { orders::runOrders(p.context()); });
    p.sortAndJump(*user, "Orders");
    p.selectRow(*user, "Orders: select");
    editAndSave(p, *user, "Orders", "Edit  Order", "Save Changes to Order");
    p.time("Orders: find a vendor", [&] { user->fill("Vendor", "M"); });

    const QString rare = rarestOrderType(p.context().db());
    p.time(
        "Orders: filter on the rarest type", [&] { user->choose("Order Type.", rare); }, true);
    p.sortAndJump(*user, "Orders of the rarest type", {}, true);
    // Each order type has numbers of its own, so the proposal walks the numbers of that type alone.
    user->click("Add Order");
    GridSteps(*user).select("MAT");
    p.time("Orders: propose a number", [&] { user->click("Ok"); });
    user->expectForm("AddOrder");
    user->abandon();
}

/// An approved payment can only be looked at, so the user looks up the list from the newest contracts for one with a
/// payment that awaits its second signature, and stands on it. On a large firm the newest contracts may have no
/// payment yet, so the user pages back a while.
bool standOnPendingPayment(Driver& user)
{
    const GridSteps contracts(user, "Contract List");
    const GridSteps payments(user, "Payment List");
    for (int page = 0; page < 40; ++page) {
        for (int line = wholeRowsOf(contracts.grid().view()) - 1; line >= 0; --line) {
            GridView& view = contracts.grid().view();
            user.perform([&] { view.revealColumn(0); });
            user.clickAt(*view.viewport(), view.cellRect(line, 0).center());
            if (payments.column("2nd Approval").isEmpty())
                continue;
            // The newest payment, the one that may await its signature, is the last, below the rows on screen
            // when a contract has been paid many times.
            GridView& list = payments.grid().view();
            user.clickAt(*list.viewport(), list.cellRect(0, 0).center());
            user.press(Qt::Key_End);
            const int pending = static_cast<int>(payments.column("2nd Approval").indexOf(""));
            if (pending >= 0) {
                user.clickAt(*list.viewport(), list.cellRect(pending, 0).center());
                return true;
            }
        }
        GridView& view = contracts.grid().view();
        user.clickAt(*view.viewport(), view.cellRect(0, 0).center());
        user.press(Qt::Key_PageUp);
    }
    return false;
}

/// Finds the selected contract again, as a surveyor finds one by its number or by its supplier.
void findContracts(Player& p, Driver& user)
{
    const GridSteps list(user, "Contract List");
    const QString number = list.cell("Order No.");
    const QString supplier = list.cell("Supplier");
    const auto find = [&](const QString& action, const QString& field, const QString& value) {
        const QWidget* back = user.window();
        p.time(action + ": open", [&] { user.click("Find Contract/Order"); });
        user.expectForm("FindContract");
        user.fill(field, value);
        p.time(action, [&] { user.click("Find Contract"); });
        if (user.window() != back)
            throw std::runtime_error(qPrintable(action + ": found nothing, but shows\n" + user.describe()));
    };
    find("Contracts: find by number", "Order No.", number);
    find("Contracts: find by supplier", "Supplier", supplier);
}

void contractRegister(Player& p)
{
    auto user = p.open("Contracts: open", [&p] { contracts::runContracts(p.context(), contractLinks); });
    p.sortAndJump(*user, "Contracts", "Contract List");
    p.selectRow(*user, "Contracts: select", "Contract List");
    findContracts(p, *user);
    // A contract with a signature can only be looked at, so the user goes to the unsigned ones, which that sort
    // puts last; a firm may have none.
    GridSteps(*user, "Contract List").clickHeading("App'd");
    user->press(Qt::Key_End);
    if (p.selectRow(*user, "Contracts: select one to approve", "Contract List", "App'd",
                    [](const QString& cell) { return cell == "cross"; }))
        editAndSave(p, *user, "Contracts", "Edit ", "Save  Changes");

    GridSteps(*user, "Contract List").clickHeading("Order No.");
    user->press(Qt::Key_End);
    p.selectRow(*user, "Contracts: select one with payments", "Contract List", "Payments",
                [](const QString& cell) { return !cell.isEmpty(); });
    p.time("Contracts: variations page", [&] { user->click("Variations"); });
    p.time("Contracts: payments page", [&] { user->click("Payments"); });
    if (standOnPendingPayment(*user))
        editAndSave(p, *user, "Payments", "Edit Payment", "Save  & Return");
    p.time("Contracts: certificate options", [&] { user->click("Payment Cert."); });
    p.time("Contracts: preview a certificate", [&] { user->click("Preview"); });
    user->expectForm("Preview");
    user->abandon();

    // A new contract on the job of the newest, which is known to be fit for one, with a supplier not yet let there.
    user = p.open("Contracts: open", [&p] { contracts::runContracts(p.context(), contractLinks); });
    const QString job = GridSteps(*user, "Contract List").cell("Job/Project");
    const QString supplier = supplierNewTo(p.context(), Text<10>::rightJustified(job));
    const QWidget* back = user->window();
    user->click("Add Contract");
    GridSteps(*user).select("SC");
    p.time("Contracts: propose a number", [&] { user->click("Ok"); });
    user->expectForm("Add Sub-Contract");
    user->fill("Project/Job No.", job);
    user->fill("Supplier", supplier);
    user->fill("'Sell Cost'", "12,500");
    user->fill("Let Value", "10,000");
    user->choose("Dir. Responsible", firstChoice(*user, "Dir. Responsible"));
    user->choose("Cost Code", firstChoice(*user, "Cost Code"));
    user->fill("Description", "groundworks to the car park");
    user->fill("Complete Works", "30/09/2026");
    saveAndAnswer(p, *user, "Contracts: a new one", "Save  New Contract", back);
    user->abandon();
}

void registers(Player& p)
{
    const auto simple = [&p](const QString& name, const std::function<void(Context&)>& form, bool wholeTable = false) {
        auto user = p.open(
            name + ": open", [&p, form] { form(p.context()); }, wholeTable);
        p.sortAndJump(*user, name);
        user->abandon();
    };
    simple("Cost codes", suppliers::runCostCodes);
    simple("Variation types", variations::runVariationTypes);
    simple("Variation causes", variations::runVariationCauses);
    simple("Initiator types", variations::runInitiatorTypes);
    simple("Order types", orders::runOrderTypes);
    simple("Contract types", [](Context& context) { contracts::runContractTypes(context, {}); });
    simple("Materials", vendors::runMaterials);
    simple("Users", users::userRegister, true);
    simple(
        "Database list", [](Context& context) { database::pickData(context, {}); }, true);

    {
        auto user = p.open("Vendors: open", [&p] { vendors::runVendors(p.context()); });
        p.sortAndJump(*user, "Vendors");
        p.selectRow(*user, "Vendors: select");
        p.time("Vendors: find", [&] { user->type("Find (by Ref.)", "M"); });
        user->abandon();
    }
    {
        auto user = p.open("Suppliers: open", [&p] { suppliers::runSuppliers(p.context()); });
        p.sortAndJump(*user, "Suppliers");
        p.selectRow(*user, "Suppliers: select");
        p.time("Suppliers: find", [&] { user->type("Find (by Ref.)", "M"); });
        user->abandon();
    }
    orderRegister(p);
    contractRegister(p);
}

void pickers(Player& p)
{
    Context& c = p.context();
    p.pick("Pick a job", [&c] { database::selProject(c); });
    p.pick("Pick a trade", [&c] { suppliers::pickSupplierByTrade(c); });
    p.pick("Pick a supplier of a trade",
           [&c] { suppliers::selSupplier(c, "110", {}, suppliers::TradeSearch::withDefaultCostCode); });
    p.pick("Pick a supplier", [&c] { suppliers::pickSupplier(c, {.startAt = Text<10>("?")}); });
    p.pick("Pick a supplier by trade", [&c] { suppliers::selSupplierByTrade(c); });
    p.pick("Pick a user", [&c] { users::selUser(c); });
    p.pick("Pick a material", [&c] { vendors::selMaterial(c); });
    p.pick("Pick a vendor", [&c] { vendors::pickVendor(c, {}); });
    p.pick("Pick a vendor by material", [&c] { vendors::pickVendorByMaterial(c); });
    p.pick("Pick a contract type", [&c] { contracts::selectCType(c); });
    p.pick("Pick a variation type", [&c] { variations::selectVType(c); });
    p.pick("Pick an order type", [&c] { orders::selectOType(c); });
}

void play(Player& p)
{
    registers(p);
    pickers(p);
}

/// Packs and re-indexes every table through the utility's form, and says how long it took and in how many of the
/// form's boxes the progress showed.
bool packAndReindex(const sample::Firm& firm)
{
    Sitting sitting(firm);
    test::Driver user([&sitting] { database::packAndReindex(sitting.workstation.context); });
    QElapsedTimer timer;
    timer.start();
    user.click("Do It!");
    const double seconds = timer.nsecsElapsed() / 1e9;
    int boxes = 0;
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != "MakeTabl")
            continue;
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            ++boxes;
            shown += box->text().isEmpty() ? 0 : 1;
        }
    }
    user.expectMessage("Exit and ReLoad");
    const bool met = seconds < packLimit && shown > 0;
    std::printf("%-52s %9s %6.1f s, limit %.0f s; progress in %d of %d boxes%s\n", "Pack and re-index, large firm", "",
                seconds, packLimit, shown, boxes, met ? "" : "  SHORT");
    std::fflush(stdout);
    return met;
}

/// The firm in this folder, written first if it is not there yet.
sample::Firm firmIn(const QString& folder, sample::Size size)
{
    if (QFileInfo::exists(folder + "/SAMPLE"))
        return sample::firmIn(folder);
    std::printf("Writing the %s firm into %s\n", size == sample::Size::large ? "large" : "small", qPrintable(folder));
    std::fflush(stdout);
    return sample::writeFirm(folder, size, [](const QString& step) { std::printf("  %s\n", qPrintable(step)); });
}

Figures measure(const sample::Firm& firm)
{
    Sitting sitting(firm);
    Figures figures;
    Player player(sitting, figures);
    for (int round = 0; round < 3; ++round)
        play(player);
    return figures;
}

/// The most that the program has held in memory at once.
double peakResidentMegabytes()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

bool compare(const Figures& small, const Figures& large)
{
    std::printf("%-52s %9s %9s %6s %8s %8s\n", "Action", "small", "large", "ratio", "calls", "calls");
    bool met = true;
    // An action that needs a row the large firm lacks would otherwise go unmeasured without a word.
    for (const QString& action : small.actions()) {
        if (!large.of(action)) {
            std::printf("%-52s %9s %9s  SHORT: not measured on the large firm\n", qPrintable(action), "", "");
            met = false;
        }
    }
    for (const QString& action : large.actions()) {
        const Figure big = *large.of(action);
        // The small firm may lack the row that an action needs.
        const std::optional<Figure> little = small.of(action);
        const double ratio = little ? big.seconds / std::max(little->seconds, 1e-6) : 0;
        QString shortBy;
        if (big.wholeTable) {
            if (big.seconds > wholeTable)
                shortBy = QString("  SHORT: over %1 ms").arg(wholeTable * 1000);
        } else if (big.seconds > limit) {
            shortBy = QString("  SHORT: over %1 ms").arg(limit * 1000);
        } else if (little && big.seconds > steadyAbove && ratio > allowedGrowth) {
            shortBy = QString("  SHORT: over %1 times the small firm's").arg(allowedGrowth);
        }
        const QString smallTime = little ? QString::asprintf("%6.1f ms", little->seconds * 1000) : "-";
        const QString smallCalls = little ? QString::number(little->calls) : "-";
        const QString ratioText = little ? QString::asprintf("%6.2f", ratio) : "-";
        std::printf("%-52s %9s %6.1f ms %6s %8s %8llu%s\n", qPrintable(action), qPrintable(smallTime),
                    big.seconds * 1000, qPrintable(ratioText), qPrintable(smallCalls),
                    static_cast<unsigned long long>(big.calls), qPrintable(shortBy));
        met &= shortBy.isEmpty();
    }
    std::fflush(stdout);
    return met;
}

} // namespace

bool measureForms(const QStringList& arguments)
{
    const QStringList folders = QStringList(arguments).filter(QRegularExpression("^[^-]"));
    const QTemporaryDir scratch;
    const QString folder = QDir(folders.isEmpty() ? scratch.path() : folders.front()).absolutePath();
    applyTheme();

    try {
        const sample::Firm smallFirm = firmIn(folder + "/small", sample::Size::small);
        const sample::Firm largeFirm = firmIn(folder + "/large", sample::Size::large);
        const Figures small = measure(smallFirm);
        const Figures large = measure(largeFirm);
        const bool met = compare(small, large);

        const double resident = peakResidentMegabytes();
        const bool light = resident < residentLimit;
        std::printf("%-52s %9s %6.0f MB, limit %.0f MB%s\n", "Resident at most, both firms", "", resident,
                    residentLimit, light ? "" : "  SHORT");
        std::fflush(stdout);
        return packAndReindex(largeFirm) && met && light;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "FAILED: %s\n", error.what());
        return false;
    }
}

} // namespace borvantis::bench
