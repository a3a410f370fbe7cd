#pragma once
// The static helper library: enums, random picks and collections.
#include "framework/utilities/UtilitiesCore.h"
