#pragma once
// A row of star slots showing a count of full stars (with or without the
// empty ones) that can light its full stars up one after another; the static
// explanation of what stars are for; and the pet scene's pop-up that opens
// the card of the player's next level.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Tween.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"
#include "shop/dialogs/ShopConfirmDialogs.h"

class CommonData;
class Level;

namespace level_menu {

class StarView : public framework::View {
 public:
  static constexpr const char* StarFullGOName = "full";
  static constexpr const char* StarEmptyGOName = "empty";

  framework::ImageView* EmptyImageView = nullptr;
  framework::ImageView* FullImageView = nullptr;

  // `starImageTemplate` is the template of an image view.
  void Init(std::string_view starImageTemplate, const framework::SpritePtr& fullSprite,
            const framework::SpritePtr& emptySprite, bool full, bool lightUpSpawn);
  // Fills one slot: the image already there goes; with a sprite a copy of
  // the template takes its place, invisible while it waits to light up.
  void Init(framework::ImageView*& slot, std::string_view starImageTemplate, const char* objectName,
            const framework::SpritePtr& sprite, bool lightUpSpawn);
  // Destroys its children, forgets both images, back to its place and size.
  void Reset();
};

class StarsPanel : public framework::CanvasView {
 public:
  static constexpr const char* StarAppearEffectGOName = "effect";
  static constexpr float StarAppearDelay = 0.06666667f;

  // ---- designer-set, in slot order
  std::vector<StarView*> StarViews;

  void Change(int count, bool showEmpty, std::string_view starImageTemplate, const framework::SpritePtr& fullSprite,
              const framework::SpritePtr& emptySprite, bool lightUpSpawn);
  // One star after another, StarAppearDelay apart; `complete` after the last.
  void ShowStarsLightUp(std::string_view starImageTemplate, const framework::SpritePtr& emptySprite,
                        framework::ClipPtr appearClip, std::string_view appearEffectTemplate,
                        std::function<void()> begin, std::function<void()> complete);
  void ShowStarLightUp(int starIndex, std::string_view starImageTemplate, const framework::SpritePtr& emptySprite,
                       const framework::ClipPtr& appearClip, std::string_view appearEffectTemplate,
                       const std::function<void()>& begin);
  // Full stars shown (active slots with a visible full image).
  int ShownFullCount() const;

 protected:
  void OnDestroy() override;

 private:
  engine::Sequence lightUp_;
};

class StarsHintDialog : public framework::View {
 public:
  // ---- designer-set
  framework::TextView* upgradeHouseHintView = nullptr;
  framework::TextView* earnStarsHintView = nullptr;
  framework::TextView* beatLevelsHintView = nullptr;
  framework::TextView* tapHintView = nullptr;
  framework::TextView* messageTextView = nullptr;

  void Init(::CommonData* commonData);
  void OnSceneDestroyed() { language_.Stop(); }

 private:
  void OnLanguageChanged(const LanguageManager& language);
  DialogLanguageFollower language_;
};

class NextLevelDialog : public framework::View {
 public:
  // ---- designer-set
  framework::TextView* messageText = nullptr;
  framework::TextView* buttonText = nullptr;

  void Init(::CommonData* commonData, std::function<void(std::shared_ptr<::Level>)> startLevelAction);
  void ChangeLevel(std::shared_ptr<::Level> level) { level_ = std::move(level); }
  bool IsLevelSet() const { return level_ != nullptr; }
  void Show(const std::string& message);
  void OnClickClose();
  void OnClickNextLevel();

 private:
  using framework::View::Show;
  ::CommonData* commonData_ = nullptr;
  std::function<void(std::shared_ptr<::Level>)> startLevelAction_;
  std::shared_ptr<::Level> level_;
};

}  // namespace level_menu
