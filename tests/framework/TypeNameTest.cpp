/*
 * Pins down how types and values are turned into text: the short name of a static type, the name
 * of an object's run-time class, and the printed form of a value. The sample types in the unnamed
 * namespace feed the three tests, which share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/tasks/Task.h"
#include "framework/utilities/TypeName.h"

using framework::ToText;
using framework::TypeNameOf;
using framework::TypeNameOfValue;

namespace {
namespace deep::inner {
struct Record {};
template <typename T>
struct Box {};
}  // namespace deep::inner
enum class Plain : int { A = 1 };  // no name metadata
struct Shape {
  virtual ~Shape() = default;
  virtual std::string ToString() const { return "shape"; }
};
struct Circle : Shape {
  std::string ToString() const override { return "circle"; }
};
}  // namespace

TEST(TypeName, ShortNames) {
  EXPECT_EQ(TypeNameOf<deep::inner::Record>(), "Record");
  EXPECT_EQ(TypeNameOf<const deep::inner::Record&>(), "Record");
  EXPECT_EQ(TypeNameOf<deep::inner::Record*>(), "Record");
  EXPECT_EQ(TypeNameOf<std::shared_ptr<deep::inner::Record>>(), "Record");
  EXPECT_EQ(TypeNameOf<framework::Task::TaskType>(), "TaskType");
  // Built-in types go by their .NET names, so int gives Int32 and long long gives Int64.
  EXPECT_EQ(TypeNameOf<int>(), "Int32");
  EXPECT_EQ(TypeNameOf<long long>(), "Int64");
  EXPECT_EQ(TypeNameOf<double>(), "Double");
  EXPECT_EQ(TypeNameOf<std::string>(), "String");
  EXPECT_EQ(TypeNameOf<Plain>(), "Plain");
  std::string boxed(TypeNameOf<deep::inner::Box<deep::inner::Record>>());
  // rfind with position 0 can match at the start alone, so the text after "Box<" is left open
  // here.
  EXPECT_EQ(boxed.rfind("Box<", 0), 0u) << boxed;
}

TEST(TypeName, RunTimeClassOfPolymorphicValues) {
  std::shared_ptr<Shape> s = std::make_shared<Circle>();
  EXPECT_EQ(TypeNameOfValue(s), "Circle");
  // An empty pointer has no object to ask for its class, so the declared type Shape is named.
  EXPECT_EQ(TypeNameOfValue(std::shared_ptr<Shape>()), "Shape");
  Shape plain;
  EXPECT_EQ(TypeNameOfValue(plain), "Shape");
}

TEST(TypeName, TextForms) {
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText(0.25f), "0.25");
  EXPECT_EQ(ToText(-3), "-3");
  EXPECT_EQ(ToText(framework::Task::TaskType::LIFE_REGEN), "LIFE_REGEN");
  EXPECT_EQ(ToText(Plain::A), "1") << "an enum without names prints its number";
  EXPECT_EQ(ToText(std::string("x")), "x");
  const char* none = nullptr;
  EXPECT_EQ(ToText(none), "null");
  std::shared_ptr<Shape> s = std::make_shared<Circle>();
  // The override in Circle is reached through a pointer to Shape, while the empty pointer below
  // prints as null.
  EXPECT_EQ(ToText(s), "circle");
  EXPECT_EQ(ToText(std::shared_ptr<Shape>()), "null");
  EXPECT_EQ(ToText(deep::inner::Record{}), "Record");
}
