/*
 * Runs a dialog that serves for a single showing. BuildShareFacebookDialog makes the object tree,
 * Init and InitSociality hand in the services, Change sets the picture, share and reward, and Show
 * turns the reward into text and icon. Both buttons end in Dispose, which destroys the object, so
 * the share's callbacks work on copies and never touch the dialog.
 */
#include "meta/menu/dialogs/ShareFacebookDialog.h"

#include <fmt/format.h>

#include "content/localisation/LanguageManager.h"
#include "engine/Resources.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/sound/SoundManager.h"
#include "items/Player.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/DialogTexts.h"
#include "items/AnalyticsHelper.h"

namespace menus {

namespace {
using namespace menus::build;

// The icon of a reward kind; none for the kinds an item view will draw.
const char* RewardIconSprite(ItemType type) {
  // Null tells Show to hide the icon object instead of loading a sprite.
  switch (type) {
    case ItemType::Crystal: return "Sprites/Icons/crystal";
    case ItemType::Life: return "Sprites/Icons/life";
    default: return nullptr;
  }
}

// The share events sent here all start from this body, so each carries its placement.
AnalyticsBody PlacementBody(ShareType type) {
  AnalyticsBody body;
  body.insert_or_assign("Placement", AnalyticsValue{framework::EnumToString(type)});
  return body;
}
}  // namespace

void ShareFacebookDialog::Init(CommonData* commonData, ::Player* player) {
  commonData_ = commonData;
  player_ = player;
}

void ShareFacebookDialog::InitSociality(IShareService* shareService, ::AnalyticsHelper* analyticsHelper) {
  shareService_ = shareService;
  analyticsHelper_ = analyticsHelper;
}

// Belongs before Show, which reads the reward stored here but does not watch for later changes.
void ShareFacebookDialog::Change(std::shared_ptr<engine::Sprite> shareSprite, ShareInfo shareInfo,
                                 Item shareRewardItem) {
  if (auto* image = shareImage.Get()) image->SetSprite(std::move(shareSprite));
  shareInfo_ = std::move(shareInfo);
  shareRewardItem_ = std::move(shareRewardItem);
}

void ShareFacebookDialog::Show() {
  if (commonData_ && commonData_->LanguageManager) {
    const LanguageManager& lang = *commonData_->LanguageManager;
    if (auto* button = shareButtonView.Get()) button->SetText(lang.GetText(ShareTextId, true));
    // A count of 5 reads "+5".
    SetLabel(rewardText, fmt::format("+{}", shareRewardItem_.Count));
  }
  if (auto* icon = rewardIcon.Get()) {
    const char* sprite = RewardIconSprite(shareRewardItem_.Type);
    // Set both ways, not just off: a reward with a sprite brings back an icon that an earlier one
    // had hidden.
    icon->GetGameObject().SetActive(sprite != nullptr);
    if (sprite) icon->SetSprite(engine::Resources::LoadSprite(sprite));
  }
  View::Show();
}

void ShareFacebookDialog::OnClickShareFacebook(std::function<void()> onProcessStarted) {
  framework::PlayDialogClickSound(commonData_);
  // Runs before the service is looked at, so the button is locked even when there is no service to
  // share with.
  if (onProcessStarted) onProcessStarted();
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("share_dialog_pressed", PlacementBody(shareInfo_.Type));
  if (shareService_) {
    // The result outlives the dialog: it keeps its own copies of what it needs.
    ::Player* player = player_;
    ::AnalyticsHelper* analytics = analyticsHelper_;
    // The copies go into the callbacks by value. The player and the analytics helper are held as
    // bare pointers, so those two have to live until the result arrives.
    const ShareInfo info = shareInfo_;
    const Item reward = shareRewardItem_;
    auto onSuccess = [player, analytics, info, reward] {
      if (auto* sound = framework::SoundManager::GetInstance()) sound->PlaySound(framework::TypeAudio::REWARD_SOUND);
      if (player) {
        // The list is local and lasts only for the call below.
        std::vector<Item> items{reward};
        player->TryProcessInventoryEvent(InventoryEventType::GrantShare, reward, &items);
      }
      // Comes after the grant, so the reward does not depend on analytics being there.
      if (!analytics) return;
      AnalyticsBody body = PlacementBody(info.Type);
      body.insert_or_assign("Success", AnalyticsValue{true});
      analytics->EnqueueEvent("share_dialog_callback", std::move(body));
    };
    // A failure grants nothing; it only reports why the share did not go out.
    auto onFailure = [analytics, info](const ShareFailure& failure) {
      if (!analytics) return;
      AnalyticsBody body = PlacementBody(info.Type);
      body.insert_or_assign("Success", AnalyticsValue{false});
      body.insert_or_assign("Cancelled", AnalyticsValue{failure.Cancelled});
      body.insert_or_assign("Error", AnalyticsValue{failure.Error});
      body.insert_or_assign("Callback", AnalyticsValue{failure.Callback});
      analytics->EnqueueEvent("share_dialog_callback", std::move(body));
    };
    // Moving the callbacks leaves `info` intact, because each holds its own copy. A result
    // delivered within this call would be handled as well as a late one.
    shareService_->FacebookShareLink(info.Type, std::move(onSuccess), std::move(onFailure), info.Args);
  }
  Dispose();
}

void ShareFacebookDialog::OnClickClose() {
  framework::PlayDialogClickSound(commonData_);
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("share_dialog_cancelled", PlacementBody(shareInfo_.Type));
  Dispose();
}

// Both click handlers call this as their last step; keep it so, since the dialog's members must
// not be used once the object is destroyed.
void ShareFacebookDialog::Dispose() {
  Hide();
  engine::Destroy(&GetGameObject());
}

// The returned dialog has no services, share or reward yet; the picture and icon set here are only
// first values that Change and Show replace.
ShareFacebookDialog* BuildShareFacebookDialog(Transform* canvas) {
  GameObject* root = DimmedScreen("ShareFacebookDialog", canvas);
  auto* dialog = root->AddComponent<ShareFacebookDialog>();
  GameObject* panel = Panel(&root->GetTransform(), Size{600, 700});
  Transform* p = &panel->GetTransform();
  GameObject* picture = Box("ShareImage", p, Size{480, 300}, At{0, 130});
  dialog->shareImage = Picture(picture, "Sprites/Menus/main_menu_background", false);
  dialog->rewardText = FittedText(Box("RewardText", p, Size{160, 70}, At{-40, -70}), "", 44, 22, kInk);
  dialog->rewardIcon = Picture(Box("RewardIcon", p, Size{72, 72}, At{70, -70}), "Sprites/Icons/crystal", false);
  auto* share = TextButton("ShareButton", p, Size{360, 100}, At{0, -190}, "Sprites/UI/button_blue", kBlueFace, 44);
  dialog->shareButtonView = share;
  share->Button->OnClick().AddListener([dialog, share] {
    // The listeners hold bare pointers to the dialog and its button; both sit under the same root
    // and go away with it.
    dialog->OnClickShareFacebook([share] { share->SetInteractable(false); });
  });
  GameObject* close = Box("CloseButton", p, Size{84, 84}, At{246, 296});
  auto* closeImage = close->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/UI/close"));
  auto* closeButton = close->AddComponent<engine::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->OnClick().AddListener([dialog] { dialog->OnClickClose(); });
  return dialog;
}

}  // namespace menus
