/*
 * Sets up a headless engine with a camera and a canvas, joins it to the shop fixture, and gives
 * the fail dialogs fakes to talk to. SetUp fills the common data and connects the shop and the ads
 * to their displayers; after that PlainDialog or Offer creates a hidden dialog under the canvas. A
 * click then travels from the button through the dialog to the observer, the displayer or the ads.
 * Ad callbacks are only stored, and run when the test calls Finish or RunDispatched, so the test
 * controls when an ad ends and when its screen closes.
 */
#pragma once
// The fail dialogs on a portrait screen (360 × 640 pixels, the HUD's 720-unit
// column at half scale) over a real shop and player with the shipped texts,
// a shop displayer that really shows and hides the confirm dialogs, scripted
// ads and recording sounds and observers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/shop/ShopTestSupport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ViewTemplates.h"
#include "level/dialogs/FailDialog.h"
#include "level/dialogs/FailDialogTemplates.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"
#include "level/hud/HudWidgetTemplates.h"
#include "framework/services/CommonData.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/GameTemplates.h"

namespace fail_test {

// Sound numbers travel as plain integers, so expected lists are converted the same way before they
// are compared.
constexpr int32_t Sound(framework::TypeAudio t) { return static_cast<int32_t>(t); }

// One journal for every fake, so orders across them can be checked.
using Journal = std::vector<std::string>;

// Keeps the sounds in a list of their own. Only the reward sound also goes into the journal, so
// its place among grants and dialog steps can be checked; buy and choice sounds leave no trace.
struct Sounds : framework::IButtonSoundPlayer, framework::ISoundPlayer {
  explicit Sounds(Journal& j) : journal(j) {}
  void PlaySound(int32_t type, bool, bool) override { played.push_back(type); }
  void PlayClickButtonSound() override { played.push_back(Sound(framework::TypeAudio::CLICK_BUTTON_SOUND)); }
  void PlayBuySound(const PriceData&) override {}
  void PlayChoiceSound() override {}
  void PlayRewardSound() override {
    played.push_back(Sound(framework::TypeAudio::REWARD_SOUND));
    journal.push_back("reward sound");
  }
  Journal& journal;
  std::vector<int32_t> played;
};

struct Observer : ShopConfirmFailDialogMoves::IObserver {
  explicit Observer(Journal& j) : journal(j) {}
  void OnClickContinueFailDialog(FailReason reason) override {
    journal.push_back("continue " + framework::EnumToString(reason));
  }
  void OnClickQuitFailDialog(FailReason reason) override { journal.push_back("quit " + framework::EnumToString(reason)); }
  void OnGrantSuccessFailDialogMoves(int32_t cost, bool forAds, const std::vector<Item>& items) override {
    // A purchase for 5 is written as "grant 5 buy", and a grant for an ad at cost 0 as "grant 0
    // ad".
    journal.push_back("grant " + std::to_string(cost) + (forAds ? " ad" : " buy"));
    // Holds the items of the latest grant only; the journal tells how many grants there were.
    granted = items;
  }
  Journal& journal;
  std::vector<Item> granted;
};

// Shows and hides confirm dialogs as the scenes' displayer does.
class DialogDisplayer : public shop_test::RecordingDisplayer {
 public:
  DialogDisplayer(ShopManager& shop, Journal& j) : RecordingDisplayer(shop), journal(j) {}
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override {
    // "lift" is written when the dialog runs the callback, not when the show is asked for, so its
    // place in the journal shows the moment the dialog chose.
    dialog.Show([this] { journal.push_back("lift"); });
  }
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override {
    // The request is noted before Hide and "pop" from its callback. Steps that the dialog takes in
    // between therefore stand between the two lines.
    journal.push_back("hide asked");
    dialog.Hide([this] { journal.push_back("pop"); });
  }
  Journal& journal;
};

// Ads whose availability and outcome the test decides.
class ScriptedAds final : public AdsManager, public AdsManager::IDisplayer {
 public:
  bool CanShowAdRequest(AdPlacement placement, int64_t& cooldownLeftTicks) override {
    asked.push_back(placement);
    // The cooldown is handed over whether or not an ad is available, so a refusal can come with a
    // waiting time.
    cooldownLeftTicks = cooldown;
    return available;
  }
  void ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) override {
    shown.push_back(placement);
    // The action runs inside the request, and a missing one is skipped. The ad then stays open
    // until Finish is called.
    if (prePlayAction) prePlayAction();
  }
  void AddOnNotCompleteAction(std::function<void()> action) override { onNotComplete.push_back(std::move(action)); }
  void AddOnCompleteAction(std::function<void()> action) override { onComplete.push_back(std::move(action)); }
  void DispatchAdAction(std::function<void()> action) override { dispatched.push_back(std::move(action)); }

