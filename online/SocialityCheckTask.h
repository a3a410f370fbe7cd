#pragma once
// A timed task of a given kind that runs an action once after a delay.

#include "framework/tasks/Task.h"

using SocialityCheckTask = framework::ActionTask;
