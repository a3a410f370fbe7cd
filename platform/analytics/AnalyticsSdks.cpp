/*
 * Records or forwards analytics calls in one of three ways. The desktop classes turn a call into
 * one JSON object and append it as a line through JsonLinesFile, with the "call" key telling the
 * kinds apart. BackendPlayerEventsClient passes events to the logged-in backend client and reports
 * the outcome through onDone. The fakes keep calls as text built with ParamsText and MapText, and
 * the player events fake also answers from worker threads, which WaitForAnswers joins.
 */
#include "platform/analytics/AnalyticsSdks.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/backend/BackendClient.h"

namespace platform::analytics {

namespace {

using Json = nlohmann::json;

// Starts from an explicit object, so empty params give {} and not null. The visitor stores each
// value under its own JSON type, but the integer width is lost: an int32_t 5 and an int64_t 5 both
// become 5. ValueText is the form that keeps them apart.
Json ToJson(const Params& params) {
  Json out = Json::object();
  // The key is captured as `&k = key` because a lambda could not capture a structured binding
  // directly before C++20.
  for (const auto& [key, value] : params) std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
  return out;
}

Json ToJson(const IntMap& map) {
  Json out = Json::object();
  for (const auto& [key, value] : map) out[key] = value;
  return out;
}

// Marks the type in the text, so a test notices a value sent with the wrong one: an int32_t 5
// gives 5, an int64_t 5 gives 5L, a double 0.5 gives 0.5d and a string gives its text in quotes.
// Quotes inside a string are not escaped, so the result is for comparing and not for parsing.
std::string ValueText(const ParamValue& value) {
  struct Text {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(double v) const { return fmt::format("{}d", v); }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
  };
  return std::visit(Text{}, value);
}

// Entries follow the map's own order with one space between them, as in {a=1 b=2}; an empty map
// gives {}. The values carry no type mark, since they all share one type.
std::string MapText(const IntMap& map) {
  std::string out;
  for (const auto& [key, value] : map) out += fmt::format("{}{}={}", out.empty() ? "" : " ", key, value);
  return "{" + out + "}";
}

}  // namespace

// Opens the file on the first line and keeps it open afterwards. Each line is flushed at once, so
// lines already appended are not left in the stream's buffer if the process dies. A line that
// fails is dropped; the next call opens the file again and writes only its own line.
void JsonLinesFile::Append(const std::string& line) {
  if (!out_.is_open()) {
    std::error_code error;
    // The error is not looked at here: if the directory is still missing, the open below fails and
    // ends in the same failure path.
    std::filesystem::create_directories(path_.parent_path(), error);
    // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' as a single byte on
    // every platform.
    out_.open(path_, std::ios::app | std::ios::binary);
  }
  out_ << line << '\n';
  out_.flush();
  if (!out_) {
    // Tried again on the next line.
    out_.close();
    // Closing does not reset the error flags, and close itself sets one when the file never
    // opened. Without this the stream would carry a stale error.
    out_.clear();
  }
  // A closed stream at this point means that this line failed. The flag is not reset here after a
  // later success, so one file object warns once at most, however many lines fail.
  if (!out_.is_open() && !failureLogged_) {
    failureLogged_ = true;
    engine::Log::Get("analytics")->warn("Analytics: cannot append to {}", path_.filename().string());
  }
}

// Compact JSON on one line, with the keys sorted because nlohmann's default object is an ordered
// map. dump throws on a string that is not valid UTF-8 and writes a NaN or infinite double as
// null.
std::string ParamsJson(const Params& params) { return ToJson(params).dump(); }

// Same layout as MapText, but each value goes through ValueText, so a typed set reads {level=5
// time=7L name="x"}.
std::string ParamsText(const Params& params) {
  std::string out;
  for (const auto& [key, value] : params) out += fmt::format("{}{}={}", out.empty() ? "" : " ", key, ValueText(value));
  return "{" + out + "}";
}

// ---- desktop forms ----

void DesktopAppEventsSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                      const Params& params) {
  Json line{{"call", "app_event"}, {"name", name}, {"params", ToJson(params)}};
  // A missing sum leaves the key out altogether, so a reader can tell it from a sum of 0.
  if (valueToSum) line["value_to_sum"] = *valueToSum;
  file_.Append(line.dump());
}

// Keys come out sorted and not in the order written here: 4.99 in USD without params gives
// {"amount":4.99,"call":"purchase","currency":"USD","params":{}}.
void DesktopAppEventsSdk::LogPurchase(double amount, const std::string& currency, const Params& params) {
  file_.Append(Json{{"call", "purchase"}, {"amount", amount}, {"currency", currency}, {"params", ToJson(params)}}.dump());
}

