#pragma once
// A TrueType font file, opened through SDL2_ttf at each size and style on
// first use and kept while the font lives.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;

namespace engine {

enum FontStyle : int { kFontNormal = 0, kFontBold = 1, kFontItalic = 2 };

class Font {
 public:
  // None, with a logged error naming the file, when it cannot be opened.
  static std::shared_ptr<Font> Open(const std::filesystem::path& file, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  // The face at a pixel size (clamped to 1..512) and style; null if SDL_ttf
  // fails.
  _TTF_Font* Face(int pixelSize, int style);
  // The DejaVu file that stands in for a named font of the design, or an
  // empty path when the name is unknown.
  static std::filesystem::path StandIn(const std::string& resourcePath);

 private:
  Font(std::filesystem::path file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}
  struct Face_ {
    int size, style;
    _TTF_Font* face;
  };
  std::filesystem::path file_;
  std::string name_;
  std::vector<Face_> faces_;
};

}  // namespace engine
