// Byte banks and read streams over files and banks, with length-checked big-endian reads.
// Every read reports how many bytes it really got, so callers can tell a short file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/object.h"

using TBank = std::vector<uint8_t>;
using BankRef = std::shared_ptr<TBank>;

class TStream : public TObject {
public:
    // Reads up to n bytes; returns how many were read (fewer only at the end).
    virtual size_t Read(uint8_t* dst, size_t n) = 0;
    // Moves to an absolute position; false when it lies beyond the end.
    virtual bool Seek(int64_t pos) = 0;
    virtual int64_t Pos() const = 0;
    virtual int64_t Size() const = 0;
    bool Eof() const { return Pos() >= Size(); }
};

using StreamRef = std::shared_ptr<TStream>;

// A read stream on a file; null when it cannot be opened.
StreamRef OpenFileStream(const std::string& path);
// A read stream over a bank it shares.
StreamRef OpenBankStream(BankRef bank);

enum class BankRead { OK, UNREADABLE, TOO_LARGE, CHANGED };

// Reads the whole regular file (links followed) into bank. The size is taken before a byte is
// read: a file of more than `most` bytes is TOO_LARGE at no cost. One that grows or shrinks while
// it is read is CHANGED, never cut short or padded; UNREADABLE when it is missing, not a regular
// file, or cannot be read, with errno telling why (ENOENT when nothing is there, EISDIR for a
// folder, ENOTSUP for another file that is not a regular file). On any failure bank is left empty.
BankRead ReadBank(const std::string& path, int64_t most, TBank& bank);
// Called by ReadBank with the path once the size is taken, before a byte is read: a test can
// change the file there. None by default.
using ReadBankHook = void (*)(const std::string& path);
void SetReadBankHook(ReadBankHook hook);

// The whole file, or null when ReadBank refuses it.
BankRef LoadBank(const std::string& path);
// Writes the bytes to a file, emptied first: a failure leaves it cut short. For scratch files; a
// file that must outlive a failed write is replaced whole by platform::ReplaceFile.
bool SaveBank(const std::string& path, const uint8_t* data, size_t size);
