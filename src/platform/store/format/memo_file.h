#pragma once

// An FPT file.

#include "platform/store/format/layout.h"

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

    /// Writes the memos that these records hold in memory, and points their rows at them. False if there were none.
    bool store(const std::vector<Record*>& records);

private:
    SharedFile file_;
    Charset charset_;
    std::uint64_t blockSize_;
};

} // namespace borvantis::store
