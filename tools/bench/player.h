#pragma once

// The player of the forms bench: a workstation whose calls to the disc are counted, the figures that it keeps of
// each action, and the steps that it times as a user takes them.

#include "common/context.h"
#include "platform/forms/grid_base.h"
#include "platform/forms/grid_view.h"
#include "sitting/sitting.h"
#include "support/forms/driver.h"
#include "support/forms/grid_steps.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace borvantis::bench {

using test::Driver;
using test::GridSteps;

/// Counts every call that reaches the disc, and passes it on after the round trip that a shared drive would add.
/// While tallying, it also counts the calls by file and kind, to show where an action's calls go.
class CountingFiles : public os::FileSystem {
public:
    explicit CountingFiles(os::FileSystem& real, std::chrono::nanoseconds roundTrip = {})
        : real_(real), roundTrip_(roundTrip)
    {}

    std::uint64_t calls() const { return calls_; }
    /// The seconds spent in the added round trips, which the local time leaves out.
    double delayed() const
    {
        const std::lock_guard lock(guard_);
        return double(delayed_) / 1e9;
    }
    void tally(bool on)
    {
        tallying_ = on;
        tally_.clear();
    }
    const std::map<QString, std::uint64_t>& tallied() const { return tally_; }

    std::unique_ptr<os::File> open(const QString& path, os::OpenMode mode) override
    {
        pass("open", path);
        auto file = real_.open(path, mode);
        return file ? std::make_unique<CountedFile>(std::move(file), *this, path) : nullptr;
    }
    QStringList list(const QString& folder) override { return pass("list", folder), real_.list(folder); }
    bool rename(const QString& from, const QString& to) override
    {
        return pass("rename", from), real_.rename(from, to);
    }
    void remove(const QString& path) override { pass("remove", path), real_.remove(path); }
    void syncFolder(const QString& folder) override { pass("sync", folder), real_.syncFolder(folder); }

private:
    class CountedFile : public os::File {
    public:
        CountedFile(std::unique_ptr<os::File> real, CountingFiles& counter, const QString& path)
            : real_(std::move(real)), counter_(counter), path_(path)
        {}
        std::size_t read(std::uint64_t offset, std::span<char> bytes) override
        {
            return pass("read"), real_->read(offset, bytes);
        }
        void write(std::uint64_t offset, std::string_view bytes) override
        {
            pass("write"), real_->write(offset, bytes);
        }
        std::uint64_t size() override { return pass("size"), real_->size(); }
        void truncate(std::uint64_t size) override { pass("truncate"), real_->truncate(size); }
        void sync() override { pass("sync"), real_->sync(); }
        bool tryLock(os::ByteRange range, os::LockKind kind) override
        {
            return pass("lock"), real_->tryLock(range, kind);
        }
        void unlock(os::ByteRange range) noexcept override { pass("unlock"), real_->unlock(range); }
        bool tryClaim(os::LockKind kind) override { return pass("claim"), real_->tryClaim(kind); }
        void dropClaim() noexcept override { pass("unclaim"), real_->dropClaim(); }
        bool readsOverlap() const override { return real_->readsOverlap(); }

    private:
        void pass(const char* kind) noexcept { counter_.pass(kind, path_); }

        std::unique_ptr<os::File> real_;
        CountingFiles& counter_;
        QString path_;
    };

    /// Reads made together wait for the server together, so the time added is that in which any call was waiting.
    void pass(const char* kind, const QString& path) noexcept
    {
        ++calls_;
        if (tallying_) {
            const std::lock_guard lock(guard_);
            ++tally_[QFileInfo(path).fileName().toUpper() + ' ' + kind];
        }
        if (roundTrip_.count() == 0)
            return;
        using std::chrono::steady_clock;
        const auto start = steady_clock::now();
        {
            const std::lock_guard lock(guard_);
            if (waiting_++ == 0)
                waitingSince_ = start;
        }
        // Sleeping alone overshoots a fraction of a millisecond by too much, so the last of it is waited out.
        const auto until = start + roundTrip_;
        if (constexpr auto overshoot = std::chrono::microseconds(150); roundTrip_ > 2 * overshoot)
            std::this_thread::sleep_for(roundTrip_ - overshoot);
        while (steady_clock::now() < until) {
        }
        const std::lock_guard lock(guard_);
        if (--waiting_ == 0)
            delayed_ += std::chrono::nanoseconds(steady_clock::now() - waitingSince_).count();
    }

