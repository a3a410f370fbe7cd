#pragma once
// Skins dress the pet: per part container of the pet view, one sprite with
// its placement. The helper clears what the last skin put into the
// containers and fills them anew. The containers here are the view's
// headless model; the drawn pet view mirrors them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/PetContent.h"
#include "framework/collections/OrderedMap.h"
#include "pet/PetTypes.h"

using PetSkinNode = pet_content::PetSkinNode;

// A sprite by atlas and name; the drawing side loads it.
struct PetSprite {
  std::string Atlas;
  std::string Name;
  friend bool operator==(const PetSprite&, const PetSprite&) = default;
};

class IPetSpriteProvider {
 public:
  virtual ~IPetSpriteProvider() = default;
  virtual PetSprite ProvideSprite(const std::string& name, const std::string& atlas) = 0;
};

// Names the sprite and leaves loading to the view.
class NamingPetSpriteProvider final : public IPetSpriteProvider {
 public:
  PetSprite ProvideSprite(const std::string& name, const std::string& atlas) override { return {atlas, name}; }
};

// Runs work after the frame is drawn.
class IEndOfFrame {
 public:
  virtual ~IEndOfFrame() = default;
  virtual void Post(std::function<void()> action) = 0;
};

// Holds posted work until Flush (headless scenes call it once per frame).
class QueuedEndOfFrame final : public IEndOfFrame {
 public:
  void Post(std::function<void()> action) override { queue_.push_back(std::move(action)); }
  // Runs what was posted before the call; work posted meanwhile waits.
  void Flush();
  std::size_t Pending() const { return queue_.size(); }

 private:
  std::vector<std::function<void()>> queue_;
};

// One created part object under a container.
struct SkinPartView {
  std::string Name;
  PetSprite Sprite;
  std::string SortingLayer;
  int32_t SortingOrder = 0;
  float LocalX = 0, LocalY = 0;
  float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
};

// A part container of the pet view. A plain one may carry its own renderer,
// which a skin can switch off.
struct PetPartContainer {
  std::string Name;
  std::string SortingLayer = "Default";
  int32_t SortingOrder = 0;
  bool Plain = true;
  bool HasParentRenderer = true;
  bool ParentRendererEnabled = true;
  std::vector<std::unique_ptr<SkinPartView>> Children;
};

class PetViewSkeleton {
 public:
  std::vector<PetPartContainer*> parts;
  framework::OrderedMap<std::string, PetPartContainer*> PartIdToContainer;

  // Two containers of one name are a content fault (std::invalid_argument).
  void Init();
  void ClearCurrentSkin();
};

class IPetSkin {
 public:
  virtual ~IPetSkin() = default;
  virtual PetSkinType Type() const = 0;
  virtual void Init(PetSkinType type, const framework::OrderedMap<std::string, PetSkinNode>& skinPlaceToSkinNode) = 0;
  virtual const framework::OrderedMap<std::string, PetSkinNode>& SkinPlaceToSkinNode() const = 0;
};

class PetSkin final : public IPetSkin {
 public:
  PetSkinType Type() const override { return type_; }
  void Init(PetSkinType type, const framework::OrderedMap<std::string, PetSkinNode>& map) override;
  const framework::OrderedMap<std::string, PetSkinNode>& SkinPlaceToSkinNode() const override { return map_; }

 private:
  PetSkinType type_ = PetSkinType::NoSkin;
  framework::OrderedMap<std::string, PetSkinNode> map_;
};

// Part id -> node, in list order; a later node of one part replaces the earlier.
framework::OrderedMap<std::string, PetSkinNode> ToDictionary(const pet_content::PetSkinData& data);

class IPetSkinProvider {
 public:
  virtual ~IPetSkinProvider() = default;
  virtual const IPetSkin* ProvideSkinById(const std::string& skinId) = 0;
  virtual std::unique_ptr<SkinPartView> CreateSkinPartViewForPartId(const std::string& partId,
                                                                    const PetSprite& sprite) = 0;
};

// The pet scene's skins: all of "pet_skins", read once.
class PetSkinTable final : public IPetSkinProvider {
 public:
  // Unknown skin names are logged and skipped.
  void Load(const pet_content::PetSkinsCollection& collection);
  void LoadResource();
  // An unknown or unloaded name logs and gives the NoSkin skin (none when
  // even that is missing).
  const IPetSkin* ProvideSkinById(const std::string& skinId) override;
  std::unique_ptr<SkinPartView> CreateSkinPartViewForPartId(const std::string& partId,
                                                            const PetSprite& sprite) override;
  const framework::OrderedMap<PetSkinType, PetSkin>& Skins() const { return skins_; }

 private:
  framework::OrderedMap<PetSkinType, PetSkin> skins_;
};

class IPetView;

class PetSkinHelper {
 public:
  static constexpr std::string_view SkinsPath = "Sprites/PetScene/Pet/Skins";
  static constexpr std::string_view AtlasPrefix = "pet_skin_";

  void Init(IPetView& petView, IPetSkinProvider& provider, IPetSpriteProvider& spriteProvider, IEndOfFrame& endOfFrame);
  // Draws at once; the view's OnSkinApplied and then onCompleteAction run at
  // the end of the frame.
  void ApplySkinOnPet(PetSkinType skinId, std::function<void()> onCompleteAction = {});
  static std::string MakePathToAtlas(std::string_view skinType);

 private:
  IPetView* petView_ = nullptr;
  IPetSkinProvider* provider_ = nullptr;
  IPetSpriteProvider* spriteProvider_ = nullptr;
  IEndOfFrame* endOfFrame_ = nullptr;
};
