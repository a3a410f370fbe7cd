#pragma once
// Picture characters: a SpriteFont maps characters to sprites and hands out
// pooled character views; a SpriteText lays a string out as a centred row of
// them (level numbers, chest and item-button counters).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/PooledViews.h"
#include "framework/views/View.h"

namespace framework {

class SpriteFont : public engine::Behaviour {
 public:
  struct SpriteCharacter {
    char16_t Character = 0;
    SpritePtr Sprite;
  };

  // ---- editor-set
  std::vector<SpriteCharacter> alphabet;
  SpritePtr blank;
  // Builds one character view (a PooledImageView); the default is a plain image.
  std::function<IPooledSpriteView*()> characterTemplate;

  // The digits 0 to 9 from the atlas's sprites "0" to "9", and
  // "Sprites/blank" for anything else.
  void FillDigits(const std::string& atlasPath);

  void Awake() override { Init(); }
  // A character listed twice keeps its last sprite.
  void Init();
  void EnsureInit();
  // A taken view showing the character's sprite, or the blank one; the
  // caller frees it.
  IPooledSpriteView* GenerateCharacterView(char16_t character);
  int PoolCount() const { return characterViewPool_ ? characterViewPool_->Count() : 0; }

 private:
  std::unordered_map<char16_t, SpritePtr> characterToSprite_;
  std::optional<DynamicObjectPool<IPooledSpriteView>> characterViewPool_;
};

class SpriteText : public View {
 public:
  // ---- editor-set
  engine::Ref<SpriteFont> Font;
  float pixelSpacing = 0;

  const std::string& Text() const { return text_; }
  // Lays the row out at once.
  void SetText(const std::string& value);
  // Takes effect at the next SetText.
  void SetFontScale(float fontScale) { fontScale_ = fontScale; }
  float FontScale() const { return fontScale_; }
  void PrintTextViews();
  void ClearTextViews();
  const std::vector<IPooledSpriteView*>& CharacterViews() const { return characterViews_; }

 private:
  std::string text_;
  float fontScale_ = 1;
  std::vector<IPooledSpriteView*> characterViews_;
};

}  // namespace framework
