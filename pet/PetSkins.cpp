/*
 * Turns the content's skin list into a table of skins and dresses the pet's part containers with
 * one of them. A skin name is looked up in the table, which falls back to NoSkin; the helper then
 * empties the containers, adds a child for each node it can place and posts the completion work to
 * the end of the frame. The view's name index has to be built before a skin is applied, since
 * clearing and dressing both go through it.
 */
#include "pet/PetSkins.h"

#include <stdexcept>

#include "content/ContentLog.h"
#include "pet/Pet.h"

void QueuedEndOfFrame::Flush() {
  // Taking the queue out first lets an action post more work without disturbing the loop, as a
  // push_back into the vector being walked could reallocate it. The clear gives the moved-from
  // vector a known empty state.
  auto due = std::move(queue_);
  queue_.clear();
  for (auto& action : due)
    if (action) action();
}

void PetViewSkeleton::Init() {
  PartIdToContainer.clear();
  for (PetPartContainer* part : parts)
    if (!PartIdToContainer.emplace(part->Name, part).second)
      throw std::invalid_argument("the pet view has two part containers named '" + part->Name + "'");
}

void PetViewSkeleton::ClearCurrentSkin() {
  for (auto& [id, container] : PartIdToContainer) container->Children.clear();
}

void PetSkin::Init(PetSkinType type, const framework::OrderedMap<std::string, PetSkinNode>& map) {
  map_.clear();
  for (const auto& [part, node] : map) map_.insert_or_assign(part, node);
  type_ = type;
}

framework::OrderedMap<std::string, PetSkinNode> ToDictionary(const pet_content::PetSkinData& data) {
  framework::OrderedMap<std::string, PetSkinNode> map;
  for (const auto& node : data.Nodes) map.insert_or_assign(node.PartName, node);
  return map;
}

void PetSkinTable::Load(const pet_content::PetSkinsCollection& collection) {
  skins_.clear();
  for (const auto& entry : collection.Collection) {
    PetSkinType type{};
    if (!framework::TryParseEnum(entry.Type, type)) {
      content::Log()->error("Skin type {} not found", entry.Type);
      continue;
    }
    PetSkin skin;
    skin.Init(type, ToDictionary(entry));
    // A second entry of one type replaces the earlier one. ProvideSkinById hands out pointers into
    // this map, so none of them may be kept across another Load.
    skins_.insert_or_assign(type, std::move(skin));
  }
}

void PetSkinTable::LoadResource() {
  Load(pet_content::ParseSkins(pet_content::LoadResourceText(pet_content::SkinsPath)));
}

const IPetSkin* PetSkinTable::ProvideSkinById(const std::string& skinId) {
  PetSkinType type{};
  if (!framework::TryParseEnum(skinId, type))
    content::Log()->error("Skin type {} not found", skinId);
  else if (const auto* skin = skins_.TryGet(type))
    return skin;
  else
    content::Log()->error("Skin {} is not loaded", skinId);
  // Both error branches end here, so a null result means that NoSkin itself was not loaded.
  return skins_.TryGet(PetSkinType::NoSkin);
}

std::unique_ptr<SkinPartView> PetSkinTable::CreateSkinPartViewForPartId(const std::string& partId,
                                                                        const PetSprite& sprite) {
  auto view = std::make_unique<SkinPartView>();
  view->Name = partId;
  view->Sprite = sprite;
  return view;
}

void PetSkinHelper::Init(IPetView& petView, IPetSkinProvider& provider, IPetSpriteProvider& spriteProvider,
                         IEndOfFrame& endOfFrame) {
  petView_ = &petView;
  provider_ = &provider;
  spriteProvider_ = &spriteProvider;
  endOfFrame_ = &endOfFrame;
}

std::string PetSkinHelper::MakePathToAtlas(std::string_view skinType) {
  return std::string(SkinsPath) + "/" + std::string(AtlasPrefix) + std::string(skinType);
}

void PetSkinHelper::ApplySkinOnPet(PetSkinType skinId, std::function<void()> onCompleteAction) {
  const IPetSkin* skin = provider_->ProvideSkinById(framework::EnumToString(skinId));
  PetViewSkeleton& skeleton = petView_->Skeleton();
  skeleton.ClearCurrentSkin();
  // A skin touches the renderers of the parts it dresses and no others, so those the last skin
  // switched off are switched on again first.
  for (auto& [id, container] : skeleton.PartIdToContainer)
    if (container->Plain && container->HasParentRenderer) container->ParentRendererEnabled = true;
  if (skin) {
    // The atlas follows the skin that was found, not the one asked for: after a fallback the path
    // ends in "pet_skin_NoSkin".
    const std::string atlas = MakePathToAtlas(framework::EnumToString(skin->Type()));
    for (const auto& [partId, node] : skin->SkinPlaceToSkinNode()) {
      PetPartContainer** found = skeleton.PartIdToContainer.TryGet(partId);
      if (!found) {
        // A node for a part the view lacks: content fault, the rest still dresses.
        content::Log()->error("Skin {} dresses part '{}' that the pet view lacks", framework::EnumToString(skin->Type()),
                              partId);
        continue;
      }
      PetPartContainer& container = **found;
      auto part = provider_->CreateSkinPartViewForPartId(node.SpriteName, spriteProvider_->ProvideSprite(node.SpriteName, atlas));
      part->SortingOrder = container.SortingOrder + node.SortingOrderOffset;
      part->SortingLayer = container.SortingLayer;
      // Mirroring is a negative scale: 0.5 with MirrorX becomes -0.5.
      part->ScaleX = node.MirrorX ? -node.Scale : node.Scale;
      part->ScaleY = node.MirrorY ? -node.Scale : node.Scale;
      part->ScaleZ = 1;
      part->LocalX = node.OffsetX;
      part->LocalY = node.OffsetY;
      if (container.Plain && container.HasParentRenderer) container.ParentRendererEnabled = !node.DisableParentRenderer;
      container.Children.push_back(std::move(part));
    }
  }
  // The posted action holds the view and not the helper, so the view has to live until the end of
  // the frame. It is posted even when no skin was found, so the completion still runs.
  IPetView* view = petView_;
  endOfFrame_->Post([view, done = std::move(onCompleteAction)] {
    view->OnSkinApplied();
    if (done) done();
  });
}
