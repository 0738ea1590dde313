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

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace borvantis::bench {

using test::Driver;
using test::GridSteps;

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
inline int wholeRowsOf(const GridView& view)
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

/// The registers' actions, each a few steps of the user's, played in the order in which a user meets them.
void registers(Player& p);
/// Each picker, opened and closed again.
void pickers(Player& p);
/// An order's invoices and an item's exchanges, adding one of each and previewing the exchange documents.
void invoicesAndExchanges(Player& p);

} // namespace borvantis::bench
