#pragma once

// An FPT file.

#include "platform/store/format/layout.h"

#include <unordered_map>

namespace borvantis::store {

/// Other programs overwrite memos in place, so nothing but the block size is remembered. We never do: a changed
/// memo takes new blocks, which is why taking back a row takes back its memos too.
class MemoFile {
public:
    /// Throws TableDamaged.
    MemoFile(SharedFile file, Charset charset);
    static std::string emptyFile();

    const SharedFile& file() const { return file_; }
    QByteArray read(std::uint32_t block) const;
    /// While reads are kept, the file is read in stretches, which are kept for the memos of the rows around: rows
    /// read together mostly have their memos together. Whoever keeps them lets go before anyone can have written.
    void keepReads(bool kept) const;
    /// While reads are kept, reads the stretches that the memos at these blocks lie in, those close together in one
    /// call, and keeps them as far as the limit allows.
    void readAhead(const std::vector<std::uint32_t>& blocks) const;

    /// Writes the memos that these records hold in memory, and points their rows at them. False if there were none.
    bool store(const std::vector<Record*>& records);

private:
    /// The bytes from there to the end of its stretch, and of those after it while they are fewer than wanted.
    std::string keptFrom(std::uint64_t start, std::size_t wanted) const;

    SharedFile file_;
    Charset charset_;
    std::uint64_t blockSize_;
    mutable bool keeping_ = false;
    mutable std::unordered_map<std::uint64_t, std::string> stretches_; ///< by where they begin
    mutable std::size_t stretchBytes_ = 0;
};

} // namespace borvantis::store
