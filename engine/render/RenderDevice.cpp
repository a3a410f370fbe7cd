/*
 * Draws triangle meshes through an SDL renderer, made over the device's own surface or handed in.
 * Meshes enter at AddTriangles between BeginFrame and EndFrame; with skipping on they are first
 * recorded, and EndFrame compares the record with the frame on show to draw nothing, the changed
 * regions or everything. A mesh goes out as a pixel copy into the surface, as an SDL copy, or in a
 * batch of triangles sent by Flush. Pixel writes and SDL's queue reach the same picture, so
 * sdlDrew_ tells when the queue must be emptied first. Positions have y up, SDL's pixels y down.
 */
#include "engine/render/RenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/SurfaceCopy.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// The live devices as plain pointers: both factories add theirs and the destructor takes it out,
// so that ForgetTexture can reach every device holding something of a texture.
std::vector<RenderDevice*>& Devices() {
  static std::vector<RenderDevice*> devices;
  return devices;
}
// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
Uint8 ToByte(float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Two missing clips are the same; a missing one differs from any that is set, even one covering
// the whole screen.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}
}  // namespace

// owned_ is set before Resize, which for a device that does not own its renderer only reads the
// size and creates nothing. The device is registered once its renderer exists; on failure the
// caller gets null and the reason in `error`.
std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height, std::string& error) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  d->owned_ = true;
  d->Resize(width, height);
  if (!d->renderer_) {
    error = std::string("Cannot create an off-screen renderer: ") + SDL_GetError();
    return nullptr;
  }
  Devices().push_back(d.get());
  return d;
}

// The renderer stays the caller's and must outlive the device, whose destructor still destroys the
// textures made with it. No surface_ is set, so the ways that write pixels directly refuse and the
// drawing goes through SDL.
std::unique_ptr<RenderDevice> RenderDevice::Wrap(SDL_Renderer* renderer) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  d->renderer_ = renderer;
  d->RefreshSize();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Devices().push_back(d.get());
  return d;
}

// Held draws keep plain pointers to their textures, so this has to be called while the texture can
// still be read: a held frame that uses it is drawn here first.
void RenderDevice::ForgetTexture(std::uint64_t id) {
  for (RenderDevice* d : Devices()) {
    if (d->holding_ && d->held_.Uses(id)) d->DrawHeld();
    // After DrawHeld, since drawing may itself have made new turned or resampled copies of this
    // texture.
    d->ForgetTurned(id);
    auto it = std::find_if(d->uploads_.begin(), d->uploads_.end(), [id](const Upload_& u) { return u.id == id; });
    if (it == d->uploads_.end()) continue;
    if (d->batchTextureId_ == id) d->Flush();
    SDL_DestroyTexture(it->texture);
    *it = d->uploads_.back();
    // The last entry has taken the freed place; uploads are looked up by id, so their order does
    // not matter.
    d->uploads_.pop_back();
  }
}

// Textures go before the renderer that made them, and the renderer before the surface it draws
// into. A wrapped renderer is left alone.
RenderDevice::~RenderDevice() {
  std::erase(Devices(), this);
  for (auto& u : uploads_) SDL_DestroyTexture(u.texture);
  for (auto& t : turned_) SDL_FreeSurface(t.surface);
  for (auto& r : resampled_) SDL_FreeSurface(r.surface);
  if (owned_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// A new size needs a new surface and renderer, and uploaded textures die with their renderer;
// Upload makes them again when next drawn. Turned and resampled copies are plain surfaces and
// stay. The same size returns early and keeps everything, and sizes below 1 are raised to 1.
void RenderDevice::Resize(int width, int height) {
  if (!owned_) {
    RefreshSize();
    return;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (surface_ && width == width_ && height == height_) return;
  for (auto& u : uploads_) SDL_DestroyTexture(u.texture);
  uploads_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  shownValid_ = false;  // the picture on show went with the old one
  // On failure surface_ and renderer_ are both null and the old size stays on record; drawing then
  // does nothing, and the next Resize tries again because surface_ is null.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  width_ = width;
  height_ = height;
}

// Only for a wrapped renderer, whose output can change size from outside; an off-screen size is
// set by Resize. A changed size makes the frame on show useless for comparison.
void RenderDevice::RefreshSize() {
  if (surface_) return;
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    if (w != width_ || h != height_) shownValid_ = false;
    width_ = w;
    height_ = h;
  }
}

// With skipping on, even the clear waits: only its colour is noted, and the buffers are emptied
// for recording. The clear then happens in DrawHeld, or region by region in DrawHeldChanges.
// Either way a frame starts without a clip.
void RenderDevice::BeginFrame(Color clear) {
  if (holding_) DrawHeld();  // a frame never ended: its draws were not compared
  skipped_ = false;
  if (skipUnchanged_ && renderer_) {
    holding_ = true;
    held_.clear = clear;
    held_.vertices.clear();
    held_.indices.clear();
    held_.draws.clear();
    clip_.reset();
    return;
  }
  StartFrame(clear);
}

// Switched off in mid-frame, the draws held so far are drawn so that the rest land on top of them;
// switched on, it takes effect at the next BeginFrame. Frames drawn without being held are not
// recorded in shown_, so the record cannot be trusted across a switch.
void RenderDevice::SetSkipUnchanged(bool skip) {
  if (!skip && holding_) DrawHeld();
  skipUnchanged_ = skip;
  shownValid_ = false;
}

// Cheap checks come first, the vertex bytes last. Textures compare by id. Since bits are compared,
// 0.0 against -0.0 counts as a change, which costs a redraw but cannot leave a wrong picture.
bool RenderDevice::HeldFrame::Repeats(const HeldFrame& o) const {
  // Eight floats leave no room for padding, whose undefined bytes would make equal vertices look
  // different to memcmp.
  static_assert(sizeof(Vertex2D) == 8 * sizeof(float), "vertices compare as bytes");
  if (!(clear == o.clear) || vertices.size() != o.vertices.size() || indices != o.indices ||
      draws.size() != o.draws.size())
    return false;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const HeldDraw &a = draws[i], &b = o.draws[i];
    if (a.textureId != b.textureId || a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount ||
        a.firstIndex != b.firstIndex || a.indexCount != b.indexCount || !SameClip(a.clip, b.clip))
      return false;
  }
  // Bytes, not values: any change of a bit counts as a change.
  return vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex2D)) == 0;
}

