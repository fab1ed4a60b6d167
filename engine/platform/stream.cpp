// File and bank streams.
#include "engine/platform/stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/files.h"

namespace {

// Reads through a stdio FILE that it owns and closes when destroyed. Size is taken once, when the
// stream is opened, so Size and the seek bound do not follow a file that changes later. Pos counts
// the bytes Read actually returned.
class TFileStream : public TStream {
public:
    TFileStream(std::FILE* f, int64_t size) : f_(f), size_(size) {}
    ~TFileStream() override { std::fclose(f_); }

    size_t Read(uint8_t* dst, size_t n) override
    {
        if (n == 0) return 0;  // an empty bank's data() is null, which fread must not see
        size_t got = std::fread(dst, 1, n, f_);
        // Only the bytes really read move the position: with size 10 and pos 8, Read(dst, 5)
        // returns 2 and pos becomes 10, so Eof holds.
        pos_ += static_cast<int64_t>(got);
        return got;
    }
    bool Seek(int64_t pos) override
    {
        // The range is checked before fseek runs, so an out-of-range position never moves the
        // file. Seeking to exactly size_ is allowed and leaves the stream at its end. On any
        // failure pos_ keeps its old value.
        if (pos < 0 || pos > size_ || std::fseek(f_, static_cast<long>(pos), SEEK_SET) != 0) return false;
        pos_ = pos;
        return true;
    }
    int64_t Pos() const override { return pos_; }
    int64_t Size() const override { return size_; }

private:
    std::FILE* f_;
    int64_t size_;
    int64_t pos_ = 0;
};

// Reads from a bank it shares. Size asks the bank for its length on every call.
class TBankStream : public TStream {
public:
    explicit TBankStream(BankRef bank) : bank_(std::move(bank)) {}

    size_t Read(uint8_t* dst, size_t n) override
    {
        // Seek keeps pos_ between 0 and Size, so left is the number of bytes still unread. With
        // size 10, pos 7 and n 5: left is 3, got is 3, pos becomes 10, and the next Read gets 0.
        size_t left = bank_->size() - static_cast<size_t>(pos_);
        size_t got = std::min(n, left);
        // memcpy is skipped when nothing is copied, so an empty bank's null data() never reaches
        // it.
        if (got > 0) std::memcpy(dst, bank_->data() + pos_, got);
        pos_ += static_cast<int64_t>(got);
        return got;
    }
    bool Seek(int64_t pos) override
    {
        if (pos < 0 || pos > Size()) return false;
        pos_ = pos;
        return true;
    }
    int64_t Pos() const override { return pos_; }
    int64_t Size() const override { return static_cast<int64_t>(bank_->size()); }

private:
    BankRef bank_;
    int64_t pos_ = 0;
};

}  // namespace

StreamRef OpenFileStream(const std::string& path)
{
    // Only regular files count: a folder opens but cannot be read, and a pipe would wait forever.
    platform::FileRead why = platform::FileRead::OK;
    const int fd = platform::OpenRegularFile(path, why);
    if (fd < 0) return nullptr;
    struct stat st {};
    // A failure of either fstat or fdopen leaves the bare descriptor, which must be closed here.
    // Once fdopen succeeds, the FILE owns the descriptor and the stream's fclose releases it.
    std::FILE* f = fstat(fd, &st) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!f) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<TFileStream>(f, static_cast<int64_t>(st.st_size));
}

// The bank is moved into the stream, not copied, so the caller and the stream share one buffer.
StreamRef OpenBankStream(BankRef bank) { return std::make_shared<TBankStream>(std::move(bank)); }

namespace {

// Process-wide and null until SetReadBankHook stores one.
ReadBankHook g_readBankHook = nullptr;

// Fills bank from the descriptor, then asks for one byte more: the file must end exactly there.
BankRead ReadExactly(int fd, TBank& bank)
{
    // read may return fewer bytes than asked, so the loop continues until the bank is full. EINTR
    // is retried. A return of 0 before the bank is full means the file shrank after fstat.
    for (size_t got = 0; got < bank.size();) {
        const ssize_t n = read(fd, bank.data() + got, bank.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return BankRead::UNREADABLE;
        if (n == 0) return BankRead::CHANGED;
        got += static_cast<size_t>(n);
    }
    // One probe byte past the expected end. With a stat size of 100 and a file that grew to 101,
    // the loop reads 100 bytes, the probe gets 1, and the result is CHANGED.
    uint8_t beyond = 0;
    ssize_t n = 0;
    do n = read(fd, &beyond, 1);
    while (n < 0 && errno == EINTR);
    return n == 0 ? BankRead::OK : n > 0 ? BankRead::CHANGED : BankRead::UNREADABLE;
}

}  // namespace

void SetReadBankHook(ReadBankHook hook) { g_readBankHook = hook; }

BankRead ReadBank(const std::string& path, int64_t most, TBank& bank)
{
    bank.clear();
    platform::FileRead why = platform::FileRead::OK;
    const int fd = platform::OpenRegularFile(path, why);
    if (fd < 0) return BankRead::UNREADABLE;
    struct stat st {};
    BankRead result = BankRead::UNREADABLE;
    // A failed fstat stays UNREADABLE. TOO_LARGE is decided from the stat size alone, before any
    // byte is read. With most = 0, only an empty file passes.
    if (fstat(fd, &st) == 0) result = st.st_size > most ? BankRead::TOO_LARGE : BankRead::OK;
    if (result == BankRead::OK) {
        // The hook runs between taking the size and reading.
        if (g_readBankHook) g_readBankHook(path);
        bank.resize(static_cast<size_t>(st.st_size));
        result = ReadExactly(fd, bank);
    }
    // errno is saved before close, which could overwrite it.
    const int error = errno;
    close(fd);
    if (result != BankRead::OK) bank.clear();
    errno = error;  // why it failed, whatever close left
    return result;
}

BankRef LoadBank(const std::string& path)
{
    auto bank = std::make_shared<TBank>();
    // INT64_MAX sets no size limit, so only a result other than OK gives null.
    return ReadBank(path, INT64_MAX, *bank) == BankRead::OK ? bank : nullptr;
}

bool SaveBank(const std::string& path, const uint8_t* data, size_t size)
{
    // "wb" empties an existing file before anything is written.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty bank's data() is null, which fwrite must not see.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose flushes buffered bytes, so its failure also counts. It runs even when fwrite failed,
    // so the file is always closed.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
