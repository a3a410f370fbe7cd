#pragma once
// The game's side of the device plugin's result interface: the plugin hands
// back an object, whose "toString" text is read as the JSON of a record T and
// given to the handler on the main thread. The plugin may answer on a thread
// of its own, so the text is read there and only the record crosses over.
//
//   auto proxy = std::make_shared<KWAndroidCallbackProxy<Answer>>(
//       [](const Answer& answer) { ... });   // runs on the main thread
//
// A proxy destroyed before its answer reached the main thread drops the
// answer; an answer that is not the record's JSON is logged and dropped.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/plugin/PluginBridge.h"

template <typename T>
class KWAndroidCallbackProxy final : public platform::plugin::IAndroidCallbackProxy {
 public:
  static constexpr const char* AndroidToStringMethodName = "toString";
  using ResultHandler = std::function<void(const T&)>;

  explicit KWAndroidCallbackProxy(ResultHandler resultHandler)
      : handler_(std::make_shared<ResultHandler>(std::move(resultHandler))) {}

  void onHandleResult(std::shared_ptr<platform::plugin::IAndroidObject> result) override {
    if (!result || !*handler_) return;
    T record;
    try {
      record = nlohmann::json::parse(result->CallString(AndroidToStringMethodName)).template get<T>();
    } catch (const std::exception& e) {
      engine::Log::Get("platform")->error("Plugin: an answer that is not the expected record was dropped: {}",
                                          e.what());
      return;
    }
    std::weak_ptr<ResultHandler> handler = handler_;
    auto deliver = [handler, record = std::move(record)] {
      if (auto alive = handler.lock()) (*alive)(record);
    };
    auto& dispatcher = engine::Dispatcher::GetInstance();
    if (dispatcher.IsMainThread())
      deliver();
    else
      dispatcher.Post(std::move(deliver));
  }

 private:
  std::shared_ptr<ResultHandler> handler_;
};
