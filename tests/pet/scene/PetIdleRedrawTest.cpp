// The pet scene left alone, drawn as a window with no GPU draws it: each
// frame redrawn only where it changed. The picture after every frame is the
// one drawing the whole frame gives, and most frames redraw a small part.

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"
#include "PetSceneTestSupport.h"

namespace pet_scene_test {
namespace {

class PetIdleRedraw : public PetSceneTest {
 protected:
  void SetUp() override {
    drawn = true;
    PetSceneTest::SetUp();
  }
};

bool SamePicture(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                    static_cast<const Uint8*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

TEST_F(PetIdleRedraw, EachFrameShowsTheWholeFrameAndRedrawsOnlyWhatChanged) {
  SettledPet();
  Open();
  Run(1);
  engine::RenderDevice& device = *engine::Engine::GetInstance().GetBackend()->Device();
  device.SetSkipUnchanged(true);
  std::string error;
  auto whole = engine::RenderDevice::CreateOffscreen(device.Width(), device.Height(), error);
  ASSERT_TRUE(whole) << error;
  constexpr int kFrames = 90;
  int small = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    Step();
    const SDL_Rect r = device.ChangedRegion();
    if (!device.FrameSkipped() && r.w * r.h * 2 < device.Width() * device.Height()) ++small;
    engine::DrawSystem::DrawFrame(*whole);
    const SDL_Surface* shown = device.Picture();
    const SDL_Surface* full = whole->Picture();
    ASSERT_TRUE(shown && full);
    ASSERT_TRUE(SamePicture(*shown, *full)) << "frame " << frame << ", redrawn " << r.x << ", " << r.y << " " << r.w
                                            << "x" << r.h;
  }
  EXPECT_GE(small, kFrames / 2) << "the pet moves in a small part of the room";
  Shot("pet_idle_redrawn_in_part");
}

}  // namespace
}  // namespace pet_scene_test
