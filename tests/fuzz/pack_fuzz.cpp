// Fuzz target for the archive reader: any bytes read as an archive end in a result or a runtime
// error, never a crash or a hang. With GLIMO_LIBFUZZER it is a libFuzzer program (clang);
// otherwise a plain program that replays the files and folders named on its command line.
#include <cstdint>

#include "engine/assets/pack.h"
#include "engine/platform/log.h"
#include "engine/platform/stream.h"

namespace {

void ReadEveryFile(TPack& pack, const TDir& dir)
{
    for (const DirRef& sub : dir.SubDirs) ReadEveryFile(pack, *sub);
    for (const FileRef& f : dir.Files) {
        try {
            pack.GetFileOffset(f->FileName);
            if (BankRef packed = pack.GetPackedFile(f->FileName)) TPack::Unzip(*packed);
        } catch (const platform::TRuntimeError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        auto pack = TPack::Open("fuzz", std::make_shared<TBank>(data, data + size));
        StreamRef s = pack->OpenStream();
        pack->DirTree = TPack::ReadHeadder(*s);
        ReadEveryFile(*pack, *pack->DirTree);
    } catch (const platform::TRuntimeError&) {
    }
    return 0;
}

#include "replay_main.h"