// Compares one draw of each frame without regard to where its data lies in the buffers, so a draw
// pushed along by one inserted before it still matches. That works because indices are recorded
// relative to the draw's own first vertex.
bool RenderDevice::HeldFrame::Same(std::size_t i, const HeldFrame& o, std::size_t j) const {
  const HeldDraw &a = draws[i], &b = o.draws[j];
  return a.textureId == b.textureId && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
         SameClip(a.clip, b.clip) &&
         std::memcmp(vertices.data() + a.firstVertex, o.vertices.data() + b.firstVertex,
                     static_cast<std::size_t>(a.vertexCount) * sizeof(Vertex2D)) == 0 &&
         std::equal(indices.begin() + a.firstIndex, indices.begin() + a.firstIndex + a.indexCount,
                    o.indices.begin() + b.firstIndex);
}

// Id 0 marks draws without a texture.
bool RenderDevice::HeldFrame::Uses(std::uint64_t textureId) const {
  return std::any_of(draws.begin(), draws.end(), [textureId](const HeldDraw& d) { return d.textureId == textureId; });
}

// Replays the recorded frame through AddTriangles. EndFrame calls it for a full redraw, and Flush
// calls it when something needs the real picture before the frame has ended.
void RenderDevice::DrawHeld() {
  if (!holding_) return;
  // Cleared before the replay, or AddTriangles would record the draws again into the very list
  // being walked.
  holding_ = false;
  // Drawn partly outside the held frame: the next frame cannot be compared with it.
  shownValid_ = false;
  // StartFrame and the replay both change clip_; the caller's clip is put back so that draws added
  // later in the frame keep it.
  const std::optional<Rect> clip = clip_;
  StartFrame(held_.clear);
  for (HeldDraw& d : held_.draws) {
    clip_ = d.clip;
    drewViaSdl_ = false;
    AddTriangles(d.texture, held_.vertices.data() + d.firstVertex, d.vertexCount, held_.indices.data() + d.firstIndex,
                 d.indexCount);
    // Kept with the draw, because DrawHeldChanges must know in the next frame which draws SDL
    // made.
    d.viaSdl = drewViaSdl_;
  }
  clip_ = clip;
}

namespace {
// Rectangles that only share an edge do not overlap: {0,0,8,8} and {8,0,8,8} fail at 8 < 8.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
// The smallest rectangle round both, which can take in pixels that belong to neither.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
// Adds `r` to rectangles that never overlap: those it meets (or nearly
// meets, to spare passes) are joined with it.
void AddRegion(std::vector<SDL_Rect>& rects, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  constexpr int kNear = 8;
  // A joined rectangle is larger and may now reach ones it missed, so the search starts over until
  // nothing joins. Example: {0,0,10,10} grown by 8 reaches x = 18, meets {15,0,10,10}, and both
  // become {0,0,25,10}. Each join removes one entry, so the loop ends.
  for (bool joined = true; joined;) {
    joined = false;
    const SDL_Rect grown{r.x - kNear, r.y - kNear, r.w + 2 * kNear, r.h + 2 * kNear};
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (!Overlap(grown, rects[i])) continue;
      r = Union(r, rects[i]);
      rects[i] = rects.back();
      rects.pop_back();
      joined = true;
      break;
    }
  }
  rects.push_back(r);
}
}  // namespace

// The pixels a recorded draw may touch, counted from the top and cut to the screen and the draw's
// clip; an empty rectangle means it shows nowhere. Too large a box costs time, while one too small
// would leave stale pixels behind.
SDL_Rect RenderDevice::Bounds(const HeldDraw& d) const {
  const SDL_Rect screen{0, 0, width_, height_};
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int i = 0; i < d.vertexCount; ++i) {
    const Vector2 p = held_.vertices[static_cast<std::size_t>(d.firstVertex + i)].position;
    // A NaN fails every comparison below and has no int value, so such a draw counts as touching
    // the whole screen.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return screen;
    if (i == 0 || p.x < x0) x0 = p.x;
    if (i == 0 || p.x > x1) x1 = p.x;
    if (i == 0 || p.y < y0) y0 = p.y;
    if (i == 0 || p.y > y1) y1 = p.y;
  }
  // Far off the screen: only the screen matters (and ints cannot hold it).
  const float limit = 4.0f * static_cast<float>(std::max(width_, height_)) + 16;
  // For a screen 800 pixels wide the limit is 3216 on either side.
  auto bound = [limit](float f) { return std::clamp(f, -limit, limit); };
  // A pixel of margin beyond the rounding of every way of drawing.
  constexpr int kMargin = 2;
  const int left = static_cast<int>(std::floor(bound(x0))) - kMargin,
            right = static_cast<int>(std::ceil(bound(x1))) + kMargin;
  // y turns over, so the highest point gives the top row: at height 600, y from 100 to 150 gives
  // rows 600 - 150 - 2 = 448 to 600 - 100 + 2 = 502.
  const int top = height_ - static_cast<int>(std::ceil(bound(y1))) - kMargin,
            bottom = height_ - static_cast<int>(std::floor(bound(y0))) + kMargin;
  SDL_Rect r{left, top, right - left, bottom - top}, out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&r, &screen, &out)) return {0, 0, 0, 0};
  if (d.clip) {
    // The same half-pixel limit under which Flush, BeginCopy and BlendIntoPicture draw nothing.
    if (d.clip->width <= 0.5f || d.clip->height <= 0.5f) return {0, 0, 0, 0};
    const SDL_Rect c = ClipPixels(*d.clip);
    r = out;
    if (!SDL_IntersectRect(&r, &c, &out)) return {0, 0, 0, 0};
  }
  return out;
}

