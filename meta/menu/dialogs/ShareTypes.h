#pragma once
// A share of the game's link: what kind it is and its format arguments, why
// one did not go out, and the service that posts it (the account service).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/utilities/Enum.h"

namespace menus {

enum class ShareType : int32_t { Test = 0, Stairway = 1 };

struct ShareInfo {
  ShareType Type = ShareType::Test;
  // The format arguments of the share text.
  std::vector<std::string> Args;
};

// Why a share did not go out.
struct ShareFailure {
  bool Cancelled = false;
  std::string Error;
  // "Login" for a failed social log-in, "Share" for a failed post, else the result's kind.
  std::string Callback;
};

// The social network's share, as the account service offers it. The result
// comes later, on the main thread.
class IShareService {
 public:
  virtual ~IShareService() = default;
  virtual void FacebookShareLink(ShareType type, std::function<void()> onSuccess,
                                 std::function<void(const ShareFailure&)> onFailure,
                                 const std::vector<std::string>& args) = 0;
};

}  // namespace menus

GAME_ENUM_NAMES(menus::ShareType, Test, Stairway)
