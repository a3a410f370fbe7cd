#pragma once
// The collapsers of every pairing of two specials, for the dispatcher's table.

#include <memory>
#include <vector>

#include "match/BaseCollapser.h"

// Creates one collapser per pairing type, keeps it in `owned` and files it in `table`.
void RegisterPairingCollapsers(std::vector<std::unique_ptr<BaseSpecialCollapser>>& owned,
                               BaseCollapser::SpecialCollapserMap& table);
