/*
 * Keeps one process-wide notification service, not owned, which must stay alive until it is
 * replaced.
 */
#include "pet/PetServices.h"

namespace {
IPetNotifications* installedNotifications = nullptr;
}

IPetNotifications& PetNotifications() {
  return installedNotifications ? *installedNotifications : NullPetNotifications::Instance();
}

void SetPetNotifications(IPetNotifications* notifications) { installedNotifications = notifications; }
