// media-gen: draws, synthesises and writes every picture and sound of the game.
//   media-gen OUT        writes OUT/media/...
//   media-gen --inventory prints the inventory table
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio.h"
#include "images.h"
#include "inventory.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: media-gen OUT | --inventory\n");
    return 2;
  }
  const std::string arg = argv[1];
  try {
    if (arg == "--inventory") {
      media::PrintInventory(stdout);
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
