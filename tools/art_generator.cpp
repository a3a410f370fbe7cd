// Draws the game's placeholder art at build time: SVG templates under
// assets/Art, filled in from assets/Art/art.json, rendered with librsvg into
// sprite atlases and single sprites in the build tree.
//
//   art_generator <art folder> <output folder>
//
// art.json: {"atlases": [{"name", "cell", "pixelsPerUnit", "sprites": [entry]}],
//            "sprites": [entry with "name", "size": [w, h], "border", "pixelsPerUnit"]}
// entry:    {"name", "layers": [{"svg": template, "vars": {...}}], "vars": {...}}
// A layer's "{{key}}" marks take the layer's vars, then the entry's, then
// the atlas's "vars", then the file's "defaults"; a value "@name" is the
// file's "snippets" entry of that name. Every assets/Art/parts/*.json has the
// same form; their atlases, sprites and snippets join art.json's, in file
// name order (each screen's art in a file of its own). The output depends
// only on the inputs, so two runs write the same bytes.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Failure {
  std::string message;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Failure{"cannot read " + p.string()};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
  if (!out) throw Failure{"cannot write " + p.string()};
}

using Vars = std::map<std::string, std::string>;

void Merge(Vars& into, const json& j) {
  if (!j.is_object()) return;
  for (const auto& [k, v] : j.items()) into[k] = v.is_string() ? v.get<std::string>() : v.dump();
}

std::string Fill(std::string text, const Vars& vars, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto open = text.find("{{", i);
    if (open == std::string::npos) {
      out += text.substr(i);
      break;
    }
    const auto close = text.find("}}", open);
    if (close == std::string::npos) throw Failure{where + ": unclosed {{"};
    out += text.substr(i, open - i);
    const std::string key = text.substr(open + 2, close - open - 2);
    const auto it = vars.find(key);
    if (it == vars.end()) throw Failure{where + ": no value for {{" + key + "}}"};
    out += it->second;
    i = close + 2;
  }
  return out;
}

class Generator {
 public:
  Generator(fs::path art, fs::path out) : art_(std::move(art)), out_(std::move(out)) {
    spec_ = json::parse(ReadFile(art_ / "art.json"));
    Merge(defaults_, spec_.value("defaults", json::object()));
    Merge(snippets_, spec_.value("snippets", json::object()));
    std::vector<fs::path> parts;
    if (fs::is_directory(art_ / "parts"))
      for (const auto& file : fs::directory_iterator(art_ / "parts"))
        if (file.path().extension() == ".json") parts.push_back(file.path());
    std::sort(parts.begin(), parts.end());
    for (const auto& file : parts) {
      const json part = json::parse(ReadFile(file));
      Merge(snippets_, part.value("snippets", json::object()));
      for (const char* list : {"atlases", "sprites"}) {
        if (!spec_.contains(list)) spec_[list] = json::array();
        for (const auto& entry : part.value(list, json::array())) spec_[list].push_back(entry);
      }
    }
  }

  void Run() {
    for (const auto& atlas : spec_.value("atlases", json::array())) Atlas(atlas);
    for (const auto& sprite : spec_.value("sprites", json::array())) Single(sprite);
  }

