#pragma once
// Object templates ("Prefabs/..."): builder functions registered by resource
// path. Instantiating runs the builder; the objects it makes get Awake and
// OnEnable once it returns, like any created object.

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {

class Templates {
 public:
  // Builds the template's object tree under `parent` and returns its root.
  using Builder = std::function<GameObject*(Transform* parent)>;

  static void Register(std::string path, Builder builder);
  static bool Has(std::string_view path);
  // The new root, or nullptr (logged) for an unknown path.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static void Clear();
};

}  // namespace engine