// Brings the picture on show up to date by clearing and redrawing only the regions where the two
// frames differ. It needs the device's own surface, which still holds the last picture, and an
// equal clear colour. On false the frame is still held, and EndFrame draws it whole.
bool RenderDevice::DrawHeldChanges() {
  if (!surface_ || !holding_ || !shownValid_ || !(held_.clear == shown_.clear)) return false;
  std::vector<HeldDraw>&now = held_.draws, &was = shown_.draws;
  const std::size_t n = now.size(), m = was.size();
  // Draws matched in order: the same ones at both ends, the middle pair by
  // pair when it kept its length. A pixel that no unmatched draw touches,
  // in either frame, has the same draws over it and is already right.
  std::size_t head = 0, tail = 0;
  while (head < n && head < m && held_.Same(head, shown_, head)) ++head;
  while (tail < n - head && tail < m - head && held_.Same(n - 1 - tail, shown_, m - 1 - tail)) ++tail;
  // The tail is counted only within what the head left over, so no draw is matched twice when a
  // frame is short: A A against A gives head 1 and tail 0.
  changedNow_.assign(n, 0);
  changedWas_.assign(m, 0);
  // Every draw of the frame on show was drawn or took its way from one that was.
  auto route = [](HeldDraw& to, const HeldDraw& from) { to.viaSdl = from.viaSdl; };
  for (std::size_t i = 0; i < head; ++i) route(now[i], was[i]);
  for (std::size_t i = 0; i < tail; ++i) route(now[n - 1 - i], was[m - 1 - i]);
  // Shown A B C and now A X C gives head 1, tail 1 and middles of one draw each, so just X and B
  // are marked. Now A X Y C gives middles of two and one, and every draw in both is marked.
  if (n - tail - head == m - tail - head) {
    for (std::size_t i = head; i < n - tail; ++i) {
      if (held_.Same(i, shown_, i)) route(now[i], was[i]);
      else changedNow_[i] = changedWas_[i] = 1;
    }
  } else {
    const auto from = static_cast<std::ptrdiff_t>(head), to = static_cast<std::ptrdiff_t>(tail);
    std::fill(changedNow_.begin() + from, changedNow_.end() - to, 1);
    std::fill(changedWas_.begin() + from, changedWas_.end() - to, 1);
  }
  // A run of draws over one texture and clip is batched as one: it is
  // redrawn whole, so that SDL gets the same batch (it pairs triangles
  // into rectangles along a batch).
  auto chains = [](const std::vector<HeldDraw>& draws, std::vector<int>& start) {
    // Each draw gets the index of the first draw in its run: textures 5, 5, 7, 7 under one clip
    // give 0, 0, 2, 2.
    start.resize(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
      start[i] = i > 0 && draws[i].textureId == draws[i - 1].textureId && SameClip(draws[i].clip, draws[i - 1].clip)
                     ? start[i - 1]
                     : static_cast<int>(i);
  };
  chains(now, chainNow_);
  chains(was, chainWas_);
  // Whether SDL drew each chain; a changed draw's way is not known yet.
  chainSdl_.assign(n, 0);
  // Flags sit at the index of a chain's first draw. One unchanged draw that went through SDL is
  // enough to count the whole chain as SDL's.
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<std::size_t>(chainNow_[i]);
    if (now[i].viaSdl && !changedNow_[i]) chainSdl_[c] = 1;
  }
  regions_.clear();
  auto mark = [&](const std::vector<HeldDraw>& draws, const std::vector<int>& start, std::vector<char>& changed) {
    // Two passes, since the changed draw may come late in its chain: the first carries the mark to
    // the chain's start, the second from there to all its draws. With chain 2, 3, 4 and a change
    // in 4, draw 2 is marked first and then 3.
    for (std::size_t i = draws.size(); i-- > 0;)
      if (changed[i]) changed[static_cast<std::size_t>(start[i])] = 1;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      if (changed[static_cast<std::size_t>(start[i])]) changed[i] = 1;
      if (changed[i]) AddRegion(regions_, draws[i].bounds);
    }
  };
  // Both frames add regions: a draw that moved must be painted where it is now and wiped where it
  // was before.
  mark(now, chainNow_, changedNow_);
  mark(was, chainWas_, changedWas_);
  // A chain SDL drew is redrawn whole where it is redrawn at all: the
  // region grows round it. One of draws not drawn yet is found out below.
  chainBounds_.assign(n, SDL_Rect{0, 0, 0, 0});
  // Empty bounds are left out of the union; joined as {0,0,0,0} they would stretch the box to the
  // screen's corner.
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<std::size_t>(chainNow_[i]);
    chainBounds_[c] = chainBounds_[c].w > 0 ? (now[i].bounds.w > 0 ? Union(chainBounds_[c], now[i].bounds)
                                                                    : chainBounds_[c])
                                            : now[i].bounds;
  }
  // Repeats until each visible SDL chain lies wholly inside a region or wholly outside them all,
  // as a region grown round one chain may cut into the next. The inner loop must stop after
  // AddRegion, which has altered the list it walks.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t c = 0; c < n && !grew; ++c) {
      if (!chainSdl_[c] || chainBounds_[c].w <= 0) continue;
      for (const SDL_Rect& r : regions_) {
        if (!Overlap(r, chainBounds_[c]) || Holds(r, chainBounds_[c])) continue;
        AddRegion(regions_, chainBounds_[c]);
        grew = true;
        break;
      }
    }
  }
  // The regions do not overlap, so the sum counts each pixel once. At 800 x 600 the frame is drawn
  // whole above 288000 pixels, 60 percent. The area is 0 when the changes show nowhere; then
  // nothing is redrawn and the frame still counts as done.
  long area = 0;
  for (const SDL_Rect& r : regions_) area += static_cast<long>(r.w) * r.h;
  // Most of the picture changed: drawn whole, with no passes to repeat.
  if (area * 10 > static_cast<long>(width_) * height_ * 6) return false;

  // From here AddTriangles must draw instead of record, and Flush must not set off DrawHeld. The
  // resets are those of StartFrame without its clear, since the old picture is kept.
  holding_ = false;
  const std::optional<Rect> clip = clip_;
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  batchClip_.reset();
  drawCalls_ = batches_ = 0;
  runOpen_ = false;
  runTextureId_ = 0;
  // Goes through the same bytes as the clear in StartFrame, so a cleared region matches the
  // background around it.
  const Uint32 clear = SDL_MapRGBA(surface_->format, ToByte(held_.clear.r), ToByte(held_.clear.g),
                                   ToByte(held_.clear.b), ToByte(held_.clear.a));
  changed_ = {0, 0, 0, 0};
  bool spoiled = false;
  for (const SDL_Rect& r : regions_) {
    if (spoiled) break;
    changed_ = changed_.w > 0 ? Union(changed_, r) : r;
    // Whatever SDL still has queued must reach the surface before the fill, or it would land on
    // top of it later.
    if (sdlDrew_) SDL_RenderFlush(renderer_);
    sdlDrew_ = false;
    // As the frame's clear, over this part only (SDL may have left a clip on the picture).
    SDL_Rect kept{0, 0, 0, 0};
    SDL_GetClipRect(surface_, &kept);
    SDL_SetClipRect(surface_, nullptr);
    SDL_FillRect(surface_, &r, clear);
    SDL_SetClipRect(surface_, &kept);
    // Confines the direct pixel writes of BlendIntoPicture to this region. SDL's copies and
    // geometry do not look at it, which is why the regions were grown round whole SDL chains.
    partRect_ = r;
    for (std::size_t c = 0; c < n;) {
      std::size_t end = c + 1;
      while (end < n && static_cast<std::size_t>(chainNow_[end]) == c) ++end;
      // Draws are replayed in frame order, and a chain that meets the region goes whole, including
      // its draws that lie outside.
      if (chainBounds_[c].w > 0 && Overlap(r, chainBounds_[c])) {
        for (std::size_t i = c; i < end; ++i) {
          HeldDraw& d = now[i];
          clip_ = d.clip;
          drewViaSdl_ = false;
          AddTriangles(d.texture, held_.vertices.data() + d.firstVertex, d.vertexCount,
                       held_.indices.data() + d.firstIndex, d.indexCount);
          d.viaSdl = drewViaSdl_;
          // A new draw that SDL drew cut: the frame is drawn again, whole.
          if (d.viaSdl && d.bounds.w > 0 && !Holds(r, d.bounds)) spoiled = true;
        }
        // Closes the chain before the next one. If the chain between two of one texture is passed
        // over, the two would otherwise join into a batch that a full drawing does not have.
        runOpen_ = false;
        Flush();
      }
      c = end;
    }
    partRect_.reset();
  }
  clip_ = clip;
  // held_ was only read, so it can be replayed whole. Flush comes before holding_ is set again,
  // because with it set Flush would start DrawHeld itself.
  if (spoiled) {
    Flush();
    holding_ = true;
    return false;
  }
  return true;
}