 private:
  const std::string& Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) it = templates_.emplace(name, ReadFile(art_ / "templates" / name)).first;
    return it->second;
  }

  // "light" and "dark" shades of "fill", unless given.
  static void Shades(Vars& vars) {
    const auto fill = vars.find("fill");
    if (fill == vars.end() || fill->second.size() != 7 || fill->second[0] != '#') return;
    unsigned rgb = 0;
    if (std::sscanf(fill->second.c_str() + 1, "%06x", &rgb) != 1) return;
    auto mix = [rgb](double t, int target) {
      char out[8];
      int c[3] = {static_cast<int>(rgb >> 16) & 255, static_cast<int>(rgb >> 8) & 255, static_cast<int>(rgb) & 255};
      for (int& v : c) v = static_cast<int>(std::lround(v + (target - v) * t));
      std::snprintf(out, sizeof out, "#%02x%02x%02x", c[0], c[1], c[2]);
      return std::string(out);
    };
    vars.try_emplace("light", mix(0.55, 255));
    vars.try_emplace("dark", mix(0.55, 0));
  }

  // Draws every layer of `entry` into the w × h box at (x, y) of `cr`.
  void Draw(cairo_t* cr, const json& entry, const Vars& inherited, double x, double y, double w, double h) {
    Vars base = inherited;
    Merge(base, entry.value("vars", json::object()));
    const std::string name = entry.value("name", std::string("?"));
    for (const auto& layer : entry.at("layers")) {
      Vars vars = base;
      Merge(vars, layer.value("vars", json::object()));
      // "@name" stands for the snippet of that name (outlines and drawings
      // that several sprites share).
      for (auto& [key, value] : vars)
        if (value.size() > 1 && value[0] == '@') {
          const auto it = snippets_.find(value.substr(1));
          if (it == snippets_.end()) throw Failure{name + ": no snippet " + value};
          value = it->second;
        }
      Shades(vars);
      const std::string svgName = layer.value("svg", std::string());
      const std::string svg = Fill(Template(svgName), vars, name + " (" + svgName + ")");
      GError* error = nullptr;
      RsvgHandle* handle =
          rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
      if (!handle) {
        const std::string why = error ? error->message : "unknown";
        if (error) g_error_free(error);
        throw Failure{name + ": " + svgName + " is not valid SVG: " + why};
      }
      const RsvgRectangle viewport{x, y, w, h};
      if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        const std::string why = error ? error->message : "unknown";
        if (error) g_error_free(error);
        g_object_unref(handle);
        throw Failure{name + ": cannot draw " + svgName + ": " + why};
      }
      g_object_unref(handle);
    }
  }

  static void SavePng(cairo_surface_t* s, const fs::path& file) {
    fs::create_directories(file.parent_path());
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, file.string().c_str()) != CAIRO_STATUS_SUCCESS)
      throw Failure{"cannot write " + file.string()};
  }

  void Atlas(const json& atlas) {
    const std::string name = atlas.at("name");
    const int cell = atlas.value("cell", 128), pad = 2;
    const auto& sprites = atlas.at("sprites");
    const int n = static_cast<int>(sprites.size());
    const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    const int rows = (n + cols - 1) / cols;
    const int step = cell + 2 * pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * step, rows * step);
    cairo_t* cr = cairo_create(s);
    Vars vars = defaults_;
    Merge(vars, atlas.value("vars", json::object()));
    json data = {{"pixelsPerUnit", atlas.value("pixelsPerUnit", cell)}, {"sprites", json::array()}};
    for (int i = 0; i < n; ++i) {
      const json& e = sprites[static_cast<std::size_t>(i)];
      const int x = (i % cols) * step + pad, y = (i / cols) * step + pad;
      Draw(cr, e, vars, x, y, cell, cell);
      json out = {{"name", e.at("name")}, {"rect", {x, y, cell, cell}}};
      if (e.contains("border")) out["border"] = e["border"];
      if (e.contains("pivot")) out["pivot"] = e["pivot"];
      data["sprites"].push_back(out);
    }
    cairo_destroy(cr);
    SavePng(s, out_ / (name + ".png"));
    cairo_surface_destroy(s);
    WriteFile(out_ / (name + ".atlas.json"), data.dump(1) + "\n");
  }

  void Single(const json& e) {
    const std::string name = e.at("name");
    const int w = e.at("size")[0], h = e.at("size")[1];
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    Draw(cr, e, defaults_, 0, 0, w, h);
    cairo_destroy(cr);
    SavePng(s, out_ / (name + ".png"));
    cairo_surface_destroy(s);
    json meta = {{"pixelsPerUnit", e.value("pixelsPerUnit", 100)}};
    if (e.contains("border")) meta["border"] = e["border"];
    if (e.contains("pivot")) meta["pivot"] = e["pivot"];
    WriteFile(out_ / (name + ".sprite.json"), meta.dump(1) + "\n");
  }

  fs::path art_, out_;
  json spec_;
  Vars defaults_;
  Vars snippets_;
  std::map<std::string, std::string> templates_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: art_generator <art folder> <output folder>\n");
    return 2;
  }
  try {
    Generator(argv[1], argv[2]).Run();
  } catch (const Failure& f) {
    std::fprintf(stderr, "art_generator: %s\n", f.message.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "art_generator: %s\n", e.what());
    return 1;
  }
  return 0;
}
