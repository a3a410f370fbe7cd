/*
 * Turns shop operations and purchases into quoted key-value text, and an operation's outcome into
 * its analytics string. Variant payloads go through std::visit with one overload per alternative;
 * an empty payload gives empty text.
 */
#include "shop/ShopOperationData.h"

#include "framework/utilities/Enum.h"

namespace {

struct CallbackText {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(platform::store::PurchaseProcessingResult r) const {
    return r == platform::store::PurchaseProcessingResult::Complete ? "Complete" : "Pending";
  }
  std::string operator()(ShopSpecialFailureReason r) const { return framework::EnumToString(r); }
  std::string operator()(const std::string& s) const { return s; }
};

// A new alternative in ShopCustomData needs its own overload: a plain number such as 5 would
// otherwise convert to bool and print "True".
struct CustomText {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(ShopItemBundleType t) const { return framework::EnumToString(t); }
  std::string operator()(bool b) const { return b ? "True" : "False"; }
  std::string operator()(const std::vector<Item>& items) const {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item.ToString();
    return out;
  }
};

}  // namespace

std::string ShopCallbackDataToString(const ShopCallbackData& data) { return std::visit(CallbackText{}, data); }

std::string ShopOperationData::ToString() const {
  std::string out = "Type='" + framework::EnumToString(Type);
  // The next piece closes the quote left open here, so a null product drops the whole field:
  // Type='X' TextPlace='...'.
  if (Product) out += "' Product='" + Product->Id;
  out += "' TextPlace='" + (TextPlace ? framework::EnumToString(*TextPlace) : std::string()) + "' Message='" +
         Message.value_or("") + "' Data='" + std::visit(CustomText{}, CustomData) + "'";
  return out;
}

// A null product keeps its field here, as Product=''.
std::string ShopPurchaseData::ToString() const {
  return "Type='" + framework::EnumToString(Type) + "' Product='" + (Product ? Product->Id : std::string()) + "'";
}
