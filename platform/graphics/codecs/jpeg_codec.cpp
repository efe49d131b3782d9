/*
 * Runs libjpeg in steps that return false when the library fails, with the message left in
 * TJpegError for the public functions to throw. Decoding reads the header, checks the size,
 * configures the output and reads the rows, all on one TDecompressor that carries the state along.
 * The raster is allocated just before the rows, once the scaled size is known. Encoding is a
 * single step into a buffer that libjpeg allocates. The destructors of the two state structs
 * release the library's memory on success and on failure.
 */
#include "platform/graphics/codecs/jpeg_codec.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>

#include "platform/rtl/exceptions.h"

// libjpeg reports fatal errors through a callback that must not return. It
// jumps back with longjmp to the one function that called setjmp; those
// functions below hold no object with a destructor, so the jump skips none,
// and every C++ object lives in the frame of their caller.

namespace {

// Progressive files may hold any number of scans; real ones hold a few dozen.
constexpr int MaxScans = 1000;
// libjpeg's own working memory (coefficient buffers of progressive files).
constexpr long MaxWorkingMemory = 1L << 30;

struct TJpegError {
    jpeg_error_mgr Manager;  // first: libjpeg sees a pointer to it
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// The cast is valid because Manager is the first member. The text is formatted before the jump, so
// it is still there when the step has returned false.
[[noreturn]] void OnError(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->Message);
    std::longjmp(error->Jump, 1);
}

// Warnings are silent, except running out of data: a truncated file is refused.
void OnMessage(j_common_ptr info, int level) {
    // libjpeg gives warnings a negative level and trace messages zero or more.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
}

// libjpeg calls this while it works, also within a long multi-scan read. The message code is set
// by hand because OnError builds its text from it.
void OnJpegProgress(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        info->err->msg_code = JERR_BAD_SCAN_SCRIPT;
        OnError(info);
    }
}

// Info holds pointers into Error and Progress, so the object must stay where it was built.
struct TDecompressor {
    jpeg_decompress_struct Info{};
    TJpegError Error{};
    jpeg_progress_mgr Progress{};
    // Stays false if creation itself fails, so the destructor leaves a structure alone that the
    // library has not set up.
    bool Created = false;
    ~TDecompressor() {
        if (Created) jpeg_destroy_decompress(&Info);
    }
};

struct TCompressor {
    jpeg_compress_struct Info{};
    TJpegError Error{};
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    bool Created = false;
    ~TCompressor() {
        if (Created) jpeg_destroy_compress(&Info);
        // The memory destination allocates with malloc and leaves the buffer to its user;
        // destroying the compressor does not free it.
        std::free(Buffer);
    }
};

// Header reading and decompression set-up; returns false after a libjpeg error.
bool StartDecompress(TDecompressor& d, const TByteView& file) {
    d.Info.err = jpeg_std_error(&d.Error.Manager);
    d.Error.Manager.error_exit = OnError;
    d.Error.Manager.emit_message = OnMessage;
    // Set after the handlers and before the first library call that can fail: an error raised
    // earlier would jump to an unset target.
    if (setjmp(d.Error.Jump)) return false;
    jpeg_create_decompress(&d.Info);
    d.Created = true;
    d.Info.mem->max_memory_to_use = MaxWorkingMemory;
    d.Progress.progress_monitor = OnJpegProgress;
    d.Info.progress = &d.Progress;
    jpeg_mem_src(&d.Info, file.Data(), static_cast<unsigned long>(file.Size()));
    jpeg_read_header(&d.Info, TRUE);
    return true;
}

bool ConfigureAndStart(TDecompressor& d, const TJpegDecodeOptions& options) {
    // Each step needs its own setjmp, as the target set by the step before died when that function
    // returned.
    if (setjmp(d.Error.Jump)) return false;
    j_decompress_ptr info = &d.Info;
    info->scale_num = 1;
    info->scale_denom = static_cast<unsigned>(options.ScaleDenominator);
    if (options.Fast) {
        info->dct_method = JDCT_IFAST;
        info->do_fancy_upsampling = FALSE;
    }
    // libjpeg turns YCCK into CMYK but neither into RGB, so ReadJpegRows does that last
    // conversion.
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    if (options.Grayscale || info->jpeg_color_space == JCS_GRAYSCALE) info->out_color_space = JCS_GRAYSCALE;
    else if (cmyk) info->out_color_space = JCS_CMYK;
    else info->out_color_space = options.Colors256 ? JCS_RGB : JCS_EXT_BGRA;
    // The row reader takes the colour map as grey or as red, green and blue. CMYK output has four
    // components and is left unquantised.
    if (options.Colors256 && !cmyk) {
        info->quantize_colors = TRUE;
        info->desired_number_of_colors = 256;
        info->two_pass_quantize = TRUE;
    }
    jpeg_start_decompress(info);
    return true;
}

