// Rows gathered from all over a table in one batch: on a shared drive their reads are made together, so that the
// round trips overlap, and what comes back is the same as when they are made one after another. On a local disc,
// where a read costs less than handing it to another thread, they are made in turn.

#include "platform/store/fixture.h"

#include <atomic>
#include <thread>

namespace borvantis::test {
namespace {

using namespace std::chrono_literals;

/// A server that takes a while over each read and counts how many it was given at once, and by how many threads.
class SlowServer final : public os::FileSystem {
public:
    explicit SlowServer(bool overlaps, std::chrono::microseconds roundTrip = 2ms)
        : overlaps_(overlaps), roundTrip_(roundTrip)
    {}

    std::unique_ptr<os::File> open(const QString& path, os::OpenMode mode) override
    {
        auto file = real_.open(path, mode);
        return file ? std::make_unique<SlowFile>(std::move(file), *this, path.endsWith(".DBF")) : nullptr;
    }
    QStringList list(const QString& folder) override { return real_.list(folder); }
    bool rename(const QString& from, const QString& to) override { return real_.rename(from, to); }
    void remove(const QString& path) override { real_.remove(path); }
    void syncFolder(const QString& folder) override { real_.syncFolder(folder); }

    std::atomic<int> mostAtOnce = 0;
    std::atomic<int> readingThreads = 0;
    /// Counts down the reads of rows; the one that reaches 0 fails.
    std::atomic<int> readsBeforeFailing = -1;

private:
    class SlowFile final : public os::File {
    public:
        SlowFile(std::unique_ptr<os::File> real, SlowServer& server, bool holdsRows)
            : real_(std::move(real)), server_(server), holdsRows_(holdsRows)
        {}
        std::size_t read(std::uint64_t offset, std::span<char> bytes) override
        {
            if (!holdsRows_ || offset == 0)
                return real_->read(offset, bytes);
            if (server_.readsBeforeFailing-- == 0)
                throw os::FileError("The connection to the server was lost");
            // A thread is known by a mark of its own, since the number of one that has ended may be given again.
            thread_local std::uint64_t readFor = 0;
            if (std::exchange(readFor, server_.serial_) != server_.serial_)
                ++server_.readingThreads;
            const int atOnce = ++server_.reading_;
            for (int most = server_.mostAtOnce;
                 atOnce > most && !server_.mostAtOnce.compare_exchange_weak(most, atOnce);)
                ;
            // Sleeping overshoots a short wait by far too much.
            for (const auto until = std::chrono::steady_clock::now() + server_.roundTrip_;
                 std::chrono::steady_clock::now() < until;)
                ;
            --server_.reading_;
            return real_->read(offset, bytes);
        }
        void write(std::uint64_t offset, std::string_view bytes) override { real_->write(offset, bytes); }
        std::uint64_t size() override { return real_->size(); }
        void truncate(std::uint64_t size) override { real_->truncate(size); }
        void sync() override { real_->sync(); }
        bool tryLock(os::ByteRange range, os::LockKind kind) override { return real_->tryLock(range, kind); }
        void unlock(os::ByteRange range) noexcept override { real_->unlock(range); }
        bool tryClaim(os::LockKind kind) override { return real_->tryClaim(kind); }
        void dropClaim() noexcept override { real_->dropClaim(); }
        bool readsOverlap() const override { return server_.overlaps_; }

    private:
        std::unique_ptr<os::File> real_;
        SlowServer& server_;
        bool holdsRows_;
    };

    os::FileSystem& real_ = os::unsyncedFileSystem();
    bool overlaps_;
    std::chrono::microseconds roundTrip_;
    std::atomic<int> reading_ = 0;
    inline static std::atomic<std::uint64_t> servers_ = 0;
    const std::uint64_t serial_ = ++servers_;
};

class OverlappedReads : public StoreTest {
protected:
    OverlappedReads()
    {
        // Every 300th item is a Zed, each too far from the next for one read to take in both.
        std::vector<Item> items;
        for (int at = 0; at < 6000; ++at) {
            const bool zed = at % 300 == 7;
            Item item;
            item.code = Text<6>(QString::number(at));
            item.name = Text<40>((zed ? "Zed " : "Item ") + QString::number(at));
            item.active = zed;
            items.push_back(item);
        }
        add(db, items);
    }

    TableFolder servedBy(SlowServer& server) const { return folder.open({.container = "Firm", .files = &server}); }

    /// The Zeds, gathered in one batch from a folder served so.
    std::vector<std::string> zeds(SlowServer& server) const
    {
        TableFolder served = servedBy(server);
        return zeds(served);
    }
    static std::vector<std::string> zeds(const TableFolder& served)
    {
        auto cursor = served[ITEM].byName("ITEM2").startingWith("Zed").cursor();
        cursor.expect(20);
        std::vector<std::string> found;
        for (bool on = cursor.first(); on; on = cursor.next())
            found.push_back(cursor.row().name.trimmed().toStdString() + (cursor.row().active ? "" : " inactive"));
        return found;
    }
};

TEST_F(OverlappedReads, AreMadeTogetherWhereTheFileAllowsAndGiveTheSameRows)
{
    SlowServer together(true);
    SlowServer inTurn(false);
    const auto overlapped = zeds(together);
    EXPECT_EQ(overlapped, zeds(inTurn));
    ASSERT_EQ(overlapped.size(), 20U);
    EXPECT_EQ(overlapped.front(), "Zed 1207"); // in the order of the names
    EXPECT_GT(together.mostAtOnce, 1);
    EXPECT_EQ(inTurn.mostAtOnce, 1);
}

TEST_F(OverlappedReads, AreMadeInTurnWhereACallCostsNoRoundTrip)
{
    // Long enough for readers started beside this thread to take some of the reads.
    SlowServer local(true, 10us);
    SlowServer shared(true);
    const auto expected = zeds(shared);
    const TableFolder served = servedBy(local);
    for (int batch = 0; batch < 5; ++batch)
        EXPECT_EQ(zeds(served), expected);
    EXPECT_EQ(local.mostAtOnce, 1);
    EXPECT_EQ(local.readingThreads, 1);
    EXPECT_GT(shared.mostAtOnce, 1);
}

TEST_F(OverlappedReads, AreMadeByReadersThatLastAsLongAsTheFolder)
{
    SlowServer server(true);
    const TableFolder served = servedBy(server);
    for (int batch = 0; batch < 5; ++batch)
        ASSERT_EQ(zeds(served).size(), 20U);
    // This thread and fifteen readers, however many batches.
    EXPECT_GT(server.readingThreads, 1);
    EXPECT_LE(server.readingThreads, 16);
}

TEST_F(OverlappedReads, OneThatFailsFailsTheWalkAndLeavesNoReaderBehind)
{
    for (const int failing : {0, 5, 19}) {
        SlowServer server(true);
        server.readsBeforeFailing = failing;
        EXPECT_THROW(zeds(server), os::FileError) << failing;
    }
}

} // namespace
} // namespace borvantis::test