// Ends the frame in one of three ways: nothing drawn because it repeats the one on show, only the
// changed regions drawn, or everything drawn.
void RenderDevice::EndFrame() {
  if (holding_ && shownValid_ && held_.Repeats(shown_)) {
    holding_ = false;
    skipped_ = true;
    return;
  }
  // False when the frame was not held, or was drawn early by something like ReadPixel; such a
  // frame has no complete record, so it is not kept for comparison.
  const bool whole = holding_;
  if (!(whole && DrawHeldChanges())) {
    DrawHeld();
    changed_ = {0, 0, width_, height_};
  }
  Flush();
  if (whole) {
    // Swapping reuses the buffers of both records. Only ids are read from the draws in shown_, not
    // their texture pointers, so a texture may be gone by the next frame. shownValid_ is set last
    // because DrawHeld clears it.
    std::swap(shown_, held_);
    shownValid_ = true;
  }
}

// Resets the batch and the counters, then clears the picture. Without a renderer the state is
// still reset, so later calls find an empty batch.
void RenderDevice::StartFrame(Color clear) {
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  clip_.reset();
  batchClip_.reset();
  drawCalls_ = batches_ = 0;
  runOpen_ = false;
  runTextureId_ = 0;
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // appliedClip_ mirrors the clip SDL holds, which lets BeginCopy and Flush set it only when it
  // differs.
  appliedClip_.reset();
  clipApplied_ = true;
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
  // The clear may still wait in SDL's queue, so a direct pixel write has to flush it first.
  sdlDrew_ = true;
}

// Takes effect with the next AddTriangles; triangles already batched keep the clip they were added
// under.
void RenderDevice::SetClip(const std::optional<Rect>& clip) { clip_ = clip; }

// One upload per texture id, kept until ForgetTexture, Resize or the destructor drops it. A
// failure is logged and not remembered, so the next draw tries again.
SDL_Texture* RenderDevice::Upload(const Texture& texture) {
  for (const auto& u : uploads_)
    if (u.id == texture.Id()) return u.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, texture.Surface());
  if (!t) {
    Log::Engine()->error("Picture '{}' cannot be uploaded: {}", texture.Name(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  uploads_.push_back({texture.Id(), t});
  return t;
}

namespace {
// One colour over an upright texture region, as two triangles of a quad.
bool IsPlainQuad(const Texture* texture, const Vertex2D* v, int vertexCount, const int* idx, int indexCount) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // A null texture is refused here, and callers rely on that when they dereference it afterwards.
  if (vertexCount != 4 || indexCount != 6 || !texture) return false;
  for (int i = 0; i < 6; ++i)
    if (idx[i] != kQuad[i]) return false;
  // Left corners (0, 1) share u, right ones (2, 3) share u, bottom ones (0, 3) share v and top
  // ones (1, 2) share v; only then is the region an unrotated rectangle of the texture.
  if (v[0].uv.x != v[1].uv.x || v[2].uv.x != v[3].uv.x || v[0].uv.y != v[3].uv.y || v[1].uv.y != v[2].uv.y)
    return false;
  for (int i = 1; i < 4; ++i)
    if (!(v[i].color == v[0].color)) return false;
  return true;
}

// The quad's texture region in pixels; a reversed region sets its flips.
SDL_Rect CopySource(const Texture& texture, const Vertex2D* v, int& flip) {
  // Flips are added to `flip`, so callers start it at SDL_FLIP_NONE.
  const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
  float u0 = v[0].uv.x, u1 = v[2].uv.x, vt = v[1].uv.y, vb = v[0].uv.y;
  if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
  if (vt > vb) std::swap(vt, vb), flip |= SDL_FLIP_VERTICAL;
  // Edges are rounded and the size is their difference, so regions that share an edge stay in
  // contact. On a texture 64 wide, u from 0.75 down to 0.25 gives x 16, width 32 and a horizontal
  // flip.
  const int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(vt * th));
  return {sx, sy, static_cast<int>(std::lround(u1 * tw)) - sx, static_cast<int>(std::lround(vb * th)) - sy};
}
}  // namespace

