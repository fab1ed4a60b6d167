// Fuzz target for the archive reader: any bytes read as an archive end in a result or a runtime
// error, never a crash or a hang. With GLIMO_LIBFUZZER it is a libFuzzer program (clang);
// otherwise a plain program that replays the files and folders named on its command line.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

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

#ifndef GLIMO_LIBFUZZER
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int count = 0;
    auto replay = [&](const fs::path& p) {
        BankRef bytes = LoadBank(p.string());
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            std::exit(1);
        }
        LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
        ++count;
    };
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file()) replay(e.path());
        } else {
            replay(argv[i]);
        }
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
#endif