  // The ad ends; its one-shot lists are cleared either way.
  void Finish(bool completed) {
    // The chosen list is copied before both are cleared. An action that registers callbacks for
    // the next ad adds them to the empty lists, where they stay, and does not disturb the loop.
    auto run = completed ? onComplete : onNotComplete;
    onComplete.clear();
    onNotComplete.clear();
    for (auto& action : run) action();
  }
  // The ad screen has closed.
  void RunDispatched() {
    // The list is taken out first, so an action dispatched during the run waits for the next call.
    // The clear after the move puts the list into a known empty state.
    auto run = std::move(dispatched);
    dispatched.clear();
    for (auto& action : run) action();
  }

  bool available = true;
  int64_t cooldown = 0;
  std::vector<AdPlacement> asked, shown;
  std::vector<std::function<void()>> onComplete, onNotComplete, dispatched;
};

class FailDialogsTest : public shop_test::ShopFixture {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;

  void SetUp() override {
    // The engine is one shared instance, so it is reset before the fixture builds on it, and again
    // in TearDown.
    engine::Engine::ResetInstance();
    ShopFixture::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Engine::GetInstance().SetBackend(
        std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, true), error))
        << error;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>()->SetBackgroundColor({0.35f, 0.55f, 0.75f, 1});
    canvas_ = engine::RectTransform::CreateObject("Canvas");
    canvas_->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvas_->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::ScaleMode::ConstantPixelSize);
    // 360 pixels over 720 units gives a scale of 0.5.
    scaler->SetConstantScale(kWidth / 720.0f);
    commonData.SoundManager = &sounds;
    commonData.LanguageManager = &LanguageManager::GetInstance();
    commonData.ShopManager = &shop;
    shop.Instantiate();
    shop.OnDisplayerSceneInited(&shopDisplayer);
    // The fake is both the manager and its own displayer, so requests come back to the same
    // object.
    ads.OnDisplayerSceneInited(&ads);
  }
  void TearDown() override {
    // Templates are restored and the engine is reset before the shop fixture, the base of this
    // one, is torn down.
    test_support::RestoreGameTemplates();
    engine::Engine::ResetInstance();
    ShopFixture::TearDown();
  }

  engine::Transform& Canvas() { return canvas_->GetTransform(); }
  static void Seconds(double s) { engine::Engine::GetInstance().StepSeconds(s); }
  static void Shot(const std::string& name) {
    test_support::WriteShot(*engine::Engine::GetInstance().GetBackend()->Device(), name);
  }

  FailDialog& PlainDialog(FailReason reason) {
    engine::GameObject* go = engine::Templates::Instantiate(fail_dialogs::FailDialogPath(reason), &Canvas());
    // Throws because the method returns a reference and has nothing to give back; gtest's fatal
    // assertions work only in functions that return void.
    if (!go) throw std::runtime_error("no fail dialog template");
    auto* dialog = go->GetComponent<FailDialog>();
    dialog->Init(&commonData, &observer);
    dialog->Hide();
    return *dialog;
  }

  // Made and initialised as the level's UI manager does at scene start, hidden.
  ShopConfirmFailDialogMoves& Offer() {
    auto* offer = framework::ViewTemplates::Instantiate<ShopConfirmFailDialogMoves>(fail_dialogs::OfferTemplate,
                                                                                    &Canvas());
    if (!offer) throw std::runtime_error("no offer template");
    // The container belongs to the fixture and is set before Init, so it is in place for whatever
    // the offer does from then on.
    offer->TweenContainer = &tweens;
    offer->Init(&player, &shopDisplayer, &sounds, &commonData);
    offer->InitAdv(&ads, true);
    offer->SetObserver(&observer);
    offer->InitRequiredResources(nullptr, nullptr, {});
    offer->Hide();
    Seconds(0.05);
    return *offer;
  }

  // Chooses the next offer and shows it as the level does.
  void ShowOffer(ShopConfirmFailDialogMoves& offer) {
    offer.Change(requestIdx, buyRequestIdx);
    shopDisplayer.ShowShopConfirmDialog(offer);
    // Waits a little longer than the appearance takes, so that the test meets the offer at rest.
    Seconds(fail_dialogs::AppearSeconds + 0.1);
  }

  // Invokes the button's click event directly, without a pointer or hit test. A missing path ends
  // only this helper, not the calling test, because a fatal assertion returns from its own
  // function.
  static void Click(engine::GameObject& root, const std::string& path) {
    engine::GameObject* go = root.FindChild(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->OnClick().Invoke();
  }

  test_support::ShippedLanguages languages;
  // Must stay above the sounds, the observer and the displayer: members are built in the order
  // they are declared, and those three hold a reference to it.
  Journal journal;
  Sounds sounds{journal};
  Observer observer{journal};
  DialogDisplayer shopDisplayer{shop, journal};
  ScriptedAds ads;
  framework::TweenContainer tweens;
  CommonData commonData;
  int32_t requestIdx = 0;
  int32_t buyRequestIdx = 0;

 private:
  engine::GameObject* canvas_ = nullptr;
};

}  // namespace fail_test
