/*
 * Turns a string into a centred row of pooled sprite views. SpriteText asks its SpriteFont for one
 * view per byte, scales and parents it, and places the whole row once the widths are known. The
 * text holds the views until the next print or clear gives them back to the font's pool.
 */
#include "framework/fonts/SpriteText.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/fonts/SpriteFonts.h"

namespace framework {

namespace {
IPooledSpriteView* PlainCharacterView() {
  engine::GameObject* go = engine::RectTransform::CreateObject("Character");
  auto* view = go->AddComponent<PooledImageView>();
  view->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->image = go->AddComponent<engine::Image>();
  // Characters are only pictures, so they must not catch pointer input meant for what lies under
  // them.
  view->image->SetRaycastTarget(false);
  return view;
}
}  // namespace

void SpriteFont::FillDigits(const std::string& atlasPath) {
  const auto sheet = engine::Resources::LoadAtlas(atlasPath);
  for (char16_t c = u'0'; c <= u'9'; ++c) {
    const char name[] = {static_cast<char>(c), 0};
    alphabet.push_back({c, sheet ? sheet->GetSprite(name) : nullptr});
  }
  blank = engine::Resources::LoadSprite("Sprites/blank");
}

void SpriteFont::Init() {
  characterToSprite_.clear();
  // Lookups use this map and not the alphabet, so entries added later are not found until Init
  // runs again.
  for (const auto& c : alphabet) characterToSprite_[c.Character] = c.Sprite;
  auto create = characterTemplate ? characterTemplate : std::function<IPooledSpriteView*()>(PlainCharacterView);
  characterViewPool_.emplace(std::move(create));
}

void SpriteFont::EnsureInit() {
  if (!characterViewPool_) Init();
}

IPooledSpriteView* SpriteFont::GenerateCharacterView(char16_t character) {
  EnsureInit();
  IPooledSpriteView* view = characterViewPool_->Pop();
  const auto it = characterToSprite_.find(character);
  view->SetSprite(it != characterToSprite_.end() ? it->second : blank);
  // The image takes its sprite's size, so the row's pixel maths hold.
  if (auto* image = dynamic_cast<ImageView*>(view); image && image->image) image->image->SetNativeSize();
  return view;
}

void SpriteText::SetText(const std::string& value) {
  text_ = value;
  PrintTextViews();
}

void SpriteText::ClearTextViews() {
  for (IPooledSpriteView* view : characterViews_) {
    // The view leaves this text's transform before it is freed, since the pool may hand it to
    // another text next.
    view->SetParent(nullptr, false);
    view->Free();
  }
  characterViews_.clear();
}

void SpriteText::PrintTextViews() {
  ClearTextViews();
  if (!Font) return;
  std::vector<float> widths;
  widths.reserve(text_.size());
  // Reading bytes as unsigned keeps values above 127 from turning negative before they widen to
  // char16_t. A character stored in two bytes takes two views.
  for (unsigned char c : text_) {
    IPooledSpriteView* view = Font->GenerateCharacterView(static_cast<char16_t>(c));
    view->SetParent(Transform(), false);
    view->SetLocalScale(fontScale_ * view->PixelsPerUnit());
    view->SetLocalPosition(0, 0);
    characterViews_.push_back(view);
    widths.push_back(view->PixelWidth());
  }
  // Positions need the full row width, hence the second pass. The widths go in unscaled because
  // CharacterPositions applies fontScale_ itself.
  const std::vector<float> x = SpriteTextLayout::CharacterPositions(widths, pixelSpacing, fontScale_);
  for (std::size_t i = 0; i < characterViews_.size(); ++i) characterViews_[i]->SetAnchoredPositionX(x[i]);
}

}  // namespace framework
