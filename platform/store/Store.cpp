/*
 * Ends each initialisation in a posted failure; the lambda keeps a reference to the listener,
 * which must still exist when the dispatcher runs.
 */
#include "platform/store/Store.h"

#include "engine/Dispatcher.h"

namespace platform::store {

void HeadlessStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
  engine::Log::Get("store")->info("Headless store: {} products asked for, none offered", configuration.Products.size());
  engine::Dispatcher::GetInstance().Post(
      [&listener] { listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable); });
}

}  // namespace platform::store
