// The build stores every drawn PNG again, unfiltered, to decode fast: the game must read the
// very same pixels from it, whatever kind of PNG went in.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace {

namespace fs = std::filesystem;

// Writes test pictures in several PNG kinds, runs the repacking program on each and compares what
// the game's loader reads before and after. writeFixture makes the input through libpng, and
// rowFilters opens the result by hand, because a decoded picture no longer shows which filter its
// rows were stored with. Both halves have to hold: equal pixels alone would also pass for a plain
// copy of the file. A last run with a file that is no PNG checks that the program fails and leaves
// no output.
struct Fixture {
    const char* name;
    int colorType;
    int depth;
    int interlace;
};

// A picture with every kind of neighbourhood a filter meets: gradients, edges, noise, alpha.
bool writeFixture(const std::string& path, const Fixture& f, int w, int h) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error in the writing calls below by jumping back here, so the cleanup for
    // them is in this one place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), f.depth, f.colorType, f.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (f.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color pal[16];
        png_byte alpha[16];
        // Sixteen entries whose alpha climbs in steps of 17 from 0 to 255, so the palette runs
        // from clear to opaque and a lost transparency table changes the pixels.
        for (int i = 0; i < 16; ++i) {
            pal[i] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * i)};
            alpha[i] = png_byte(i * 17);
        }
        // Palette and transparency have to be set before png_write_info, which writes them ahead
        // of the picture data.
        png_set_PLTE(png, info, pal, 16);
        png_set_tRNS(png, info, alpha, 16, nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytes = f.depth / 8;
    // The bytes of one row without its filter byte: 61 pixels of 16-bit gray with alpha take 61 *
    // 2 * 2 = 244.
    std::vector<png_byte> row(size_t(w) * size_t(channels) * size_t(bytes));
    png_set_interlace_handling(png);
    std::vector<std::vector<png_byte>> rows(size_t(h), row);
    // A fixed start value gives the same picture on every run, so a failure can be repeated.
    unsigned noise = 12345;
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < row.size(); ++i) {
            noise = noise * 1103515245u + 12345u;
            // Turns the byte index into a pixel index, so the bytes of one pixel share the
            // gradient's value. With 4 bytes a pixel, byte 10 belongs to pixel 2.
            const int x = int(i) / (channels * bytes);
            int v = (x * 7 + y * 3) & 255;
            // Every third block of 9 by 5 pixels is noise: in the top row that is x 0 to 8, then
            // 27 to 35. The top byte is used because the low bits of such a generator repeat
            // quickly.
            if ((x / 9 + y / 5) % 3 == 0) v = int(noise >> 24);
            // The mask keeps a palette index within the sixteen entries.
            rows[size_t(y)][i] = png_byte(f.colorType == PNG_COLOR_TYPE_PALETTE ? v & 15 : v);
        }
    std::vector<png_bytep> ptrs;
    for (auto& r : rows) ptrs.push_back(r.data());
    png_write_image(png, ptrs.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may show up only here.
    return std::fclose(out) == 0;
}

// The filter byte of every row of a non-interlaced PNG.
std::vector<int> rowFilters(const std::string& path, int rowBytes, int rows) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> idat;
    // Starts behind the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, its data and
    // a 4-byte checksum, hence the steps of 12 + n.
    for (size_t p = 8; p + 12 <= file.size();) {
        const size_t n = size_t(file[p]) << 24 | size_t(file[p + 1]) << 16 | size_t(file[p + 2]) << 8 | file[p + 3];
        if (p + 12 + n > file.size()) break;
        // The picture is one zlib stream that may be split over several IDAT chunks, so the parts
        // are joined before unpacking.
        if (std::string(file.begin() + long(p) + 4, file.begin() + long(p) + 8) == "IDAT")
            idat.insert(idat.end(), file.begin() + long(p) + 8, file.begin() + long(p + 8 + n));
        p += 12 + n;
    }
    // Each row is led by one filter byte: 61 RGBA pixels make 245 bytes, and 37 rows 9065.
    std::vector<unsigned char> raw(size_t(rowBytes + 1) * size_t(rows));
    uLongf size = uLongf(raw.size());
    // Any other unpacked size means the rows aren't laid out as assumed. The empty result then
    // differs from the row of zeros the test expects, so it fails there.
    if (uncompress(raw.data(), &size, idat.data(), uLong(idat.size())) != Z_OK || size != raw.size()) return {};
    std::vector<int> out;
    for (int y = 0; y < rows; ++y) out.push_back(raw[size_t(y) * size_t(rowBytes + 1)]);
    return out;
}

TEST(PngRepack, KeepsEveryPixelAndLeavesTheRowsUnfiltered) {
    // The process number keeps two runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("zerkon-repack-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const Fixture fixtures[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
        {"palette-trns", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE},
        {"gray-alpha-16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE},
        {"rgba-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
    };
    // Neither side is a multiple of 8, so the interlaced picture also has incomplete blocks at its
    // right and lower edges.
    const int w = 61, h = 37;
    for (const Fixture& f : fixtures) {
        const std::string in = (dir / (std::string(f.name) + ".png")).string();
        const std::string out = (dir / (std::string(f.name) + "-repacked.png")).string();
        ASSERT_TRUE(writeFixture(in, f, w, h)) << f.name;
        // The quotes keep each path one argument even if the temporary folder has a blank in its
        // name.
        const std::string cmd = std::string(ZERKON_PNGREPACK) + " '" + in + "' '" + out + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << f.name;
        Pixmap before, after;
        bool alphaBefore = false, alphaAfter = false;
        ASSERT_TRUE(LoadPixmap(in, before, &alphaBefore)) << f.name;
        ASSERT_TRUE(LoadPixmap(out, after, &alphaAfter)) << f.name;
        EXPECT_EQ(alphaBefore, alphaAfter) << f.name;
        ASSERT_EQ(after.width, w) << f.name;
        ASSERT_EQ(after.height, h) << f.name;
        // Compared as a plain truth value, so a mismatch names the fixture and doesn't print the
        // 2257 pixels.
        EXPECT_TRUE(before.pixels == after.pixels) << f.name;
        const int channels = f.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                             : f.colorType == PNG_COLOR_TYPE_RGB     ? 3
                             : f.colorType == PNG_COLOR_TYPE_PALETTE ? 1
                                                                     : 2;
        // Asks for more than filter 0: the row size is worked out from the input's colour type and
        // depth, so the output has to keep both, and the interlaced input has to come out without
        // interlacing.
        EXPECT_EQ(rowFilters(out, w * channels * f.depth / 8, h), std::vector<int>(size_t(h), 0)) << f.name;
    }
    // A file that is no PNG fails the build step instead of writing anything.
    const std::string junk = (dir / "junk.png").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program reads it.
    std::ofstream(junk) << "not a picture";
    const std::string never = (dir / "never.png").string();
    const std::string cmd = std::string(ZERKON_PNGREPACK) + " '" + junk + "' '" + never + "' 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(fs::exists(never));
    fs::remove_all(dir);
}

}  // namespace
