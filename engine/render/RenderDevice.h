#pragma once
// The one drawing interface both backends draw through: an SDL renderer (a
// window's, or a software renderer over an off-screen surface), fed with
// batches of textured or plain triangles. Neighbouring draws that share a
// texture and a clip become one SDL_RenderGeometry call; nothing is
// reordered to batch. Off-screen, upright quads (sprites, the slices of a
// nine-slice, tiles) are copied straight into the picture (SurfaceCopy.h),
// which SDL's software renderer does many times slower.
//
// Positions are screen pixels with the origin at the bottom-left corner,
// like Input and Screen.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Texture;

struct Vertex2D {
  Vector2 position;  // screen pixels, bottom-left origin
  Color color = Color::White();
  Vector2 uv;  // texture coordinates, top-left origin
};

class RenderDevice {
 public:
  // A software renderer over a w × h off-screen picture; needs no video
  // driver. None with a reason when SDL refuses.
  static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height, std::string& error);
  // Draws through a window's renderer (not owned).
  static std::unique_ptr<RenderDevice> Wrap(SDL_Renderer* renderer);
  // Textures call this when they go: every device drops its upload.
  static void ForgetTexture(std::uint64_t textureId);

  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsOffscreen() const { return surface_ != nullptr; }
  // Off-screen: a new picture of that size. Window: reads the output size.
  void Resize(int width, int height);
  void RefreshSize();

  // Starts a frame: clears to `clear` and resets the counters.
  void BeginFrame(Color clear);
  // Ends the frame begun by BeginFrame: draws what is still batched.
  void EndFrame();

  // A window's device skips a frame that repeats the one on show: the
  // frame's draws are held until EndFrame and drawn only when they differ
  // from the last drawn frame's (textures never change their pixels, so
  // equal draws over equal texture ids give the same picture). Anything
  // that needs the picture meanwhile (Flush, Capture, a held texture
  // going) draws what is held at once.
  void SetSkipUnchanged(bool skip);
  // The next frame is drawn whatever it holds (the window was exposed,
  // resized or lost its contents).
  void Invalidate() { shownValid_ = false; }
  // The last EndFrame drew nothing: the picture on show is still the frame's.
  bool FrameSkipped() const { return skipped_; }
  // Off-screen, a held frame that differs from the last drawn one only in
  // places is drawn only there: the pixels elsewhere are already the
  // frame's. The part of the picture the last drawn frame may have changed
  // (top-left origin); the whole picture for a frame drawn whole.
  const SDL_Rect& ChangedRegion() const { return changed_; }
  // Later triangles are clipped to `clip` (screen pixels); none clears it.
  void SetClip(const std::optional<Rect>& clip);
  // Triangles over `texture` (none: plain colour).
  void AddTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                    int indexCount);
  // A quad in the order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Texture* texture, const Vertex2D (&corners)[4]);
  void Flush();
  // SDL calls that drew this frame, and the runs of neighbouring draws
  // that share a texture and a clip (what batching merges).
  int DrawCalls() const { return drawCalls_; }
  int Batches() const { return batches_; }

  // The current picture as a new RGBA surface (the caller frees it).
  SDL_Surface* Capture();
  // Off-screen: the picture itself (ARGB8888) with everything drawn so far
  // in it, valid until the next draw or resize. None for a window's device.
  const SDL_Surface* Picture();
  // Colour of one pixel of the current picture, bottom-left origin.
  Color ReadPixel(int x, int y);
  static bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

  SDL_Renderer* Sdl() const { return renderer_; }

 private:
  RenderDevice() = default;
  SDL_Texture* Upload(const Texture& texture);
  void ApplyClip(const std::optional<Rect>& clip);
  // An upright quad's pixel edges, top-left origin; mirrored when its
  // corners run right to left or top to bottom.
  struct UprightQuad {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool mirrored = false;
  };
  // False for a quad that is not upright or that the clip cuts.
  bool AsUpright(const Vertex2D* corners, UprightQuad& out) const;
  // An upright quad of one colour over an upright texture region: drawn
  // as a copy, which renderers (the software one above all) do fastest.
  bool TryCopy(const Texture* texture, const Vertex2D* v, int vertexCount, const int* indices, int indexCount);
  // The same quad turned a quarter: drawn as a turned copy (SDL's software
  // geometry takes it for an upright one and would draw it unturned).
  // Uploads, flushes and clips for a copy in that colour; none when nothing is to be drawn.
  SDL_Texture* BeginCopy(const Texture& texture, const Color& color);
  bool TryCopyQuarterTurn(const Texture* texture, const Vertex2D* v, int vertexCount, const int* indices,
                          int indexCount);
  // Off-screen: an upright quad of one texel stretched (a dimming overlay)
  // that the clip cuts, blended into the picture inside the clip; SDL's
  // geometry draws it many times slower, with the same pixels.
  bool TryCopyClippedTexel(const Texture* texture, const Vertex2D* v, int vertexCount, const int* indices,
                           int indexCount);
  // Off-screen: a mesh of such quads (a nine-slice, tiles) as one copy each.
  bool TryCopyQuads(const Texture* texture, const Vertex2D* v, int vertexCount, const int* indices, int indexCount);
  // Off-screen: the copy drawn straight into the picture; false when it
  // must go through SDL instead.
  bool CopyIntoPicture(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, const Color& color);
  // `exact`: the blend sums of SDL's geometry (BlendCopy's `exact`).
  bool BlendIntoPicture(const SDL_Surface& from, const SDL_Rect& src, const SDL_Rect& dst, const Color& color,
                        bool exact = false);
  // Off-screen: a region flipped, then turned a quarter (clockwise on the
  // screen or not), copied from a turned copy of it made once.
  bool CopyTurnedIntoPicture(const Texture& texture, const SDL_Rect& src, bool clockwise, int flip,
                             const SDL_Rect& dst, const Color& color);
  void ForgetTurned(std::uint64_t textureId);
  // Off-screen: a large region drawn at one other size frame after frame,
  // resampled once to that size (the texels the scaled copy would take);
  // none until the same copy comes a second time.
  const SDL_Surface* Resampled(const Texture& texture, const SDL_Rect& src, int width, int height);
  SDL_Rect ClipPixels(const Rect& clip) const;  // top-left origin

  // A frame's draws as they came, to compare with the frame on show.
  struct HeldDraw {
    const Texture* texture;  // valid while the frame is held
    std::uint64_t textureId;
    int firstVertex, vertexCount, firstIndex, indexCount;
    std::optional<Rect> clip;
    // Drawn by SDL (as a batch or its own copy) when last drawn, or not yet
    // drawn: SDL's scaled copies cut by a clip can take other texels, so
    // such a draw is redrawn whole or not at all.
    bool viaSdl = true;
    SDL_Rect bounds{0, 0, 0, 0};  // the pixels it can change, top-left origin
  };
  struct HeldFrame {
    Color clear;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<HeldDraw> draws;
    bool Repeats(const HeldFrame& other) const;
    bool Uses(std::uint64_t textureId) const;
    bool Same(std::size_t draw, const HeldFrame& other, std::size_t otherDraw) const;
  };
  void StartFrame(Color clear);
  // Draws the held frame for real and stops holding.
  void DrawHeld();
  // Off-screen: draws only where the held frame differs from the one on
  // show; false, with nothing drawn, when that would not save much.
  bool DrawHeldChanges();
  SDL_Rect Bounds(const HeldDraw& draw) const;

  bool skipUnchanged_ = false, holding_ = false, shownValid_ = false, skipped_ = false;
  HeldFrame held_, shown_;
  SDL_Rect changed_{0, 0, 0, 0};
  // While only a part is redrawn: the copies drawn here keep inside it.
  std::optional<SDL_Rect> partRect_;
  bool drewViaSdl_ = false;  // the last draw went to SDL
  // Scratch for DrawHeldChanges, kept to spare allocations.
  std::vector<char> changedNow_, changedWas_, chainSdl_;
  std::vector<int> chainNow_, chainWas_;
  std::vector<SDL_Rect> regions_, chainBounds_;

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target, owned with the renderer
  bool owned_ = false;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  const Texture* batchTexture_ = nullptr;  // only while the batch holds vertices
  std::uint64_t batchTextureId_ = 0;
  std::optional<Rect> clip_, batchClip_, appliedClip_;
  bool clipApplied_ = false;
  int drawCalls_ = 0, batches_ = 0;
  std::uint64_t runTextureId_ = 0;
  std::optional<Rect> runClip_;
  bool runOpen_ = false;
  struct Upload_ {
    std::uint64_t id;
    SDL_Texture* texture;
  };
  std::vector<Upload_> uploads_;
  bool sdlDrew_ = false;  // SDL may hold drawing not yet in the picture
  std::vector<int> copyColumns_;
  struct QuadCopy {
    SDL_Rect src, dst;
    Color color;
  };
  std::vector<QuadCopy> quadCopies_;
  struct Turned_ {
    std::uint64_t id;
    SDL_Rect src;
    bool clockwise;
    int flip;
    SDL_Surface* surface;
  };
  std::vector<Turned_> turned_;
  struct Resampled_ {
    std::uint64_t id;
    SDL_Rect src;
    int width, height;
    SDL_Surface* surface;  // none while seen only once
  };
  std::vector<Resampled_> resampled_;
};

}  // namespace engine
