#pragma once
// The object templates of the fail dialogs, laid out for portrait on the
// HUD's 720-unit-wide column: the plain dialog in its two variants
// ("FailDialogs/fail_dialog_matches", "FailDialogs/fail_dialog_quit") and the
// moves offer with its fail panel. They build the same tree headless.

#include <string>
#include <string_view>

#include "engine/motion/Animator.h"
#include "match/GameStateCtrl.h"

namespace fail_dialogs {

inline constexpr std::string_view FailDialogFolder = "FailDialogs/{0}";
inline constexpr std::string_view FailDialogName = "fail_dialog_{0}";
inline constexpr std::string_view OfferTemplate = "Prefabs/Level/ShopConfirmFailDialogMoves";
// The moves offer draws over the HUD's item bars until the shop lifts them,
// and under the shop screen it opens.
inline constexpr int OfferSortingOrder = 500;

// "matches" for EndedMatches, "quit" for every other reason.
std::string_view FailDialogVariant(FailReason reason);
// "FailDialogs/fail_dialog_<variant>".
std::string FailDialogPath(FailReason reason);

// The panel's seconds of appearing and disappearing.
inline constexpr float AppearSeconds = 0.25f;
inline constexpr float DisappearSeconds = 0.2f;
// Hidden -> Appear -> AppearIdle -> (DisappearAllowed) Disappear -> DisappearIdle.
std::shared_ptr<const engine::AnimatorController> PanelController();

void RegisterAll();

}  // namespace fail_dialogs