// Readies SDL for a single copy. Null means there is nothing to show, from a failed upload or an
// empty clip, and callers then treat the draw as done.
SDL_Texture* RenderDevice::BeginCopy(const Texture& texture, const Color& color) {
  SDL_Texture* t = Upload(texture);
  if (!t) return nullptr;
  // Batched triangles are older and belong underneath. Flush also comes before the clip is set, as
  // it may apply the batch's own.
  Flush();
  if (!clipApplied_ || !SameClip(appliedClip_, clip_)) ApplyClip(clip_);
  if (clip_ && (clip_->width <= 0.5f || clip_->height <= 0.5f)) return nullptr;
  SDL_SetTextureColorMod(t, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(t, ToByte(color.a));
  return t;
}

bool RenderDevice::AsUpright(const Vertex2D* v, UprightQuad& out) const {
  // Corners bottom-left, top-left, top-right, bottom-right, upright.
  const Vector2 bl = v[0].position, tl = v[1].position, tr = v[2].position, br = v[3].position;
  // Compared exactly: a quad tilted even slightly is no upright rectangle and goes on to the other
  // ways.
  if (bl.x != tl.x || tr.x != br.x || bl.y != br.y || tl.y != tr.y) return false;
  // A scaled copy cut by the clip has its source rounded to whole texels, so
  // a small picture (a one-pixel shade under a mask hole) can vanish: quads
  // the clip cuts take the geometry path, which clips by pixel.
  if (clip_ && (std::min(bl.x, tr.x) < clip_->x || std::min(bl.y, tr.y) < clip_->y ||
                std::max(bl.x, tr.x) > clip_->XMax() || std::max(bl.y, tr.y) > clip_->YMax()))
    return false;
  out.left = std::min(bl.x, tr.x);
  out.right = std::max(bl.x, tr.x);
  out.top = static_cast<float>(height_) - std::max(bl.y, tr.y);
  out.bottom = static_cast<float>(height_) - std::min(bl.y, tr.y);
  // Set when the corners run right to left or top to bottom. TryCopy turns that into flips, while
  // TryCopyQuads refuses such quads.
  out.mirrored = tr.x < bl.x || tr.y < bl.y;
  return true;
}

// True means the draw is dealt with, even if nothing could be shown; false means nothing was drawn
// and AddTriangles tries the next way.
bool RenderDevice::TryCopy(const Texture* texture, const Vertex2D* v, int vertexCount, const int* idx,
                           int indexCount) {
  UprightQuad q;
  if (!IsPlainQuad(texture, v, vertexCount, idx, indexCount) || !AsUpright(v, q)) return false;
  int flip = SDL_FLIP_NONE;
  const SDL_Rect src = CopySource(*texture, v, flip);
  const Vector2 bl = v[0].position, tr = v[2].position;
  // Toggled, not set: a picture reversed in both its texture region and its corners comes out the
  // right way round.
  if (tr.x < bl.x) flip ^= SDL_FLIP_HORIZONTAL;
  if (tr.y < bl.y) flip ^= SDL_FLIP_VERTICAL;
  const SDL_FRect dst{q.left, q.top, q.right - q.left, q.bottom - q.top};
  // Whole pixels as SDL's software copy takes them: corner and size cut to integers.
  if (flip == SDL_FLIP_NONE &&
      CopyIntoPicture(*texture, src,
                      {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)},
                      v[0].color))
    return true;
  SDL_Texture* t = BeginCopy(*texture, v[0].color);
  if (!t) return true;
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, t, &src, &dst);
  else SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  sdlDrew_ = drewViaSdl_ = true;
  ++drawCalls_;
  return true;
}

// Takes quads that AsUpright refused because the clip cuts them, when they stretch a single texel.
// With one texel there is no source region to round, so cutting by the clip cannot lose the
// picture.
bool RenderDevice::TryCopyClippedTexel(const Texture* texture, const Vertex2D* v, int vertexCount, const int* idx,
                                       int indexCount) {
  if (!surface_ || !clip_ || !IsPlainQuad(texture, v, vertexCount, idx, indexCount)) return false;
  const Vector2 bl = v[0].position, tl = v[1].position, tr = v[2].position, br = v[3].position;
  if (bl.x != tl.x || tr.x != br.x || bl.y != br.y || tl.y != tr.y || tr.x < bl.x || tr.y < bl.y) return false;
  int flip = SDL_FLIP_NONE;
  const SDL_Rect src = CopySource(*texture, v, flip);
  if (flip != SDL_FLIP_NONE || src.w != 1 || src.h != 1) return false;
  // The pixels covered are SDL's when every edge inside the clip lies on a
  // pixel edge (those outside it show nowhere).
  const SDL_Rect c = ClipPixels(*clip_);
  const float left = bl.x, right = tr.x, top = static_cast<float>(height_) - tr.y,
              bottom = static_cast<float>(height_) - bl.y;
  auto whole = [](float f) { return f == std::floor(f); };
  if ((left > static_cast<float>(c.x) && !whole(left)) || (right < static_cast<float>(c.x + c.w) && !whole(right)) ||
      (top > static_cast<float>(c.y) && !whole(top)) || (bottom < static_cast<float>(c.y + c.h) && !whole(bottom)))
    return false;
  // An edge outside the clip may be rounded outward freely, since the pixels it adds are cut away
  // by the clip.
  const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
  const SDL_Rect dst{x0, y0, static_cast<int>(std::ceil(right)) - x0, static_cast<int>(std::ceil(bottom)) - y0};
  return texture->Surface() && BlendIntoPicture(*texture->Surface(), src, dst, v[0].color, true);
}

// Meshes of two or more quads, each drawn as its own copy and each allowed its own colour. One
// quad that is turned, mirrored, flipped or cut by the clip sends the whole mesh on.
bool RenderDevice::TryCopyQuads(const Texture* texture, const Vertex2D* v, int vertexCount, const int* idx,
                                int indexCount) {
  if (!surface_ || !texture || indexCount < 12 || indexCount % 6 != 0) return false;
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Every quad must go as a copy, or the mesh goes whole as geometry.
  quadCopies_.clear();
  for (int q = 0; q < indexCount; q += 6) {
    const int* k = idx + q;
    // The six indices must run a b c a c d, such as 4 5 6 4 6 7. The corners are then a, b, c and
    // d, taken from places 0, 1, 2 and 5.
    if (k[3] != k[0] || k[4] != k[2]) return false;
    for (int i : {k[0], k[1], k[2], k[5]})
      if (i < 0 || i >= vertexCount) return false;
    const Vertex2D corners[4] = {v[k[0]], v[k[1]], v[k[2]], v[k[5]]};
    UprightQuad u;
    if (!IsPlainQuad(texture, corners, 4, kQuad, 6) || !AsUpright(corners, u) || u.mirrored) return false;
    int flip = SDL_FLIP_NONE;
    const SDL_Rect src = CopySource(*texture, corners, flip);
    if (flip != SDL_FLIP_NONE) return false;
    // Pixels from edge to edge, so that neighbouring quads meet without a seam or an overlap.
    const int x0 = static_cast<int>(std::floor(u.left)), y0 = static_cast<int>(std::floor(u.top));
    // Both edges are rounded down: quads from 10.4 to 20.6 and from 20.6 to 30.2 cover pixels 10
    // to 20 and 20 to 30.
    const SDL_Rect dst{x0, y0, static_cast<int>(std::floor(u.right)) - x0, static_cast<int>(std::floor(u.bottom)) - y0};
    quadCopies_.push_back({src, dst, corners[0].color});
  }
  for (const QuadCopy& c : quadCopies_)
    if (!CopyIntoPicture(*texture, c.src, c.dst, c.color)) return false;
  return true;
}

