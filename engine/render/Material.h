#pragma once
// What a renderer draws with, named by its shader. Our drawing has one
// way to draw sprites, so a material is a name the game can hand around
// and compare ("Sprites/Default" for the default sprite material).

#include <memory>
#include <string>

namespace engine {

class Material {
 public:
  static constexpr const char* kDefaultShader = "Sprites/Default";
  explicit Material(std::string shaderName = kDefaultShader, std::string name = {})
      : shader_(std::move(shaderName)), name_(name.empty() ? shader_ : std::move(name)) {}
  // The one default material every renderer and graphic starts with.
  static const std::shared_ptr<Material>& Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
  }
  const std::string& ShaderName() const { return shader_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string shader_;
  std::string name_;
};

}  // namespace engine