// The double braces matter: the outer pair holds a list of key and value pairs, which gives
// {"call":"activate_app"}. With one pair of braces the two strings would become an array.
void DesktopAppEventsSdk::ActivateApp() { file_.Append(Json{{"call", "activate_app"}}.dump()); }

// Only whether a key was given is written, which keeps the key itself out of the file. The user id
// is written as it is.
void DesktopStreamAnalyticsSdk::Initialize(const std::string& apiKey, const std::string& userId) {
  file_.Append(Json{{"call", "initialize"}, {"has_api_key", !apiKey.empty()}, {"user_id", userId}}.dump());
}
void DesktopStreamAnalyticsSdk::EnableAutomaticSessionEvents(bool enable) {
  file_.Append(Json{{"call", "automatic_session_events"}, {"enable", enable}}.dump());
}
void DesktopStreamAnalyticsSdk::SetLogging(bool enable) {
  file_.Append(Json{{"call", "logging"}, {"enable", enable}}.dump());
}
void DesktopStreamAnalyticsSdk::SetUserId(const std::string& userId) {
  file_.Append(Json{{"call", "user_id"}, {"user_id", userId}}.dump());
}
void DesktopStreamAnalyticsSdk::SetUserProperties(const Params& properties) {
  file_.Append(Json{{"call", "user_properties"}, {"properties", ToJson(properties)}}.dump());
}
void DesktopStreamAnalyticsSdk::SetOnceUserProperty(const std::string& name, int32_t value) {
  file_.Append(Json{{"call", "user_property_once"}, {"name", name}, {"value", value}}.dump());
}
void DesktopStreamAnalyticsSdk::LogEvent(const std::string& name, const Params& properties) {
  file_.Append(Json{{"call", "event"}, {"name", name}, {"properties", ToJson(properties)}}.dump());
}
void DesktopStreamAnalyticsSdk::LogRevenue(const std::string& productId, int32_t quantity, double price,
                                           const std::optional<std::string>& receipt,
                                           const std::optional<std::string>& signature) {
  Json line{{"call", "revenue"}, {"product_id", productId}, {"quantity", quantity}, {"price", price}};
  // A missing receipt or signature is written as an explicit null, unlike the optional sum in
  // LogAppEvent, so every revenue line has the same keys. Both branches are wrapped in Json
  // because the conditional needs one common type.
  line["receipt"] = receipt ? Json(*receipt) : Json();
  line["receipt_signature"] = signature ? Json(*signature) : Json();
  file_.Append(line.dump());
}

void DesktopMetricsAnalyticsSdk::SetLogging(bool enable) {
  file_.Append(Json{{"call", "logging"}, {"enable", enable}}.dump());
}
void DesktopMetricsAnalyticsSdk::SetUserId(const std::string& userId) {
  file_.Append(Json{{"call", "user_id"}, {"user_id", userId}}.dump());
}
void DesktopMetricsAnalyticsSdk::SetCurrentLevel(int32_t level) {
  file_.Append(Json{{"call", "current_level"}, {"level", level}}.dump());
}
// As with the API key above, the id and the secret are reduced to whether they are present.
void DesktopMetricsAnalyticsSdk::Start(const std::string& appId, const std::string& secret) {
  file_.Append(Json{{"call", "start"}, {"has_app_id", !appId.empty()}, {"has_secret", !secret.empty()}}.dump());
}
void DesktopMetricsAnalyticsSdk::CustomEvent(const std::string& name, const Params& params) {
  file_.Append(Json{{"call", "custom_event"}, {"name", name}, {"params", ToJson(params)}}.dump());
}
void DesktopMetricsAnalyticsSdk::CurrencyAccrual(int32_t amount, const std::string& currencyName,
                                                 const std::string& accrualType) {
  file_.Append(
      Json{{"call", "currency_accrual"}, {"amount", amount}, {"currency", currencyName}, {"accrual", accrualType}}
          .dump());
}
void DesktopMetricsAnalyticsSdk::InAppPurchase(const std::string& purchaseId, const std::string& purchaseType,
                                               int32_t amount, int32_t price, const std::string& currency) {
  file_.Append(Json{{"call", "in_app_purchase"}, {"purchase_id", purchaseId}, {"purchase_type", purchaseType},
                    {"amount", amount}, {"price", price}, {"currency", currency}}
                   .dump());
}
void DesktopMetricsAnalyticsSdk::RealPayment(const std::string& transactionId, double price,
                                             const std::string& productName, const std::string& currency) {
  file_.Append(Json{{"call", "real_payment"}, {"transaction_id", transactionId}, {"price", price},
                    {"product", productName}, {"currency", currency}}
                   .dump());
}
// The resources stay a nested object, so their names cannot collide with "call" or "level".
void DesktopMetricsAnalyticsSdk::LevelUp(int64_t level, const IntMap& resources) {
  file_.Append(Json{{"call", "level_up"}, {"level", level}, {"resources", ToJson(resources)}}.dump());
}
void DesktopMetricsAnalyticsSdk::StartProgression(const std::string& location, const ProgressionStart& params) {
  file_.Append(Json{{"call", "progression_start"}, {"location", location}, {"difficulty", params.Difficulty},
                    {"source", params.Source}}
                   .dump());
}
// Spent and earned are separate objects, so a resource that was both spent and earned keeps its
// two amounts.
void DesktopMetricsAnalyticsSdk::EndProgression(const std::string& location, const ProgressionEnd& params) {
  file_.Append(Json{{"call", "progression_end"}, {"location", location}, {"successful", params.Successful},
                    {"duration", params.Duration}, {"spent", ToJson(params.Spent)}, {"earned", ToJson(params.Earned)}}
                   .dump());
}
void DesktopMetricsAnalyticsSdk::TutorialStep(int32_t step) {
  file_.Append(Json{{"call", "tutorial_step"}, {"step", step}}.dump());
}

