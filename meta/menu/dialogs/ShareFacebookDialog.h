#pragma once
// The share dialog: a picture, the reward and a Share button that posts the
// game's link through the social network and grants the reward when the
// post went out. No screen offers it yet; a scene builds it with
// BuildShareFacebookDialog and opens it with Change and Show. The dialog
// goes away after Share or close; the share's result, which comes later, is
// handled even though the dialog is gone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "framework/utilities/Enum.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/View.h"
#include "items/Item.h"
#include "framework/services/CommonData.h"
#include "meta/menu/dialogs/ShareTypes.h"

class AnalyticsHelper;
class Player;

namespace menus {

class ShareFacebookDialog : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<engine::Image> shareImage;
  engine::Ref<framework::TextButtonView> shareButtonView;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Image> rewardIcon;

  void Init(CommonData* commonData, ::Player* player);
  void InitSociality(IShareService* shareService, ::AnalyticsHelper* analyticsHelper);
  void Change(std::shared_ptr<engine::Sprite> shareSprite, ShareInfo shareInfo, Item shareRewardItem);
  void Show() override;
  // `onProcessStarted` runs as the share starts (the button stops taking taps).
  virtual void OnClickShareFacebook(std::function<void()> onProcessStarted);
  void OnClickClose();

 private:
  void Dispose();

  CommonData* commonData_ = nullptr;
  ::Player* player_ = nullptr;
  IShareService* shareService_ = nullptr;
  ::AnalyticsHelper* analyticsHelper_ = nullptr;
  ShareInfo shareInfo_;
  Item shareRewardItem_;
};

// Under `canvas`, laid out for the 720 x 1280 reference screen, shown.
ShareFacebookDialog* BuildShareFacebookDialog(engine::Transform* canvas);

}  // namespace menus

