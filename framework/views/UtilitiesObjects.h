#pragma once
// Utilities: scene objects with ready-wired view components, tests for
// destroyed objects, playing a pooled effect in a container until it has
// finished, and the corner of a right triangle (the control point of arcs).

#include <functional>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/views/PooledViews.h"
#include "framework/views/SortingViews.h"
#include "framework/views/UtilitiesAnimator.h"

namespace framework::Utilities {

namespace object_detail {
// Components that live on screen-space objects (which get a RectTransform).
template <typename C>
inline constexpr bool IsScreenSpace = std::is_base_of_v<engine::Graphic, C> || std::is_same_v<C, engine::Canvas> ||
                                      std::is_same_v<C, engine::CanvasGroup> || std::is_base_of_v<RectTransformView, C>;
}  // namespace object_detail

// A new object named `name` with the components, in order, under `parent`
// (none: the scene root), keeping its world position when asked.
template <typename... Components>
engine::GameObject* CreateGameObject(const std::string& name, engine::Transform* parent, bool worldPositionStays) {
  constexpr bool screen = (object_detail::IsScreenSpace<Components> || ...);
  engine::GameObject* go = screen ? engine::RectTransform::CreateObject(name) : engine::GameObject::Create(name);
  (go->AddComponent<Components>(), ...);
  go->GetTransform().SetParent(parent, worldPositionStays);
  return go;
}

template <typename T>
T* CreateComponent(const std::string& name, engine::Transform* parent, bool worldPositionStays) {
  return CreateGameObject<T>(name, parent, worldPositionStays)->template GetComponent<T>();
}

template <typename T>
  requires std::is_base_of_v<ImageView, T>
T* CreateImageView(const std::string& name, engine::Transform* parent, bool worldPositionStays) {
  engine::GameObject* go = CreateGameObject<engine::Image, T>(name, parent, worldPositionStays);
  T* view = go->GetComponent<T>();
  view->image = go->GetComponent<engine::Image>();
  view->rectTransform = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
  return view;
}

template <typename T>
  requires std::is_base_of_v<CanvasView, T>
T* CreateCanvasView(const std::string& name, engine::Transform* parent) {
  // The engine's pointer routing reaches every canvas: no ray caster to add.
  engine::GameObject* go = CreateGameObject<engine::Canvas, T>(name, parent, false);
  T* view = go->GetComponent<T>();
  view->canvas = go->GetComponent<engine::Canvas>();
  view->rectTransform = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
  return view;
}

template <typename T>
  requires std::is_base_of_v<OutlineTextView, T>
T* CreateOutlineTextView(const std::string& name, engine::Transform* parent, bool worldPositionStays) {
  engine::GameObject* go =
      CreateGameObject<engine::Text, engine::Outline, engine::CanvasGroup, T>(name, parent, worldPositionStays);
  T* view = go->GetComponent<T>();
  view->TargetText = go->GetComponent<engine::Text>();
  view->Outline = go->GetComponent<engine::Outline>();
  view->CanvasGroup = go->GetComponent<engine::CanvasGroup>();
  view->rectTransform = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
  return view;
}

// buttonView = instantiateFunc(name, parent); with an action, that action
// becomes the only listener of the button's click.
template <typename T>
void CreateButtonView(T*& buttonView, const std::function<T*(const std::string&, engine::Transform*)>& instantiateFunc,
                      const std::string& name, engine::Transform* parent, std::function<void()> onClickAction) {
  buttonView = instantiateFunc(name, parent);
  if (!buttonView || !onClickAction) return;
  if (buttonView->Button) buttonView->Button->OnClick().SetListener(std::move(onClickAction));
}

// True only for a handle that was set and whose object is gone (or going).
bool IsDestroyed(const engine::Ref<engine::GameObject>& gameObject);

// True for none and for a destroyed component, else whether its object is.
template <typename T>
  requires std::is_base_of_v<engine::Component, T>
bool IsDestroyed(const engine::Ref<T>& component) {
  if (component.IsNone() || component->IsDestroyPending()) return true;
  return IsDestroyed(engine::Ref<engine::GameObject>(&component->GetGameObject()));
}

// Destroys the component's whole object and clears the variable; nothing
// when it is none or destroyed already.
template <typename T>
  requires std::is_base_of_v<engine::Component, T>
void TryDestroy(engine::Ref<T>& component) {
  if (IsDestroyed(component)) return;
  engine::Destroy(&component->GetGameObject());
  component.Reset();
}

// Plays the effect in `container` and frees it (unparented) once its
// duration has passed; returns that duration. An effect whose object is
// destroyed meanwhile is left alone.
float PlayEffectInContainer(engine::Behaviour& behaviour, engine::Transform* container,
                            IPooledParticleSystemView& effect, bool worldPositionStays, bool realtime);
float PlayEffectInContainerWithDelay(engine::Behaviour& behaviour, engine::Transform* container,
                                     IPooledParticleSystemView& effect, float delay, bool worldPositionStays,
                                     bool realtime);

engine::Vector3 GetVertexInRightTriangle(engine::Vector3 vertexA, engine::Vector3 vertexB, float lengthAC);

}  // namespace framework::Utilities
