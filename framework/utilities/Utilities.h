#pragma once
// The static helper library: enums, random picks, collections, delayed
// calls and routines, resources and streams.
#include "framework/utilities/UtilitiesCore.h"
#include "framework/utilities/UtilitiesResources.h"
#include "framework/utilities/UtilitiesRoutines.h"
