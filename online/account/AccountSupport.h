#pragma once
// What the account service's source files share: the backend's names, the
// log and the clock its time stamps are read from.

#include <cstdint>

#include "engine/Log.h"
#include "framework/tasks/TaskManager.h"
#include "platform/backend/BackendClient.h"

namespace online::account_detail {

using platform::backend::BackendError;
using platform::backend::Json;
using TT = framework::Task::TaskType;
namespace backend = platform::backend;

inline auto Log() { return engine::Log::Get("online"); }

// Unix time in 100-ns ticks.
inline int64_t Now() { return framework::TaskManager::CurrentTimestampTicks(); }

}  // namespace online::account_detail