// The client is looked up anew for each event, so a login or a replaced client takes effect with
// the next call. Without a logged-in client the event is not kept for later: onDone gets false and
// the caller has to decide whether to send it again.
void BackendPlayerEventsClient::WritePlayerEvent(const std::string& name, const Params& body, int64_t unixMillis,
                                                 std::function<void(bool written)> onDone) {
  auto* client = client_ ? client_() : nullptr;
  if (!client || !client->IsLoggedIn()) {
    // The refusal is posted to the dispatcher instead of being called directly from here. The
    // lambda holds its own copy of onDone, because the parameter is gone once this method returns.
    engine::Dispatcher::GetInstance().Post([onDone] {
      if (onDone) onDone(false);
    });
    return;
  }
  // Built like ToJson, but as the backend's own Json type, which the client takes. An empty body
  // is sent as {}.
  backend::Json json = backend::Json::object();
  for (const auto& [key, value] : body) std::visit([&, &k = key](const auto& v) { json[k] = v; }, value);
  // Success and failure each hold a copy of onDone, so it cannot be moved into either of them. The
  // error's details are dropped, and the caller learns only true or false.
  client->WritePlayerEvent(
      name, std::move(json), unixMillis,
      [onDone] {
        if (onDone) onDone(true);
      },
      [onDone](const backend::BackendError&) {
        if (onDone) onDone(false);
      });
}

// ---- fakes ----

void FakeAppEventsSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum, const Params& params) {
  calls.push_back(fmt::format("AppEvent {} {} {}", name, valueToSum ? fmt::format("{}", *valueToSum) : "none",
                              ParamsText(params)));
}
void FakeAppEventsSdk::LogPurchase(double amount, const std::string& currency, const Params& params) {
  calls.push_back(fmt::format("Purchase {} {} {}", amount, currency, ParamsText(params)));
}

// Tests see "key" or "no-key" and never the key's text.
void FakeStreamAnalyticsSdk::Initialize(const std::string& apiKey, const std::string& userId) {
  calls.push_back(fmt::format("Initialize {} {}", apiKey.empty() ? "no-key" : "key", userId));
}
// fmt writes a bool as true or false, so expected lines read "AutomaticSessionEvents true" and not
// 1.
void FakeStreamAnalyticsSdk::EnableAutomaticSessionEvents(bool enable) {
  calls.push_back(fmt::format("AutomaticSessionEvents {}", enable));
}
void FakeStreamAnalyticsSdk::SetLogging(bool enable) { calls.push_back(fmt::format("Logging {}", enable)); }
void FakeStreamAnalyticsSdk::SetUserProperties(const Params& properties) {
  calls.push_back("UserProperties " + ParamsText(properties));
}
void FakeStreamAnalyticsSdk::SetOnceUserProperty(const std::string& name, int32_t value) {
  calls.push_back(fmt::format("OnceUserProperty {}={}", name, value));
}
void FakeStreamAnalyticsSdk::LogEvent(const std::string& name, const Params& properties) {
  calls.push_back(fmt::format("Event {} {}", name, ParamsText(properties)));
}
// Receipt and signature fall back to "none", which keeps their places in the line. A receipt whose
// text is "none" would look the same as a missing one.
void FakeStreamAnalyticsSdk::LogRevenue(const std::string& productId, int32_t quantity, double price,
                                        const std::optional<std::string>& receipt,
                                        const std::optional<std::string>& signature) {
  calls.push_back(fmt::format("Revenue {} {} {} {} {}", productId, quantity, price, receipt.value_or("none"),
                              signature.value_or("none")));
}

