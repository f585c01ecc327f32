/*
 * Converts between surfaces and JPEG or PNG bytes through the Windows Imaging Component. Both
 * directions enter COM for the length of the call, create a factory and run a chain of calls that
 * ends at the first failure. Decoding opens the bytes as a stream, takes the first frame, checks
 * its format and size and unpacks the pixels; encoding packs the surface, writes one frame to a
 * stream in global memory and copies that out. The caller's output is replaced only when all of
 * this has succeeded.
 */
#include "platform/gfx/wic_codec.h"

#include <objbase.h>
#include <wincodec.h>

namespace {

// COM for the calling thread, for as long as the call lasts; a thread that has it already in
// another model still has it.
class ComScope {
  public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComScope() {
        // S_FALSE, for a thread already in this model, is a success too and has to be balanced.
        // RPC_E_CHANGED_MODE took no reference, so nothing may be undone for it.
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool Usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

  private:
    HRESULT m_hr;
};

// An interface pointer released at the end of its scope.
template <class T> class Com {
  public:
    Com() = default;
    ~Com() {
        if (m_p)
            m_p->Release();
    }
    // A copy would release the same reference twice.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For calls that fill in a pointer. A pointer already held would be overwritten without a
    // release, so each Com is filled once.
    T** Out() { return &m_p; }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }

  private:
    T* m_p = nullptr;
};

bool CreateFactory(Com<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.Out())));
}

const GUID& ContainerGuid(WicContainer container) {
    return container == WicContainer::Jpeg ? GUID_ContainerFormatJpeg : GUID_ContainerFormatPng;
}

// The byte count must match the format, as the row stride is computed from it.
struct Layout {
    const GUID* format;
    UINT bytesPerPixel;
};

Layout LayoutOf(WicLayout layout) {
    switch (layout) {
    case WicLayout::Grey:
        return {&GUID_WICPixelFormat8bppGray, 1};
    case WicLayout::Cmyk:
        return {&GUID_WICPixelFormat32bppCMYK, 4};
    case WicLayout::Colour:
        break;
    }
    return {&GUID_WICPixelFormat24bppBGR, 3};
}

// The surface in the layout's bytes, row after row.
std::vector<BYTE> Packed(const Surface& pixels, WicLayout layout, UINT stride) {
    std::vector<BYTE> bytes(static_cast<std::size_t>(stride) * pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y) {
        BYTE* row = bytes.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < pixels.Width(); ++x) {
            const std::uint32_t p = pixels.At(x, y);
            const BYTE b = static_cast<BYTE>(p), g = static_cast<BYTE>(p >> 8),
                       r = static_cast<BYTE>(p >> 16);
            switch (layout) {
            case WicLayout::Grey:
                // The weights add up to 256, so grey levels survive unchanged and white stays 255;
                // pure green gives 255 * 150 >> 8 = 149.
                row[x] = static_cast<BYTE>((r * 77 + g * 150 + b * 29) >> 8);
                break;
            case WicLayout::Cmyk:
                // Each ink is the complement of its colour and black stays unused: pure red
                // becomes 0, 255, 255, 0.
                row[x * 4] = static_cast<BYTE>(255 - r);
                row[x * 4 + 1] = static_cast<BYTE>(255 - g);
                row[x * 4 + 2] = static_cast<BYTE>(255 - b);
                row[x * 4 + 3] = 0;
                break;
            case WicLayout::Colour:
                row[x * 3] = b;
                row[x * 3 + 1] = g;
                row[x * 3 + 2] = r;
                break;
            }
        }
    }
    return bytes;
}

// What a stream on global memory holds.
bool StreamBytes(IStream* stream, std::vector<std::uint8_t>& out) {
    HGLOBAL global = nullptr;
    if (FAILED(GetHGlobalFromStream(stream, &global)))
        return false;
    // The length comes from the stream, since the memory block behind it may be larger than what
    // was written.
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return false;
    // The handle still belongs to the stream, so it is unlocked afterwards but not freed.
    const void* bytes = GlobalLock(global);
    if (!bytes)
        return false;
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    out.assign(first, first + stat.cbSize.QuadPart);
    GlobalUnlock(global);
    return true;
}

} // namespace

