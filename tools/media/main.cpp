// media-gen: draws, synthesises and writes every picture and sound of the game.
//   media-gen OUT        writes OUT/media/...
//   media-gen --inventory ROOT   prints the inventory table, with the levels of ROOT/media's sounds
//   media-gen --contact-sheet ROOT OUT.png   draws every frame of ROOT/media with its name
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio.h"
#include "contact.h"
#include "images.h"
#include "inventory.h"
#include "loudness.h"

int main(int argc, char** argv) {
  const std::string arg = argc > 1 ? argv[1] : "";
  if (!(argc == 2 && arg[0] != '-') && !(argc == 3 && arg == "--inventory") &&
      !(argc == 4 && arg == "--contact-sheet")) {
    std::fprintf(stderr, "usage: media-gen OUT | --inventory ROOT | --contact-sheet ROOT OUT.png\n");
    return 2;
  }
  try {
    if (arg == "--contact-sheet") {
      media::WriteContactSheet(argv[2], argv[3]);
      return 0;
    }
    if (arg == "--inventory") {
      static std::string root;
      root = argv[2];
      media::PrintInventory(stdout, [](const media::SoundInfo& s) { return media::MeasureSound(root, s); });
      return 0;
    }
    for (const char* dir : {"media/splash/image", "media/splash/audio", "media/intro/image", "media/intro/audio",
                            "media/game/image", "media/game/audio"})
      std::filesystem::create_directories(arg + "/" + dir);
    media::WriteImages(arg);
    media::WriteSounds(arg);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "media-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