// Uses a ready copy at the drawn size when Resampled has one, otherwise the texture's own pixels,
// which BlendCopy then scales.
bool RenderDevice::CopyIntoPicture(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst,
                                   const Color& color) {
  if (!texture.Surface()) return false;
  if (const SDL_Surface* resampled = Resampled(texture, src, dst.w, dst.h)) {
    // Blended with the sums the scaled copy would take: the quick ones only for a plain copy leaving the picture.
    const bool leaves = dst.x < 0 || dst.y < 0 || dst.x + dst.w > width_ || dst.y + dst.h > height_;
    const bool plain = ToByte(color.r) == 255 && ToByte(color.g) == 255 && ToByte(color.b) == 255 &&
                       ToByte(color.a) == 255;
    return BlendIntoPicture(*resampled, {0, 0, dst.w, dst.h}, dst, color, !(plain && leaves));
  }
  return BlendIntoPicture(*texture.Surface(), src, dst, color);
}

// Writes pixels straight into the surface. True also covers the cases where the clip or the region
// being redrawn hides everything, as there is nothing left for another way to draw.
bool RenderDevice::BlendIntoPicture(const SDL_Surface& from, const SDL_Rect& src, const SDL_Rect& dst,
                                    const Color& color, bool exact) {
  if (!surface_) return false;
  // These pixels land at once, so older draws must be in the surface first: the batch goes to SDL,
  // then SDL's queue to the surface, in that order.
  Flush();
  if (sdlDrew_) SDL_RenderFlush(renderer_);
  sdlDrew_ = false;
  SDL_Rect clip{0, 0, width_, height_};
  if (clip_) {
    if (clip_->width <= 0.5f || clip_->height <= 0.5f) return true;
    clip = ClipPixels(*clip_);
  }
  // Set while DrawHeldChanges redraws one region; pixels outside it are already right and must not
  // be blended a second time.
  if (partRect_) {
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clip, &*partRect_, &inside)) return true;
    clip = inside;
  }
  const CopyTint tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (!BlendCopy(from, src, *surface_, dst, clip, tint, copyColumns_, exact)) return false;
  ++drawCalls_;
  return true;
}

namespace {

// The region flipped, then turned a quarter: `clockwise` on the screen (top
// down), the region's top row becomes the right column; otherwise the left.
SDL_Surface* MakeTurned(const SDL_Surface& from, const SDL_Rect& r, bool clockwise, int flip) {
  // Pixels are read as four-byte values, so other formats are refused, as is a region reaching
  // outside the picture. On null the caller falls back to SDL's own turning.
  if (from.format->format != SDL_PIXELFORMAT_RGBA32 || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 ||
      r.x + r.w > from.w || r.y + r.h > from.h)
    return nullptr;
  // Width and height trade places.
  SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, r.h, r.w, 32, SDL_PIXELFORMAT_RGBA32);
  if (!t) return nullptr;
  const int w = r.w, h = r.h;
  for (int y = 0; y < w; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(t->pixels) + y * t->pitch);
    for (int x = 0; x < h; ++x) {
      // For a region 3 wide and 2 high turned clockwise, the right column (x = 1) reads row 2 - 1
      // - 1 = 0, the top one, from left to right as y goes down.
      const int fx = clockwise ? y : w - 1 - y;
      const int fy = clockwise ? h - 1 - x : x;
      // The flip acts on the region's own coordinates, so it happens before the turn.
      const int sx = (flip & SDL_FLIP_HORIZONTAL) ? w - 1 - fx : fx;
      const int sy = (flip & SDL_FLIP_VERTICAL) ? h - 1 - fy : fy;
      row[x] = *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from.pixels) +
                                                        (r.y + sy) * from.pitch + (r.x + sx) * 4);
    }
  }
  return t;
}

}  // namespace

// Surfaces are freed inside the test, which works because erase_if runs it once for each entry.
void RenderDevice::ForgetTurned(std::uint64_t textureId) {
  std::erase_if(turned_, [textureId](const Turned_& t) {
    if (t.id != textureId) return false;
    SDL_FreeSurface(t.surface);
    return true;
  });
  std::erase_if(resampled_, [textureId](const Resampled_& r) {
    if (r.id != textureId) return false;
    SDL_FreeSurface(r.surface);
    return true;
  });
}

// The first request for a region and size only notes it and returns null; the second makes the
// copy, and later ones reuse it. A size drawn once thus costs no copy. The returned surface
// belongs to the device and may go at a later call, when the list is full or the texture is
// forgotten.
const SDL_Surface* RenderDevice::Resampled(const Texture& texture, const SDL_Rect& src, int width, int height) {
  // Only a large picture drawn smaller: its texels lie far apart, while a
  // small one stretched reads few (and its one-colour rows are filled). The
  // bound keeps the copies to a few screens.
  constexpr long kMinPixels = 256 * 256;
  constexpr std::size_t kMaxKept = 16;
  const SDL_Surface* from = texture.Surface();
  const long drawn = static_cast<long>(width) * height, read = static_cast<long>(src.w) * src.h;
  // 1024 x 1024 drawn at 512 x 512 passes, with 262144 pixels drawn against the 65536 needed and
  // more texels read than drawn.
  if (!from || from->format->format != SDL_PIXELFORMAT_RGBA32 || (src.w == width && src.h == height) ||
      drawn < kMinPixels || read < drawn || src.x < 0 || src.y < 0 || src.x + src.w > from->w ||
      src.y + src.h > from->h)
    return nullptr;
  auto it = std::find_if(resampled_.begin(), resampled_.end(), [&](const Resampled_& r) {
    return r.id == texture.Id() && r.width == width && r.height == height && r.src.x == src.x && r.src.y == src.y &&
           r.src.w == src.w && r.src.h == src.h;
  });
  if (it == resampled_.end()) {
    // All entries go at once when the list is full; those still in use come back after two more
    // requests.
    if (resampled_.size() >= kMaxKept) {
      for (auto& r : resampled_) SDL_FreeSurface(r.surface);
      resampled_.clear();
    }
    resampled_.push_back({texture.Id(), src, width, height, nullptr});
    return nullptr;
  }
  if (!it->surface) {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!made) return nullptr;
    // The texel under each pixel's centre, as BlendCopy takes it.
    const std::uint64_t stepX = (static_cast<std::uint64_t>(src.w) << 16) / static_cast<std::uint64_t>(width);
    const std::uint64_t stepY = (static_cast<std::uint64_t>(src.h) << 16) / static_cast<std::uint64_t>(height);
    // The columns are worked out once and reused for every row. With 1000 texels over 400 pixels
    // the step is 2.5 in 16-bit fixed point, so pixel 0 takes texel 1 (from 1.25) and pixel 1
    // takes texel 3 (from 3.75). The vector is shared with BlendIntoPicture, so nothing in it
    // lasts between calls.
    copyColumns_.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
      copyColumns_[static_cast<std::size_t>(x)] =
          src.x + static_cast<int>((stepX / 2 + stepX * static_cast<std::uint64_t>(x)) >> 16);
    for (int y = 0; y < height; ++y) {
      const int fy = src.y + static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(y)) >> 16);
      const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                              static_cast<std::ptrdiff_t>(fy) * from->pitch);
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(made->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * made->pitch);
      for (int x = 0; x < width; ++x) out[x] = in[copyColumns_[static_cast<std::size_t>(x)]];
    }
    it->surface = made;
  }
  return it->surface;
}