void FakeMetricsAnalyticsSdk::SetLogging(bool enable) { calls.push_back(fmt::format("Logging {}", enable)); }
void FakeMetricsAnalyticsSdk::SetCurrentLevel(int32_t level) { calls.push_back(fmt::format("CurrentLevel {}", level)); }
void FakeMetricsAnalyticsSdk::Start(const std::string& appId, const std::string& secret) {
  calls.push_back(fmt::format("Start {} {}", appId.empty() ? "no-id" : "id", secret.empty() ? "no-secret" : "secret"));
}
void FakeMetricsAnalyticsSdk::CustomEvent(const std::string& name, const Params& params) {
  calls.push_back(fmt::format("CustomEvent {} {}", name, ParamsText(params)));
}
void FakeMetricsAnalyticsSdk::CurrencyAccrual(int32_t amount, const std::string& currencyName,
                                              const std::string& accrualType) {
  calls.push_back(fmt::format("CurrencyAccrual {} {} {}", amount, currencyName, accrualType));
}
void FakeMetricsAnalyticsSdk::InAppPurchase(const std::string& purchaseId, const std::string& purchaseType,
                                            int32_t amount, int32_t price, const std::string& currency) {
  calls.push_back(fmt::format("InAppPurchase {} {} {} {} {}", purchaseId, purchaseType, amount, price, currency));
}
void FakeMetricsAnalyticsSdk::RealPayment(const std::string& transactionId, double price,
                                          const std::string& productName, const std::string& currency) {
  calls.push_back(fmt::format("RealPayment {} {} {} {}", transactionId, price, productName, currency));
}
// Uses MapText, so amounts appear without a type mark: level 3 with a=1 gives "LevelUp 3 {a=1}".
void FakeMetricsAnalyticsSdk::LevelUp(int64_t level, const IntMap& resources) {
  calls.push_back(fmt::format("LevelUp {} {}", level, MapText(resources)));
}
void FakeMetricsAnalyticsSdk::StartProgression(const std::string& location, const ProgressionStart& params) {
  calls.push_back(fmt::format("StartProgression {} difficulty={} source={}", location, params.Difficulty,
                              params.Source));
}
// The parts are labelled because spent and earned are both maps and would be hard to tell apart
// when both are {}.
void FakeMetricsAnalyticsSdk::EndProgression(const std::string& location, const ProgressionEnd& params) {
  calls.push_back(fmt::format("EndProgression {} successful={} duration={} spent={} earned={}", location,
                              params.Successful, params.Duration, MapText(params.Spent), MapText(params.Earned)));
}

// Logs the event on the calling thread, then answers from a new worker, as a real client may
// answer on another thread. The time stamp is ignored, so expected lines need only the name and
// the body. The worker uses this object, which must therefore live until WaitForAnswers has joined
// it.
void FakePlayerEventsClient::WritePlayerEvent(const std::string& name, const Params& body, int64_t,
                                              std::function<void(bool written)> onDone) {
  writes.push_back(name + " " + ParamsText(body));
  // Read before the worker starts, so changing failWrites afterwards affects later events only.
  const bool written = !failWrites;
  std::lock_guard lock(mutex_);
  workers_.emplace_back([this, written, onDone = std::move(onDone)] {
    {
      // The scope ends before onDone runs, because a callback that writes another event takes the
      // same mutex.
      std::lock_guard inner(mutex_);
      answerThreads_.push_back(std::this_thread::get_id());
    }
    if (onDone) onDone(written);
  });
}

// Takes the workers out under the lock and joins them without it. A worker needs the mutex to
// record its thread id, so joining while holding it would deadlock. A worker added during the wait
// lands in the emptied list and is left for the next call.
void FakePlayerEventsClient::WaitForAnswers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
}

// Returns a copy made under the lock, so the caller can go through it while workers still add ids.
// Call WaitForAnswers first to have the ids of all events written so far.
std::vector<std::thread::id> FakePlayerEventsClient::AnswerThreads() const {
  std::lock_guard lock(mutex_);
  return answerThreads_;
}

}  // namespace platform::analytics
