#include "platform/windows/buffer_pool.h"

#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"

namespace wnd {

namespace {

// A few buffers, a few screens' worth at most: enough for a menu and its
// submenus to open again without fresh memory, little enough to keep idle.
constexpr size_t MaxKeptBuffers = 4;
constexpr size_t MaxKeptBufferBytes = size_t(64) << 20;

class TBufferPool {
public:
    HBITMAP Take(int width, int height) {
        std::unique_lock guard(FLock);
        // The latest returned first: its pages are the likeliest still in the cache.
        for (auto it = FBuffers.rbegin(); it != FBuffers.rend(); ++it) {
            const TSurfacePixels pixels = GetSurfacePixels(*it);
            if (pixels.Width != width || pixels.Height != height) continue;
            HBITMAP buffer = *it;
            FBuffers.erase(std::next(it).base());
            FBytes -= BufferBytes(pixels);
            guard.unlock();
            // A new window starts black, as a fresh buffer would.
            std::memset(pixels.Bits, 0, BufferBytes(pixels));
            return buffer;
        }
        guard.unlock();
        return CreateBitmapSurface(width, height, sfRGB);
    }

    void Return(HBITMAP buffer) {
        const TSurfacePixels pixels = GetSurfacePixels(buffer);
        const size_t bytes = BufferBytes(pixels);
        std::vector<HBITMAP> doomed;
        {
            std::lock_guard guard(FLock);
            if (bytes > 0 && bytes <= MaxKeptBufferBytes) {
                FBuffers.push_back(buffer);
                FBytes += bytes;
            } else {
                doomed.push_back(buffer);
            }
            // The oldest go first.
            while (FBuffers.size() > MaxKeptBuffers || FBytes > MaxKeptBufferBytes) {
                FBytes -= BufferBytes(GetSurfacePixels(FBuffers.front()));
                doomed.push_back(FBuffers.front());
                FBuffers.erase(FBuffers.begin());
            }
        }
        for (HBITMAP old : doomed) DeleteObject(old);
    }

private:
    static size_t BufferBytes(const TSurfacePixels& pixels) { return size_t(pixels.Stride) * size_t(pixels.Height); }

    std::mutex FLock;
    std::vector<HBITMAP> FBuffers;
    size_t FBytes = 0;
};

TBufferPool& BackBufferPool() {
    static TBufferPool* pool = new TBufferPool;  // outlives every window freed at exit
    return *pool;
}

}  // namespace

HBITMAP TakeBackBuffer(int width, int height) { return BackBufferPool().Take(width, height); }

void ReturnBackBuffer(HBITMAP buffer) {
    if (buffer) BackBufferPool().Return(buffer);
}

}  // namespace wnd
