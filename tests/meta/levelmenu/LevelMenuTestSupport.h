#pragma once
// The map's dialogs on the drawn portrait screen of the shop tests, over the
// real shop, player and shipped texts, with their templates registered; a
// sound player that keeps what it was asked to play, and made-up levels.

#include <memory>
#include <string>
#include <vector>

#include "content/Level.h"
#include "content/LevelData.h"
#include "engine/Templates.h"
#include "meta/levelmenu/LevelMenuTemplates.h"
#include "shop/dialogs/ShopConfirmDialogTemplates.h"
#include "tests/shop/screen/DrawnShopSupport.h"

namespace levelmenu_test {

class RecordingButtonSounds : public framework::IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool, bool) override { played.push_back(static_cast<framework::TypeAudio>(typeAudio)); }
  int Count(framework::TypeAudio sound) const {
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
  }
  std::vector<framework::TypeAudio> played;
};

class LevelMenuTest : public shop_test::DrawnShopTest {
 protected:
  void SetUp() override {
    DrawnShopTest::SetUp();
    common.SoundManager = &buttonSounds;
    common.SaveManager = save.get();
  }

  template <typename V>
  V& Make(std::string_view prefab) {
    V* view = engine::Templates::Instantiate<V>(prefab, &Canvas());
    if (!view) throw std::runtime_error("no view from " + std::string(prefab));
    return *view;
  }

  // A level of zone 0 with that id and global number, offering those bundles.
  static std::shared_ptr<Level> MakeLevel(int64_t id, int64_t number, std::vector<SuperBundleType> allowed,
                                          bool done = false) {
    auto data = std::make_shared<LevelData>();
    data->Id = id;
    for (SuperBundleType type : allowed) data->AvailableSuperBundleTypes.insert(type);
    auto level = std::make_shared<Level>(0, data, false, false, done, 0, done ? 2 : 0);
    level->SetNumber(number);
    return level;
  }

  void SetLives(int32_t lives) {
    auto& ctrl = player.LifeCtrl();
    ctrl.ChangeLives(lives - ctrl.GetLives(), false);
  }
  void SetSlots(int32_t slots) {
    auto& ctrl = player.LifeCtrl();
    ctrl.ChangeMaxLives(slots - ctrl.GetMaxLives(), false);
  }
  void SetBundles(SuperBundleType type, int32_t count) {
    player.Inventory().SuperBundleMngr().SetItem(ItemSubtype(type), count, false);
  }
  void Language(LanguageISOCode code) { LanguageManager::GetInstance().SetLanguage(code, false); }
  static bool Active(const framework::View* v) { return v->SceneObject()->ActiveInHierarchy(); }

  RecordingButtonSounds buttonSounds;
};

}  // namespace levelmenu_test
