/*
 * Builds the shared null pooled effect on the first Instance call.
 */
#include "framework/views/PooledViews.h"

namespace framework {

NullPooledParticleSystemView& NullPooledParticleSystemView::Instance() {
  static NullPooledParticleSystemView instance;
  return instance;
}

}  // namespace framework