// Reads every row into `image`, sized by the caller to the output size.
bool ReadJpegRows(TDecompressor& d, TRaster& image) {
    if (setjmp(d.Error.Jump)) return false;
    j_decompress_ptr info = &d.Info;
    // BGRA bytes read as a little-endian 32-bit value are 0xAARRGGBB, the raster's own layout, and
    // libjpeg-turbo sets alpha to 255. Such rows are decoded straight into the image.
    const bool direct = info->out_color_space == JCS_EXT_BGRA && !info->quantize_colors;
    JSAMPARRAY buffer = nullptr;
    // The row buffer comes from libjpeg's image pool, so the library frees it even when an error
    // jumps out of this function.
    if (!direct)
        buffer = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                            info->output_width * info->output_components, 1);
    // jpeg_read_scanlines advances output_scanline, which is what ends the loop.
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        uint32_t* row = image.Row(y);
        if (direct) {
            JSAMPROW target = reinterpret_cast<JSAMPROW>(row);
            jpeg_read_scanlines(info, &target, 1);
            continue;
        }
        jpeg_read_scanlines(info, buffer, 1);
        const JSAMPLE* in = buffer[0];
        for (int x = 0; x < image.Width; ++x) {
            uint32_t r, g, b;
            if (info->quantize_colors) {
                const int index = in[x];
                // A quantised sample is an index into the colour map. A grey map has just one
                // component, which then serves for all three channels.
                r = info->colormap[0][index];
                g = info->out_color_components > 1 ? info->colormap[1][index] : r;
                b = info->out_color_components > 2 ? info->colormap[2][index] : r;
            } else if (info->out_color_space == JCS_GRAYSCALE) {
                r = g = b = in[x];
            } else {
                // Adobe's CMYK files hold inverted values: the ink left out.
                const JSAMPLE* p = in + 4 * x;
                // With the ink left out, 255 in the fourth sample means no black and keeps the
                // colour. Samples 200, 100, 0 with 128 give 100, 50, 0.
                r = p[0] * p[3] / 255u;
                g = p[1] * p[3] / 255u;
                b = p[2] * p[3] / 255u;
            }
            row[x] = Opaque | r << 16 | g << 8 | b;
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

bool CompressRaster(TCompressor& c, const TRaster& image, int quality, bool grayscale) {
    c.Info.err = jpeg_std_error(&c.Error.Manager);
    c.Error.Manager.error_exit = OnError;
    c.Error.Manager.emit_message = OnMessage;
    if (setjmp(c.Error.Jump)) return false;
    jpeg_create_compress(&c.Info);
    c.Created = true;
    jpeg_mem_dest(&c.Info, &c.Buffer, &c.Size);
    c.Info.image_width = static_cast<JDIMENSION>(image.Width);
    c.Info.image_height = static_cast<JDIMENSION>(image.Height);
    c.Info.input_components = 4;
    c.Info.in_color_space = JCS_EXT_BGRA;
    // The defaults depend on the input colour space, so that is set before. They also choose the
    // output colour space and the quality, so the calls that change those come after.
    jpeg_set_defaults(&c.Info);
    if (grayscale) jpeg_set_colorspace(&c.Info, JCS_GRAYSCALE);
    jpeg_set_quality(&c.Info, quality, TRUE);
    jpeg_start_compress(&c.Info, TRUE);
    while (c.Info.next_scanline < c.Info.image_height) {
        // libjpeg only reads the row.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(image.Row(int(c.Info.next_scanline))));
        jpeg_write_scanlines(&c.Info, &row, 1);
    }
    jpeg_finish_compress(&c.Info);
    return true;
}

[[noreturn]] void FailInvalidJpeg(const TJpegError& error) { RaiseInvalidGraphic(InvalidJpeg, error.Message); }

}  // namespace

TJpegHeader ReadJpegHeader(const TByteView& file) {
    TDecompressor d;
    if (!StartDecompress(d, file)) FailInvalidJpeg(d.Error);
    TJpegHeader header;
    header.Width = int(d.Info.image_width);
    header.Height = int(d.Info.image_height);
    header.Grayscale = d.Info.num_components == 1;
    CheckImageSize(header.Width, header.Height, int64_t(file.Size()), InvalidJpeg);
    return header;
}

TRaster DecodeJpeg(const TByteView& file, const TJpegDecodeOptions& options) {
    TDecompressor d;
    if (!StartDecompress(d, file)) FailInvalidJpeg(d.Error);
    // Checked on the full size and before the start, because starting a progressive file allocates
    // buffers for the whole image.
    CheckImageSize(d.Info.image_width, d.Info.image_height, int64_t(file.Size()), InvalidJpeg);
    if (!ConfigureAndStart(d, options)) FailInvalidJpeg(d.Error);
    // The output size is final after the start. It is rounded up: a width of 1001 at 1/8 gives
    // 126.
    TRaster image(int(d.Info.output_width), int(d.Info.output_height), Opaque);
    if (!ReadJpegRows(d, image)) FailInvalidJpeg(d.Error);
    return image;
}

std::vector<Byte> EncodeJpeg(const TRaster& image, int quality, bool grayscale) {
    if (image.Empty()) throw EInvalidGraphic("Cannot save an empty image as JPEG");
    TCompressor c;
    if (!CompressRaster(c, image, std::clamp(quality, 1, 100), grayscale))
        throw EInvalidGraphic(String("Cannot write the JPEG image: ") + c.Error.Message);
    // Copied out, as the compressor frees its buffer on return.
    return std::vector<Byte>(c.Buffer, c.Buffer + c.Size);
}
