#pragma once
// The dialog that lets the player pick between the local save and the cloud
// save when the account service cannot settle it: both shown side by side by
// the furthest level and the crystals, the local one beside the cancel
// button, the cloud one beside the load button.

#include <optional>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "framework/fonts/SpriteText.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "online/BackendCatalog.h"
#include "save/SaveData.h"
#include "save/ISaveContent.h"
#include "shop/views/ItemView.h"

namespace online {

// An item view whose counter is a sprite-font number (the level reached).
class LevelItemView : public shop_views::ItemView {
 public:
  using shop_views::ItemView::SetCounter;
  // ---- designer-set
  engine::Ref<framework::View> numberContainerView;
  std::string numberSpriteTextTemplate;

  void SetCounter(framework::SpriteFont* spriteFont, int64_t count);
  framework::SpriteText* NumberText() const { return numberText_.Get(); }

 private:
  engine::Ref<framework::SpriteText> numberText_;
};

class ChooseSaveContainerView : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<framework::TextView> headerText;
  engine::Ref<framework::TextView> loadText;
  engine::Ref<framework::TextView> footerText;
  engine::Ref<framework::TextView> closeButtonText;
  engine::Ref<framework::TextView> okButtonText;
  engine::Ref<engine::Transform> levelCloseContainer;
  engine::Ref<engine::Transform> crystalCloseContainer;
  engine::Ref<engine::Transform> levelOkContainer;
  engine::Ref<engine::Transform> crystalOkContainer;
  std::string crystalItemViewTemplate;
  std::string levelItemViewTemplate;
  engine::Ref<framework::SpriteFont> spriteFontHarvest;
  shop_views::ScreenSpritePtr crystalSprite;

  // The content that numbers the levels of a save (defaults to the game's).
  void SetContent(const ISaveContent* content) { content_ = content; }
  void Init(const LanguageManager& languageManager);
  void OnLanguageChanged(const LanguageManager& languageManager);
  void Change(bool isSameDevice, const ::SaveData& theirs, const ::SaveData& ours);
  void ChangeSaveInfo(const ::SaveData& saveData, LevelItemView* levelItemView, shop_views::ItemView* crystalItemView);

  LevelItemView* LevelCloseItemView() const { return levelCloseItemView_.Get(); }
  LevelItemView* LevelOkItemView() const { return levelOkItemView_.Get(); }
  shop_views::ItemView* CrystalCloseItemView() const { return crystalCloseItemView_.Get(); }
  shop_views::ItemView* CrystalOkItemView() const { return crystalOkItemView_.Get(); }

 private:
  template <typename T>
  T* InstantiateSaveItemView(const std::string& templatePath, engine::Transform* container);

  std::string deviceHeaderTextStr_, deviceLoadTextStr_, retentionHeaderTextStr_, retentionLoadTextStr_;
  engine::Ref<LevelItemView> levelCloseItemView_, levelOkItemView_;
  engine::Ref<shop_views::ItemView> crystalCloseItemView_, crystalOkItemView_;
  const ISaveContent* content_ = nullptr;
};

class ChooseSaveDialog : public framework::View {
 public:
  using framework::View::Show;
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickChooseTheirsSave() = 0;
    virtual void OnClickChooseOursSave() = 0;
    virtual void OnDialogShown() = 0;
  };

  // ---- designer-set
  engine::Ref<ChooseSaveContainerView> chooseSaveContainerView;

  void Init(LanguageManager* languageManager, framework::ISoundPlayer* soundPlayer, IObserver* observer);
  void Show(bool isSameDevice, const CombinedPlayerInfo& infoResultPayload, const ::SaveData& theirs,
            bool resetTheirsInventory, const ::SaveData& ours);
  // The load button, beside the cloud save, and the cancel button, beside the local one.
  void OnClickTheirs();
  void OnClickOurs();

  // What the dialog was shown with, for the observer's answer.
  const CombinedPlayerInfo& InfoResultPayload() const { return infoResultPayload_; }
  const std::optional<::SaveData>& TheirsSaveData() const { return theirsSaveData_; }
  bool ResetTheirsInventory() const { return resetTheirsInventory_; }

  void OnDestroy() override;

 private:
  void Answer(void (IObserver::*choice)());

  LanguageManager* languageManager_ = nullptr;
  framework::ISoundPlayer* soundPlayer_ = nullptr;
  IObserver* observer_ = nullptr;
  std::optional<LanguageManager::SubscriptionId> languageSubscription_;
  CombinedPlayerInfo infoResultPayload_;
  std::optional<::SaveData> theirsSaveData_;
  bool resetTheirsInventory_ = false;
};

}  // namespace online
