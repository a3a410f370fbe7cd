#pragma once
// Building blocks of the item view and widget templates: UI objects placed
// by anchor, images, outlined labels and buttons with their views wired.

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"

namespace shop_views::parts {

// A UI object of that size whose centre sits at `anchor` (fractions of the
// parent) moved by `offset` pixels.
engine::GameObject* UiObject(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 anchor = {0.5f, 0.5f}, engine::Vector2 offset = {0, 0});
engine::RectTransform& Rect(engine::GameObject* go);
// Fills the parent, `inset` pixels smaller in all (half on each side).
void Stretch(engine::GameObject* go, engine::Vector2 inset = {0, 0});

// An image view on `go`, drawing `sprite` (a flat colour when none).
framework::ImageView* AddImageView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Color color = engine::Color::White());
// A label view on `go`: bold, white with a dark outline, fitted from `size`
// down to 10 px.
framework::TextView* AddLabelView(engine::GameObject* go, int size, engine::TextAnchor alignment,
                                  engine::Color color = engine::Color::White());
// Button views on `go` (image, engine button and view wired together).
framework::ButtonView* AddButtonView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite);
framework::EventfulButtonView* AddEventfulButtonView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite);
// A text button whose label fills it.
framework::TextButtonView* AddTextButtonView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                                             int labelSize);

std::shared_ptr<engine::Sprite> Sprite(const std::string& path);

// A centred picture of `sprite` of that size at `position`; it lets presses through.
framework::ImageView* Picture(const std::string& name, engine::Transform* parent, const char* sprite,
                              engine::Vector2 size, engine::Vector2 position);
// A centred label; an ink (non-white) label on a panel needs no outline,
// white ones keep theirs.
framework::TextView* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, int fontSize, engine::Color color = engine::Color::White());
// A centred sliced button of `sprite` tinted `face`, calling `onClick`.
framework::ButtonView* FaceButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 position, const char* sprite, engine::Color face,
                                  std::function<void()> onClick);

}  // namespace shop_views::parts