// Turns the region once and keeps the result under texture, region, direction and flip; later
// draws are ordinary upright copies. False, without a surface or a turned copy, leaves the drawing
// to SDL.
bool RenderDevice::CopyTurnedIntoPicture(const Texture& texture, const SDL_Rect& src, bool clockwise, int flip,
                                         const SDL_Rect& dst, const Color& color) {
  if (!surface_ || !texture.Surface()) return false;
  auto it = std::find_if(turned_.begin(), turned_.end(), [&](const Turned_& t) {
    return t.id == texture.Id() && t.clockwise == clockwise && t.flip == flip && t.src.x == src.x &&
           t.src.y == src.y && t.src.w == src.w && t.src.h == src.h;
  });
  if (it == turned_.end()) {
    // Bounded: a board turns few distinct pictures.
    constexpr std::size_t kMaxTurned = 256;
    // Frees every entry at the limit, before the new one is added.
    if (turned_.size() >= kMaxTurned) {
      for (auto& t : turned_) SDL_FreeSurface(t.surface);
      turned_.clear();
    }
    SDL_Surface* made = MakeTurned(*texture.Surface(), src, clockwise, flip);
    if (!made) return false;
    turned_.push_back({texture.Id(), src, clockwise, flip, made});
    // push_back may have moved the list, so the iterator is taken afresh.
    it = turned_.end() - 1;
  }
  return BlendIntoPicture(*it->surface, {0, 0, it->surface->w, it->surface->h}, dst, color);
}

bool RenderDevice::TryCopyQuarterTurn(const Texture* texture, const Vertex2D* v, int vertexCount, const int* idx,
                                      int indexCount) {
  if (!IsPlainQuad(texture, v, vertexCount, idx, indexCount)) return false;
  // The picture's own x (corner 0 to 3) runs up or down the screen, its y across.
  const Vector2 p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
  // Corners that come from a rotation seldom match exactly, so a small difference is let through.
  constexpr float kTolerance = 1e-3f;
  auto same = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
  // Corners 0 and 3 must stand one above the other, as must 1 and 2, while 0 and 1 lie level, as
  // do 3 and 2: the upright layout on its side.
  if (!same(p0.x, p3.x) || !same(p1.x, p2.x) || !same(p0.y, p1.y) || !same(p3.y, p2.y)) return false;
  if (same(p0.y, p3.y)) return false;  // degenerate or upright
  int flip = SDL_FLIP_NONE;
  const SDL_Rect src = CopySource(*texture, v, flip);
  const bool xUp = p3.y > p0.y;
  // Turned, the picture's y runs left when its x runs up (and right when down); the other way it is mirrored.
  if ((p1.x > p0.x) == xUp) flip ^= SDL_FLIP_VERTICAL;
  // w follows the picture's own x, which now runs along the screen's y. A 40 x 20 picture has w 40
  // and h 20 and covers 20 x 40 pixels. dst stays 40 x 20 because SDL turns it round its centre,
  // while turnedDst is the area really covered.
  const float w = std::fabs(p3.y - p0.y), h = std::fabs(p1.x - p0.x);
  const float cx = (p0.x + p2.x) / 2, cy = (p0.y + p2.y) / 2;
  const SDL_FRect dst{cx - w / 2, static_cast<float>(height_) - cy - h / 2, w, h};
  // Turned, the copy covers h x w pixels around the same centre.
  const SDL_Rect turnedDst{static_cast<int>(cx - h / 2), static_cast<int>(static_cast<float>(height_) - cy - w / 2),
                           static_cast<int>(h), static_cast<int>(w)};
  if (CopyTurnedIntoPicture(*texture, src, !xUp, flip, turnedDst, v[0].color)) return true;
  SDL_Texture* t = BeginCopy(*texture, v[0].color);
  // An upload that failed or an empty clip leaves nothing to show, so the draw counts as done.
  if (!t) return true;
  // SDL turns clockwise on the screen; a picture whose x runs up is turned anticlockwise.
  SDL_RenderCopyExF(renderer_, t, &src, &dst, xUp ? -90.0 : 90.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  sdlDrew_ = drewViaSdl_ = true;
  ++drawCalls_;
  return true;
}

// The way in for every mesh. Vertices and indices are copied, both when held and when batched, so
// the caller's arrays are free after the call; the texture is kept by pointer and has to live
// until drawn or passed to ForgetTexture.
void RenderDevice::AddTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                                const int* indices, int indexCount) {
  if (!renderer_ || vertexCount <= 0 || indexCount <= 0) return;
  if (holding_) {
    held_.draws.push_back({texture, texture ? texture->Id() : 0, static_cast<int>(held_.vertices.size()), vertexCount,
                           static_cast<int>(held_.indices.size()), indexCount, clip_});
    held_.vertices.insert(held_.vertices.end(), vertices, vertices + vertexCount);
    held_.indices.insert(held_.indices.end(), indices, indices + indexCount);
    // Worked out after the vertices are stored, since Bounds reads them from held_.
    held_.draws.back().bounds = Bounds(held_.draws.back());
    return;
  }
  const std::uint64_t textureId = texture ? texture->Id() : 0;
  // batches_ counts runs of draws with one texture and clip, whichever way they are drawn;
  // drawCalls_ counts what was really sent.
  if (!runOpen_ || textureId != runTextureId_ || !SameClip(clip_, runClip_)) {
    ++batches_;
    runOpen_ = true;
    runTextureId_ = textureId;
    runClip_ = clip_;
  }
  // Each way returns true when it has dealt with the mesh. What none of them takes joins the
  // triangle batch below.
  if (TryCopy(texture, vertices, vertexCount, indices, indexCount)) return;
  if (TryCopyQuarterTurn(texture, vertices, vertexCount, indices, indexCount)) return;
  if (TryCopyQuads(texture, vertices, vertexCount, indices, indexCount)) return;
  if (TryCopyClippedTexel(texture, vertices, vertexCount, indices, indexCount)) return;
  // A batch has one texture and one clip, so a mesh that differs in either sends the older
  // triangles out first, which also keeps the drawing order.
  if (!indices_.empty() && (texture != batchTexture_ || !SameClip(clip_, batchClip_))) Flush();
  // Set although the triangles go out only at the next Flush: what counts is that SDL will draw
  // them.
  drewViaSdl_ = true;
  batchTexture_ = texture;
  batchTextureId_ = texture ? texture->Id() : 0;
  batchClip_ = clip_;
  // Taken before the vertices are added, to shift the mesh's indices: with 4 vertices in the
  // batch, index 2 becomes 6.
  const int base = static_cast<int>(vertices_.size());
  const auto h = static_cast<float>(height_);
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex2D& v = vertices[i];
    SDL_Vertex out;
    out.position = {v.position.x, h - v.position.y};
    out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    out.tex_coord = {v.uv.x, v.uv.y};
    vertices_.push_back(out);
  }
  // SDL's software renderer draws a triangle pair that forms an upright
  // rectangle as a scaled blit, which cannot turn a picture a quarter turn.
  // Our meshes are quads (bottom-left, top-left, top-right, bottom-right);
  // when their left edge lies flat the picture is turned, and each quad's
  // two triangles get a degenerate one between them.
  bool quarterTurn = false;
  if (texture && indexCount % 6 == 0) {
    for (int q = 0; q < indexCount; q += 6) {  // the first quad whose left edge has a length
      const Vertex2D& a = vertices[indices[q]];
      const Vertex2D& b = vertices[indices[q + 1]];
      // A quad whose left edge has shrunk to a point tells nothing about its direction, so the
      // next one is asked.
      if (a.position.x == b.position.x && a.position.y == b.position.y) continue;
      quarterTurn = a.position.y == b.position.y && a.uv.x == b.uv.x;
      break;
    }
  }
  for (int i = 0; i < indexCount; ++i) {
    // Goes in before the fourth index of each quad, so 0 1 2 0 2 3 becomes 0 1 2, b b b, 0 2 3
    // with b the base. The extra triangle has no area and shows nothing.
    if (quarterTurn && i % 6 == 3) indices_.insert(indices_.end(), {base, base, base});
    indices_.push_back(base + indices[i]);
  }
}

