// Build-time repacker: writes a PNG again with the same pixels, colour type and depth, its
// rows unfiltered and deflated at zlib's fastest level. Undoing the rasteriser's adaptive
// (mostly Paeth) filters and inflating its denser streams is most of a large picture's
// decoding; unfiltered rows of drawn art decode several times faster, for files a little larger.
// Usage: pngrepack <in.png> <out.png>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

struct Image {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    std::vector<png_color> palette;
    std::vector<png_byte> transAlpha;
    bool hasTrans = false;
    png_color_16 transColor{};
    std::vector<png_byte> pixels;
    size_t rowBytes = 0;
    // Kept here rather than on the stack: libpng longjmps out of the code that fills them.
    std::vector<png_bytep> rows;
};

void pointRows(Image& im) {
    im.rows.resize(im.height);
    for (png_uint_32 y = 0; y < im.height; ++y) im.rows[y] = im.pixels.data() + y * im.rowBytes;
}

FILE* openFile(const char* path, const char* mode) {
    FILE* f = std::fopen(path, mode);
    if (!f) std::fprintf(stderr, "pngrepack: cannot open %s\n", path);
    return f;
}

bool readPng(const char* path, Image& im) {
    FILE* in = openFile(path, "rb");
    if (!in) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "pngrepack: cannot decode %s\n", path);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &im.width, &im.height, &im.depth, &im.colorType, &interlace, nullptr, nullptr);
    png_colorp pal = nullptr;
    int palCount = 0;
    if (png_get_PLTE(png, info, &pal, &palCount)) im.palette.assign(pal, pal + palCount);
    png_bytep trans = nullptr;
    int transCount = 0;
    png_color_16p transColor = nullptr;
    if (png_get_tRNS(png, info, &trans, &transCount, &transColor)) {
        im.hasTrans = true;
        if (trans) im.transAlpha.assign(trans, trans + transCount);
        if (transColor) im.transColor = *transColor;
    }
    png_set_interlace_handling(png);  // written back progressive
    png_read_update_info(png, info);
    im.rowBytes = png_get_rowbytes(png, info);
    im.pixels.assign(im.rowBytes * im.height, 0);
    pointRows(im);
    png_read_image(png, im.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
}

bool writePng(const char* path, Image& im) {
    FILE* out = openFile(path, "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "pngrepack: cannot encode %s\n", path);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, im.width, im.height, im.depth, im.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!im.palette.empty()) png_set_PLTE(png, info, im.palette.data(), int(im.palette.size()));
    if (im.hasTrans)
        png_set_tRNS(png, info, im.transAlpha.empty() ? nullptr : im.transAlpha.data(),
                     int(im.transAlpha.size()), &im.transColor);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    pointRows(im);
    png_write_image(png, im.rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    bool ok = std::fflush(out) == 0;
    ok = std::fclose(out) == 0 && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngrepack <in.png> <out.png>\n");
        return 2;
    }
    Image im;
    if (!readPng(argv[1], im)) return 1;
    return writePng(argv[2], im) ? 0 : 1;
}
