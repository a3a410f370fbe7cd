/*
 * Builds the rate dialog as a tree of UI objects: a dimmed root that carries the RateAppDialog
 * component, a panel, two prompts, a way to rate and the Later button. The dialog component is
 * created first, because the parts made after it are stored in its fields and their clicks are
 * wired to its methods. The prompts are created with empty text, so the caller gets a dialog whose
 * wording is still to be set.
 */
#include "meta/rate/RateDialogBuilder.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "meta/menu/MenuBuilders.h"

namespace rate {

namespace {

using namespace menus::build;

constexpr const char* kStarLit = "Sprites/UI/star_full";
constexpr const char* kStarPlain = "Sprites/UI/star_empty";

// The store id and the feedback form address; empty (logged) when unreadable.
void ReadSettings(RateAppDialog& dialog) {
  // Missing text gives a null value and unreadable text a discarded one, since parse is told not
  // to throw. Neither is an object, so both keys then read as empty.
  const auto text = engine::Resources::LoadText(RateAppDialog::SettingsResource);
  const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  auto read = [&json](const char* key) {
    // The string check comes before get, which throws on another type; {"app_id": 5} therefore
    // reads as empty.
    return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>()
                                                                          : std::string();
  };
  dialog.AppId = read("app_id");
  dialog.FeedbackFormUrl = read("feedback_form");
  if (dialog.AppId.empty() || dialog.FeedbackFormUrl.empty())
    engine::Log::Get("rate")->error("The setting '{}' lacks \"app_id\" or \"feedback_form\"",
                                    RateAppDialog::SettingsResource);
}

void StarRow(RateAppDialog* dialog, Transform* panel, float y) {
  for (int i = 0; i < 5; ++i) {
    // Centres the row on x = 0: i = 0 to 4 gives -216, -108, 0, 108 and 216, which leaves 12 units
    // between stars 96 wide.
    GameObject* go = Box("Star" + std::to_string(i + 1), panel, Size{96, 96}, At{(static_cast<float>(i) - 2) * 108, y});
    auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite(kStarPlain));
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    auto* star = go->AddComponent<RateStarButtonWidget>();
    star->HightlightSprite = kStarLit;
    star->UnhightlightSprite = kStarPlain;
    star->rateAppDialog = dialog;
    star->Image = image;
    dialog->stars[static_cast<std::size_t>(i)] = star;
    // Stars are stored from 0 but reported from 1: the third star sits in stars[2] and calls
    // OnClickStar(3). The lambda copies the number, as i changes with the loop.
    const int number = i + 1;
    button->OnClick().AddListener([dialog, number] { dialog->OnClickStar(number); });
  }
}

}  // namespace

RateAppDialog* BuildRateAppDialog(Transform* canvas, RateAppDialog::RateDialogType type) {
  using Type = RateAppDialog::RateDialogType;
  GameObject* root = DimmedScreen("RateAppDialog", canvas);
  auto* dialog = root->AddComponent<RateAppDialog>();
  ReadSettings(*dialog);

  GameObject* panel = Panel(&root->GetTransform(), Size{620, 780});
  Transform* p = &panel->GetTransform();
  // The second prompt sits 95 below the first. Molly's picture spans y 165 to 355 around its
  // centre, so that layout drops the first prompt to 120, where its top edge just meets the
  // picture.
  float promptY = 270;
  if (type == Type::Clouds) {
    Picture(Box("LeftCloud", p, Size{260, 130}, At{-210, 370}), "Sprites/Menus/cloud", false);
    Picture(Box("RightCloud", p, Size{220, 110}, At{220, 330}), "Sprites/Menus/cloud", false);
  } else if (type == Type::Molly) {
    Picture(Box("Molly", p, Size{190, 190}, At{0, 260}), "Sprites/Rate/molly", false);
    promptY = 120;
  }
  dialog->promptText1 = FittedText(Box("PromptText1", p, Size{540, 90}, At{0, promptY}), "", 48, 24, kInk);
  dialog->promptText2 = FittedText(Box("PromptText2", p, Size{540, 100}, At{0, promptY - 95}), "", 38, 20, kInk);

  // The two rating texts are set in this branch alone and the stars in the other, so code that
  // uses them must allow for the layout.
  if (type == Type::Default) {
    auto* bad = TextButton("BadRatingButton", p, Size{460, 96}, At{0, -60}, "Sprites/UI/button_blue", kBlueFace, 40);
    auto* good = TextButton("GoodRatingButton", p, Size{460, 96}, At{0, -170}, "Sprites/UI/button_green", kGreenFace, 40);
    dialog->badRatingButtonText = bad->TargetText.Get();
    dialog->goodRatingButtonText = good->TargetText.Get();
    bad->Button->OnClick().AddListener([dialog] { dialog->OnClickBadRatingButton(); });
    good->Button->OnClick().AddListener([dialog] { dialog->OnClickGoodRatingButton(); });
  } else {
    StarRow(dialog, p, type == Type::Molly ? -110 : -60);
  }
  auto* later = TextButton("LaterButton", p, Size{300, 84}, At{0, -300}, "Sprites/UI/button_grey", kGreyFace, 36);
  dialog->laterButtonText = later->TargetText.Get();
  later->Button->OnClick().AddListener([dialog] { dialog->OnClickLaterButton(); });
  return dialog;
}

}  // namespace rate