bool WicDecode(WicContainer container, const std::uint8_t* data, std::size_t size,
               long long maxPixels, Surface& out) {
    // The stream takes its length as a DWORD, so a longer input is refused rather than cut short.
    if (!data || size == 0 || size > 0xFFFFFFFFu)
        return false;
    // Declared before the Com objects so that it is destroyed after them: interfaces have to be
    // released before COM is closed for the thread.
    const ComScope com;
    Com<IWICImagingFactory> factory;
    if (!com.Usable() || !CreateFactory(factory))
        return false;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    GUID format{};
    WICPixelFormatGUID pixelFormat{};
    UINT width = 0, height = 0;
    // Each call needs what the one before it produced, so the order is fixed. The stream reads
    // data in place and does not write to it, which is why the const_cast is acceptable. Only
    // 24-bit BGR passes, as the unpacking below counts on three bytes per pixel; a PNG with an
    // alpha channel is therefore refused.
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetContainerFormat(&format)) || format != ContainerGuid(container) ||
        FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetPixelFormat(&pixelFormat)) ||
        pixelFormat != GUID_WICPixelFormat24bppBGR || FAILED(frame->GetSize(&width, &height)))
        return false;
    // Checked before the pixel buffers are allocated, so a small file that announces a huge
    // picture does not claim the memory for it. The product is formed in long long because it
    // could wrap in a UINT.
    if (width == 0 || height == 0 || static_cast<long long>(width) * height > maxPixels)
        return false;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and gets 16.
    const UINT stride = (width * 3 + 3) & ~3u;
    std::vector<BYTE> bgr(static_cast<std::size_t>(stride) * height);
    if (FAILED(frame->CopyPixels(nullptr, stride, static_cast<UINT>(bgr.size()), bgr.data())))
        return false;
    Surface pixels(static_cast<int>(width), static_cast<int>(height));
    for (int y = 0; y < pixels.Height(); ++y) {
        const BYTE* row = bgr.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < pixels.Width(); ++x)
            pixels.Set(x, y,
                       static_cast<std::uint32_t>(row[x * 3 + 2]) << 16 |
                           static_cast<std::uint32_t>(row[x * 3 + 1]) << 8 | row[x * 3]);
    }
    out = std::move(pixels);
    return true;
}

bool WicEncode(WicContainer container, const Surface& pixels, std::vector<std::uint8_t>& out,
               WicLayout layout) {
    if (pixels.Width() == 0 || pixels.Height() == 0)
        return false;
    const ComScope com;
    Com<IWICImagingFactory> factory;
    if (!com.Usable() || !CreateFactory(factory))
        return false;
    const Layout want = LayoutOf(layout);
    Com<IStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    // A copy, because SetPixelFormat writes the format it settled on back into it.
    WICPixelFormatGUID pixelFormat = *want.format;
    const auto width = static_cast<UINT>(pixels.Width());
    const auto height = static_cast<UINT>(pixels.Height());
    // TRUE lets the stream free its memory with its last release, so the bytes have to be copied
    // out while it is alive. The encoder may put the nearest format it supports in place of the
    // one asked for; the final comparison turns that into a failure, as Packed's bytes would not
    // fit it.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out())) ||
        FAILED(factory->CreateEncoder(ContainerGuid(container), nullptr, encoder.Out())) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Out(), options.Out())) ||
        FAILED(frame->Initialize(options.Get())) || FAILED(frame->SetSize(width, height)) ||
        FAILED(frame->SetPixelFormat(&pixelFormat)) || pixelFormat != *want.format)
        return false;
    const UINT stride = width * want.bytesPerPixel;
    std::vector<BYTE> bytes = Packed(pixels, layout, stride);
    // The frame is committed before the encoder; the stream holds a complete picture only after
    // both.
    if (FAILED(frame->WritePixels(height, stride, static_cast<UINT>(bytes.size()), bytes.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    return StreamBytes(stream.Get(), out);
}
