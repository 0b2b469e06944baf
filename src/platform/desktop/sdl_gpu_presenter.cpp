// The frame through SDL's renderer: a streaming texture, magnified on the graphics card. Without
// one (a software OpenGL) a present takes tens of milliseconds, so the renderer lives on a thread
// of its own: the game hands over its newest frame and goes on at its own pace, and a frame
// that arrives while the last is still being drawn replaces the one waiting.
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/sdl_presenter.h"
#include "platform/kit/page.h"
#include "platform/display/viewport.h"

namespace kit {
namespace {

// Renderers that report no limit still cannot take textures of any size.
constexpr int kFallbackMaxTexture = 8192;

// The renderer and its textures, used only on the presenter's thread.
class GpuDrawing {
 public:
  GpuDrawing(SDL_Renderer* renderer, SDL_Texture* picture, bool aspect) : renderer_(renderer), picture_(picture), aspect_(aspect) {
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    maxTexture_ = {info.max_texture_width > 0 ? info.max_texture_width : kFallbackMaxTexture,
                   info.max_texture_height > 0 ? info.max_texture_height : kFallbackMaxTexture};
  }
  GpuDrawing(const GpuDrawing&) = delete;
  GpuDrawing& operator=(const GpuDrawing&) = delete;

  ~GpuDrawing() {
    if (crisp_) SDL_DestroyTexture(crisp_);
    SDL_DestroyTexture(picture_);
    SDL_DestroyRenderer(renderer_);
  }

  // Makes a renderer for the window, or nullptr.
  static std::unique_ptr<GpuDrawing> Make(SDL_Window* window, bool aspect);

  void Draw(const std::uint32_t* frame) {
    SDL_RenderSetViewport(renderer_, nullptr);  // the window may have changed size
    int outputW = 0, outputH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0) return;
    const Viewport view = Letterbox({outputW, outputH}, aspect_);
    if (view.w == 0) return;
    SDL_UpdateTexture(picture_, nullptr, frame, kScreenW * static_cast<int>(sizeof *frame));
    SDL_Texture* source = Magnified(view);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    const SDL_Rect destination{view.x, view.y, view.w, view.h};
    SDL_RenderCopy(renderer_, source, nullptr, &destination);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Texture* Magnified(const Viewport& view);

  SDL_Renderer* renderer_;
  SDL_Texture* picture_;            // 320 x 200, sampled nearest
  SDL_Texture* crisp_ = nullptr;    // the picture at an integer magnification, sampled smoothly
  Extent crispSize_{};
  Extent maxTexture_{};
  bool targets_ = false;
  bool aspect_;
};

// Scaling the 320 x 200 picture straight to an arbitrary size with nearest sampling gives
// rows and columns of uneven width (200 rows never divide evenly into a 4:3 picture).
// Magnifying by whole numbers first and then scaling that smoothly keeps every picture pixel
// the same size, at the cost of a one-pixel soft edge between them.
SDL_Texture* GpuDrawing::Magnified(const Viewport& view) {
  const Extent factor = Prescale(view, maxTexture_);
  const Extent size{factor.w * kScreenW, factor.h * kScreenH};
  if (!targets_ || (size.w == view.w && size.h == view.h)) return picture_;
  if (!crisp_ || size.w != crispSize_.w || size.h != crispSize_.h) {
    if (crisp_) SDL_DestroyTexture(crisp_);
    crisp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    crispSize_ = crisp_ ? size : Extent{};
    if (!crisp_) return picture_;
    SDL_SetTextureScaleMode(crisp_, SDL_ScaleModeLinear);
  }
  if (SDL_SetRenderTarget(renderer_, crisp_) != 0) return picture_;
  SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return crisp_;
}

std::unique_ptr<GpuDrawing> GpuDrawing::Make(SDL_Window* window, bool aspect) {
  // No vsync: the host paces presents itself.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
  if (!picture) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<GpuDrawing>(renderer, picture, aspect);
}

class GpuPresenter final : public Presenter {
 public:
  GpuPresenter() = default;
  GpuPresenter(const GpuPresenter&) = delete;
  GpuPresenter& operator=(const GpuPresenter&) = delete;

  ~GpuPresenter() override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // False when no renderer starts for the window.
  bool Start(SDL_Window* window, bool aspect) {
    std::promise<bool> started;
    std::future<bool> ready = started.get_future();
    thread_ = std::thread([this, window, aspect, promise = std::move(started)]() mutable { Run(window, aspect, promise); });
    if (ready.get()) return true;
    thread_.join();
    return false;
  }

  void Present(const std::uint32_t* frame, bool) override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      waiting_.assign(frame, frame + kPageBytes);
      pending_ = true;
    }
    wake_.notify_one();
  }

 private:
  void Run(SDL_Window* window, bool aspect, std::promise<bool>& started) {
    const std::unique_ptr<GpuDrawing> drawing = GpuDrawing::Make(window, aspect);
    started.set_value(drawing != nullptr);
    if (!drawing) return;
    std::vector<std::uint32_t> frame;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (stop_) return;
        frame.swap(waiting_);
        pending_ = false;
      }
      drawing->Draw(frame.data());
    }
  }

  std::thread thread_;
  std::mutex mutex_;  // the frame waiting and the flags, shared with the presenter's thread
  std::condition_variable wake_;
  std::vector<std::uint32_t> waiting_;
  bool pending_ = false, stop_ = false;
};

}  // namespace

std::unique_ptr<Presenter> MakeGpuPresenter(SDL_Window* window, bool aspect) {
  auto presenter = std::make_unique<GpuPresenter>();
  if (!presenter->Start(window, aspect)) return nullptr;
  return presenter;
}

}  // namespace kit