// Corners come as bottom-left, top-left, top-right, bottom-right. This index order is the one
// IsPlainQuad looks for, so single quads can be drawn as copies.
void RenderDevice::AddQuad(const Texture* texture, const Vertex2D (&c)[4]) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, c, 4, kQuad, 6);
}

// Rounds the edges, not the size, so that clips sharing an edge meet: edges 10.4 and 30.7 give x
// 10 and width 21. A reversed rectangle gets size 0.
SDL_Rect RenderDevice::ClipPixels(const Rect& c) const {
  const int x0 = static_cast<int>(std::lround(c.x)), x1 = static_cast<int>(std::lround(c.XMax()));
  const int y0 = static_cast<int>(std::lround(c.y)), y1 = static_cast<int>(std::lround(c.YMax()));
  return {x0, height_ - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Records the clip along with setting it, so that appliedClip_ keeps matching what SDL holds; a
// clip set past this method would break the comparison in BeginCopy and Flush.
void RenderDevice::ApplyClip(const std::optional<Rect>& clip) {
  appliedClip_ = clip;
  clipApplied_ = true;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r = ClipPixels(*clip);
  SDL_RenderSetClipRect(renderer_, &r);
}

// Sends the waiting triangles to SDL. A frame still held is drawn first, so a Flush in mid-frame
// gives up comparing that frame.
void RenderDevice::Flush() {
  DrawHeld();
  if (!renderer_ || indices_.empty()) return;
  SDL_Texture* t = batchTexture_ ? Upload(*batchTexture_) : nullptr;
  const bool empty = batchClip_ && (batchClip_->width <= 0.5f || batchClip_->height <= 0.5f);
  // A null t is right for a batch without a texture but means a failed upload for one with a
  // texture; in that case the triangles are dropped.
  if ((t || !batchTexture_) && !empty) {
    if (!clipApplied_ || !SameClip(appliedClip_, batchClip_)) ApplyClip(batchClip_);
    SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    sdlDrew_ = true;
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  batchTextureId_ = 0;
}

// Returns a new surface that the caller must free with SDL_FreeSurface, or null on failure. Called
// in mid-frame, it shows what was drawn so far.
SDL_Surface* RenderDevice::Capture() {
  Flush();
  if (!renderer_) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

// The live picture itself, not a copy: it belongs to the device, changes with later draws and goes
// at the next real Resize. Null for a wrapped renderer.
const SDL_Surface* RenderDevice::Picture() {
  if (!surface_) return nullptr;
  Flush();
  if (sdlDrew_) SDL_RenderFlush(renderer_);
  sdlDrew_ = false;
  return surface_;
}

// y counts from the bottom, as for positions: at height 600, y 0 reads row 599. A point outside
// the picture gives Color::Clear(), and a failed read gives all zeros.
Color RenderDevice::ReadPixel(int x, int y) {
  Flush();
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  SDL_Rect r{x, height_ - 1 - y, 1, 1};
  Uint8 p[4] = {0, 0, 0, 0};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The surface remains the caller's to free, and `error` is written only when the result is false.
bool RenderDevice::SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  if (!surface) {
    error = "no picture to write";
    return false;
  }
  if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
    error = "cannot write '" + file.string() + "': " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
