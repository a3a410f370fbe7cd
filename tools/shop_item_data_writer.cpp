// Writes the shop bundle picture: the bundle definitions (JSON), enciphered
// with the save cipher, in the raw pixels of a square RGBA PNG.
//
//   shop_item_data_writer <bundles.json> <item_data.png> [--cipher-config <file>]
//
// The JSON is checked and written back in the game's own key order first. The
// cipher settings default to the game's shared ones; --cipher-config names a
// JSON settings file (the form of the "Config/save_cipher" resource).

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "save/SaveCipherSettings.h"
#include "save/SaveCryptographer.h"
#include "save/ShopBundleJson.h"

namespace {

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

int Usage() {
  std::cerr << "usage: shop_item_data_writer <bundles.json> <item_data.png> [--cipher-config <file>]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return Usage();
  const std::string input = argv[1];
  const std::string output = argv[2];
  SaveCipherSettings settings = SaveCipherSettings::Default();
  try {
    if (argc == 5) {
      if (std::string(argv[3]) != "--cipher-config") return Usage();
      std::string text;
      if (!ReadText(argv[4], text)) {
        std::cerr << "cannot read " << argv[4] << "\n";
        return 1;
      }
      settings = SaveCipherSettings::FromJson(text);
    }
    std::string json;
    if (!ReadText(input, json)) {
      std::cerr << "cannot read " << input << "\n";
      return 1;
    }
    const ShopItemBundlesData data = shop_bundle_json::Parse(json);
    SaveCryptographer crypto(settings);
    crypto.EncryptToImageFile(output, shop_bundle_json::Write(data));
    std::cout << "wrote " << output << ": version \"" << data.version << "\", " << data.data.size()
              << " bundles\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "shop_item_data_writer: " << e.what() << "\n";
    return 1;
  }
}
