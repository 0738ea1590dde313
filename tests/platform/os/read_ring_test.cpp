#include "platform/os/file_system.h"
#include "platform/os/read_ring.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace borvantis::os {
namespace {

constexpr std::size_t fileLength = 300'000;

std::string patterned(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t at = 0; at < length; ++at)
        bytes[at] = static_cast<char>(at * 7 + at / 251);
    return bytes;
}

struct Wanted {
    std::uint64_t offset;
    std::size_t length;
};

/// Pieces of a table's walk: scattered rows, more than one call of the ring takes, and ones that reach or lie past
/// the end of the file, or want nothing.
std::vector<Wanted> scatteredPieces()
{
    std::vector<Wanted> wanted{{0, 0}, {fileLength - 100, 600}, {fileLength, 10}, {fileLength + 5000, 600}};
    std::mt19937 chance(17);
    for (int count = 0; count < 300; ++count)
        wanted.push_back({chance() % fileLength, 1 + chance() % 5000});
    return wanted;
}

} // namespace

/// What each piece should get: the ring reads a stretch of an ordinary file whole, as far as the file goes.
void expectAsRead(const std::vector<Piece>& pieces, const std::string& content)
{
    for (std::size_t at = 0; at < pieces.size(); ++at) {
        const Piece& piece = pieces[at];
        const std::string expected =
            piece.offset >= content.size() ? std::string() : content.substr(piece.offset, piece.bytes.size());
        ASSERT_EQ(piece.read, expected.size()) << "piece " << at;
        EXPECT_EQ(std::string_view(piece.bytes.data(), piece.read), expected) << "piece " << at;
    }
}

std::vector<Piece> piecesOf(const std::vector<Wanted>& wanted, std::vector<std::string>& read)
{
    read.assign(wanted.size(), {});
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < wanted.size(); ++at) {
        read[at].assign(wanted[at].length, '?');
        pieces.push_back({wanted[at].offset, read[at], 12345});
    }
    return pieces;
}

TEST(ReadEach, ReadsEveryPieceAsOneReadWould)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("ROWS.DBF");
    const std::string content = patterned(fileLength);
    localFileSystem().open(path, OpenMode::create)->write(0, content);
    std::vector<std::string> read;

    auto pieces = piecesOf(scatteredPieces(), read);
    localFileSystem().open(path, OpenMode::read)->readEach(pieces);
    expectAsRead(pieces, content);

    ReadRing* ring = ReadRing::ofThisThread();
    if (!ring)
        GTEST_SKIP() << "this system offers no ring";
    const int descriptor = ::open(qPrintable(path), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    pieces = piecesOf(scatteredPieces(), read);
    ring->read(descriptor, pieces);
    ::close(descriptor);
    expectAsRead(pieces, content);
}

TEST(ReadEach, TheRingLeavesAFailedReadForTheOrdinaryWayToExplain)
{
    ReadRing* ring = ReadRing::ofThisThread();
    if (!ring)
        GTEST_SKIP() << "this system offers no ring";
    std::string bytes(100, '?');
    std::vector<Piece> pieces{{0, bytes, 5}, {50, bytes, 5}};
    ring->read(-1, pieces); // a descriptor that nothing has open
    for (const Piece& piece : pieces)
        EXPECT_EQ(piece.read, 0U);
    EXPECT_EQ(ReadRing::ofThisThread(), ring) << "a failed read is no reason to give up the ring";
}

} // namespace borvantis::os