    os::FileSystem& real_;
    const std::chrono::nanoseconds roundTrip_;
    std::atomic<std::uint64_t> calls_ = 0;
    std::uint64_t delayed_ = 0; ///< nanoseconds, under the guard
    mutable std::mutex guard_;
    int waiting_ = 0;
    std::chrono::steady_clock::time_point waitingSince_;
    bool tallying_ = false;
    std::map<QString, std::uint64_t> tally_;
};

/// A workstation on a sample firm whose calls to the disc are counted.
struct Sitting {
    explicit Sitting(const sample::Firm& firm, std::chrono::nanoseconds roundTrip = {})
        : files(os::localFileSystem(), roundTrip), workstation(firm, files)
    {}

    CountingFiles files;
    tools::Sitting workstation;
};

/// What the user waits for, which says how long he may wait.
enum class Wait {
    look,       ///< opening, sorting, jumping, selecting and finding
    wholeTable, ///< a list that is filled from a whole table
    work,       ///< a save, a proposal, an approval or a print preview
};

struct Figure {
    double seconds = 0; ///< with the round trips
    double delayed = 0; ///< of which the round trips took this
    std::uint64_t calls = 0;
    Wait wait = Wait::look;
    std::map<QString, std::uint64_t> where = {}; ///< the calls by file and kind, when they are tallied

    double local() const { return seconds - delayed; }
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
inline int wholeRowsOf(const GridView& view)
{
    return std::min(static_cast<int>(view.page().rows.size()), view.capacity());
}

/// Plays the actions on one firm, timing each step that the user waits for.
class Player {
public:
    Player(Sitting& sitting, Figures& figures) : s_(sitting), figures_(figures) {}

    /// Whether each figure says where its calls went.
    bool tallying = false;

    Context& context() { return s_.workstation.context; }

    /// Times one step, from the user's press until the program waits for him again.
    void time(const QString& action, const std::function<void()>& step, Wait wait = Wait::look)
    {
        Figure figure = measured(step);
        figure.wait = wait;
        record(action, figure);
    }
    Figure measured(const std::function<void()>& step)
    {
        const std::uint64_t calls = s_.files.calls();
        const double delayed = s_.files.delayed();
        s_.files.tally(tallying);
        QElapsedTimer timer;
        timer.start();
        step();
        return {timer.nsecsElapsed() / 1e9, s_.files.delayed() - delayed, s_.files.calls() - calls, Wait::look,
                s_.files.tallied()};
    }
    void record(const QString& action, Figure figure) { figures_.add(action, figure); }

    /// Times the opening of a form, and gives the user at it.
    std::unique_ptr<Driver> open(const QString& action, std::function<void()> form, Wait wait = Wait::look)
    {
        std::unique_ptr<Driver> user;
        time(
            action, [&] { user = std::make_unique<Driver>(std::move(form)); }, wait);
        if (user->finished())
            throw std::runtime_error(qPrintable(action + ": the form did not wait for the user"));
        return user;
    }

    /// Opens a picker, and closes it again.
    void pick(const QString& action, std::function<void()> picker) { open(action, std::move(picker))->abandon(); }

    /// Sorts the first grid by each of its sortable columns, then goes to its last row.
    void sortAndJump(Driver& user, const QString& name, const QString& gridName = {}, Wait wait = Wait::look)
    {
        GridSteps grid(user, gridName);
        // A sort shows another page, so the headings are read first.
        const std::vector<ShownColumn> columns = grid.grid().view().page().columns;
        for (const ShownColumn& column : columns) {
            if (column.sorts)
                time(
                    name + ": sort by " + column.heading.simplified(), [&] { grid.clickHeading(column.heading); },
                    wait);
        }
        user.perform([&] { grid.grid().focus(); });
        time(
            name + ": jump to end", [&] { user.press(Qt::Key_End); }, wait);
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

/// The registers' actions, each a few steps of the user's, played in the order in which a user meets them.
void registers(Player& p);
/// Each picker, opened and closed again.
void pickers(Player& p);
/// The receipt and return notes, and the despatch notes' items and documents.
void goodsIn(Player& p);
/// An order's invoices and an item's exchanges, adding one of each and previewing the exchange documents.
void invoicesAndExchanges(Player& p);
/// Draws the tender chart of the firm's busy weeks, and prints how long it took against its limit of a second.
bool tenderChart(const sample::Firm& firm, std::chrono::nanoseconds roundTrip);

} // namespace borvantis::bench
