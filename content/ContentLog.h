#pragma once
// The "content" log category.

#include <spdlog/spdlog.h>

#include <memory>

#include "engine/Log.h"

namespace content {

inline const std::shared_ptr<spdlog::logger>& Log() {
  static const std::shared_ptr<spdlog::logger> logger = engine::Log::Get("content");
  return logger;
}

}  // namespace content
