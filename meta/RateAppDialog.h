#pragma once
// The rate-the-app dialog of the map: asked after the levels listed as rate
// places and from other dialogs, at most once every 11 minutes after a
// "later" or a low rating, never again after five stars, and only with a
// working internet connection. Five stars open the game's store page, a
// lower rating the feedback form. The variant (A/B) is kept in the save by
// name; the layouts are built by meta/rate/RateDialogBuilder.h.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/utilities/Enum.h"
#include "save/RateDialogType.h"

class CommonData;
class IInternetChecker;
class IRateAppDialogHost;
class Level;
class Player;
class RateStarButtonWidget;
namespace engine {
class Image;
class Text;
}

class RateAppDialog : public engine::Behaviour {
 public:
  using RateDialogType = ::RateDialogType;
  enum class RateValue : int32_t { OneToFourStars = 0, FiveStars = 1, NotRated = 2 };
  enum class RateDialogEvent : int32_t { Show = 0, Later = 1, Rated = 2 };

  // Whole minutes that must have passed, more than this, since a "later" or
  // a low rating: 11 minutes (660 s) in effect.
  static constexpr int MinDelayBetweenShowsInMinutes = 10;
  static constexpr const char* LastShowTimeKey = "last_rate_dialog_show_time";
  static constexpr const char* AlreadyRatedKey = "app_rated";
  // The store's app-details page; the game's id follows.
  static constexpr const char* StorePagePrefix = "https://play.google.com/store/apps/details?id=";
  // The setting holding "app_id" and "feedback_form".
  static constexpr const char* SettingsResource = "Config/rate_app";

  // ---- designer-set
  bool Disabled = false;
  std::string AppId;
  std::string FeedbackFormUrl;
  engine::Ref<engine::Text> promptText1;
  engine::Ref<engine::Text> promptText2;
  engine::Ref<engine::Text> badRatingButtonText;
  engine::Ref<engine::Text> goodRatingButtonText;
  engine::Ref<engine::Text> laterButtonText;
  std::array<engine::Ref<RateStarButtonWidget>, 5> stars;

  void Init(RateDialogType type, IRateAppDialogHost* host, CommonData* commonData, IInternetChecker* internetChecker);
  void Hide();
  bool IsShowing() const { return isShowing_; }
  RateDialogType Type() const { return type_; }
  RateValue Rate() const { return rate_; }

  static bool IsRateAvailable();
  static bool CheckTime();

  void TryShowFromLevel(const Player& player, const Level& level);
  void TryShowFromLevel(const Player& player, int64_t levelId);
  bool TryShowFromDialog(const Player& player, std::function<void()> onGoodRate, std::function<void()> onBadRate,
                         std::function<void()> onCancel);
  void Show(bool internetAvailable);
  void TryRate(bool internetAvailable);
  void OnShowed();
  void OnLanguageChanged();
  void OnDestroy() override;

  // ---- buttons
  void OnClickBadRatingButton();
  void OnClickGoodRatingButton();
  void OnClickLaterButton();
  // A star of the star variants: the stars up to it light up, then the answer
  // goes as the buttons' (five stars good, fewer low).
  void OnClickStar(int starNumber);
  void ProcessButtonClick();
  void PlayClickButtonSound();
  void PlayChoiceSound();

  static const char* EventName(RateDialogEvent event);

 private:
  void CheckInternetInto(void (RateAppDialog::*next)(bool));
  void OpenUrl(const std::string& url) const;
  engine::Routine AnswerAfterStars(int starNumber);

  RateDialogType type_ = RateDialogType::Default;
  RateValue rate_ = RateValue::NotRated;
  IRateAppDialogHost* host_ = nullptr;
  CommonData* commonData_ = nullptr;
  IInternetChecker* internetChecker_ = nullptr;
  std::function<void()> onGoodRate_, onBadRate_, onCancel_;
  bool isShowing_ = false;
  bool answering_ = false;
  uint64_t languageSubscription_ = 0;
  bool followsLanguage_ = false;
};

GAME_ENUM_NAMES(RateAppDialog::RateValue, OneToFourStars, FiveStars, NotRated)
GAME_ENUM_NAMES(RateAppDialog::RateDialogEvent, Show, Later, Rated)

// One star of the star variants: the lit or the plain picture.
class RateStarButtonWidget : public engine::Behaviour {
 public:
  // ---- designer-set
  std::string HightlightSprite;
  std::string UnhightlightSprite;
  RateAppDialog* rateAppDialog = nullptr;
  engine::Ref<engine::Image> Image;

  void Hightlight();
  void Unhighlight();
  bool IsHighlighted() const { return highlighted_; }

 private:
  bool highlighted_ = false;
};
