/*
 * Draws the characters of one FontEntry onto a single sheet and describes where each one lies.
 * Write opens the faces, gathers the wanted code points, and draws each with the first face that
 * has it. Pack then gives the glyphs their places, which must happen before the pixel buffer is
 * made because it decides the sheet's height. Last, the glyphs are copied into the buffer while
 * their description lines are written, and both files are saved.
 */
#include "tools/artgen/FontSheetWriter.h"

#include "tools/artgen/PicturePainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

constexpr int kSheetWidth = 1024;
// With the fixed width this caps the pixel buffer at 1024 x 4096 x 4 bytes, which is 16 MiB.
constexpr int kMaxSheetHeight = 4096;
constexpr int kSpacing = 1;

// One drawn character. Draw fills everything but the place, which Pack sets later. A blank keeps
// width and height 0 and an empty alpha, yet still has its advance.
struct Glyph {
    char32_t code = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    std::vector<std::uint8_t> alpha; // width x height, rows from the top
    int x = 0;                       // place on the sheet
    int y = 0;
};

struct Face {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int height = 0;
};

// Owns the opened fonts of one entry, in the manifest's order, and closes them at the end. Copying
// is deleted because two copies would close the same fonts twice.
class Faces {
public:
    Faces(const FontEntry& entry) {
        // SDL_ttf is started once and then left running, so later sheets find it ready.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
        for (const auto& file : entry.faces) {
            TTF_Font* font = TTF_OpenFontIndex(file.c_str(), entry.size, 0);
            if (!font) {
                throw std::runtime_error("cannot open the font " + file.string() +
                                         " (install fonts-dejavu-core and fonts-wqy-microhei)");
            }
            faces_.push_back({font, TTF_FontAscent(font), TTF_FontHeight(font)});
        }
    }
    ~Faces() {
        for (const Face& face : faces_) {
            TTF_CloseFont(face.font);
        }
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    // The order of the faces is their priority. The pointer refers into this object and must not
    // outlive it; null means that no face has the character.
    const Face* For(char32_t code) const {
        for (const Face& face : faces_) {
            if (TTF_GlyphIsProvided32(face.font, code) != 0) {
                return &face;
            }
        }
        return nullptr;
    }
    // The largest ascent: every face's baseline is put there.
    int Base() const {
        int base = 0;
        for (const Face& face : faces_) {
            base = std::max(base, face.ascent);
        }
        return base;
    }
    // The height that holds every face once the baselines are aligned. With ascents 30 and 24 and
    // heights 36 and 34, the base is 30, the second face moves down by 6, and the result is
    // max(36, 6 + 34) = 40.
    int LineHeight() const {
        int height = 0;
        for (const Face& face : faces_) {
            height = std::max(height, Base() - face.ascent + face.height);
        }
        return height;
    }

private:
    std::vector<Face> faces_;
};

// Code points of a UTF-8 text; bytes that do not decode are skipped.
void CollectCharacters(const std::string& text, std::set<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Moving on by one byte lets decoding pick up again at the next valid lead byte.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each following byte adds six
        // bits. For C3 A9 the length is 2, C3 & 1F gives 3, and (3 << 6) | 29 gives E9.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        // Drops line ends and other control characters, and anything above FFFF.
        if (code >= 0x20 && code <= 0xFFFF) {
            out.insert(code);
        }
        i += static_cast<std::size_t>(length);
    }
}

// Joins the ranges and the text files into one set, so a character named twice is drawn once. The
// set is sorted, so the order in which a folder lists its files does not affect the sheet.
std::set<char32_t> Characters(const FontEntry& entry) {
    std::set<char32_t> characters;
    for (const auto& range : entry.ranges) {
        for (char32_t code = range[0]; code <= range[1]; ++code) {
            characters.insert(code);
        }
    }
    for (const auto& source : entry.charactersFrom) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(source)) {
            for (const auto& item : std::filesystem::recursive_directory_iterator(source)) {
                // Inside a folder just .txt files count, while a file named directly is read
                // whatever its extension.
                if (item.is_regular_file() && item.path().extension() == ".txt") {
                    files.push_back(item.path());
                }
            }
        } else if (std::filesystem::is_regular_file(source)) {
            files.push_back(source);
        } else {
            throw std::runtime_error("no characters to read at " + source.string());
        }
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            CollectCharacters({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, characters);
        }
    }
    return characters;
}

// The glyph drawn by its face, cut to the box of its covered pixels, placed relative to the pen and the
// top of the line.
Glyph Draw(const Face& face, char32_t code, int base) {
    Glyph glyph;
    glyph.code = code;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(face.font, code, &minX, &maxX, &minY, &maxY, &glyph.xAdvance);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face.font, code, SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        return glyph; // nothing to draw (a blank)
    }
    // In this format the alpha is the fourth byte of each pixel on any byte order, which the "+ 3"
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        throw std::runtime_error(std::string("cannot convert a glyph: ") + SDL_GetError());
    }
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // The box starts inside out, so if no pixel is covered, right stays below left and the glyph
    // remains a blank.
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are pitch bytes apart, which can be more than width times 4.
            if (pixels[y * rgba->pitch + x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right >= left) {
        glyph.width = right - left + 1;
        glyph.height = bottom - top + 1;
        // The drawn picture starts at the pen, or at the glyph's left edge when it reaches left of the pen.
        glyph.xOffset = left + std::min(minX, 0);
        // Lowers glyphs of faces with a smaller ascent onto the shared baseline: top 5, base 30
        // and ascent 24 give 5 + 30 - 24 = 11.
        glyph.yOffset = top + base - face.ascent;
        glyph.alpha.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                glyph.alpha[static_cast<std::size_t>(y * glyph.width + x)] =
                    pixels[(top + y) * rgba->pitch + (left + x) * 4 + 3];
            }
        }
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

// Shelf packing in code order; returns the sheet height.
int Pack(std::vector<Glyph>& glyphs) {
    int x = 0, y = 0, rowHeight = 0;
    for (Glyph& glyph : glyphs) {
        // At x = 1000 a glyph 24 wide still fits exactly; one 25 wide starts a new row below the
        // tallest glyph of this one.
        if (x + glyph.width > kSheetWidth) {
            x = 0;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kSpacing;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    // At least one row, so the sheet has a valid size even when there are no glyphs or just
    // blanks.
    const int height = std::max(1, y + rowHeight);
    if (height > kMaxSheetHeight) {
        throw std::runtime_error("the characters do not fit on one sheet");
    }
    return height;
}

} // namespace

void FontSheetWriter::Write(const FontEntry& entry, const std::filesystem::path& root) {
    const Faces faces(entry);
    const int base = faces.Base();
    std::vector<Glyph> glyphs;
    for (const char32_t code : Characters(entry)) {
        if (const Face* face = faces.For(code)) {
            glyphs.push_back(Draw(*face, code, base));
        } else if (code >= 0x21) {
            // A character without a face is reported and left out, and the run goes on. Spaces and
            // control characters are left out silently.
            std::cerr << "artgen: no face of " << entry.path << " draws U+" << std::hex << static_cast<unsigned>(code)
                      << std::dec << "\n";
        }
    }
    const int height = Pack(glyphs);

    PictureEntry sheet;
    sheet.path = entry.path;
    sheet.width = kSheetWidth;
    sheet.height = height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSheetWidth) * static_cast<std::size_t>(height) * 4, 0);
    std::ostringstream description;
    description << "info face=\"velk-bitmap\" size=" << entry.size << " unicode=1 padding=0,0,0,0 spacing=" << kSpacing
                << "," << kSpacing << " \n";
    description << "common lineHeight=" << faces.LineHeight() << " base=" << base << " scaleW=" << kSheetWidth
                << " scaleH=" << height << " pages=1 packed=0 \n";
    // The page is named without its folder because the PNG is written beside the description.
    description << "page id=0 file=\"" << std::filesystem::path(entry.path).filename().string() << ".png\" \n";
    description << "chars count=" << glyphs.size() << " \n";
    for (const Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                // Glyph coordinates become a byte offset: for a glyph at (10, 2), its pixel x = 3,
                // y = 1 lies at (3 * 1024 + 13) * 4 = 12340.
                std::uint8_t* pixel =
                    pixels.data() + (static_cast<std::size_t>(glyph.y + y) * kSheetWidth + glyph.x + x) * 4;
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = glyph.alpha[static_cast<std::size_t>(y * glyph.width + x)];
            }
        }
        // Every value is followed by a blank: the reader takes only values that are.
        description << "char id=" << static_cast<unsigned>(glyph.code) << " x=" << glyph.x << " y=" << glyph.y
                    << " width=" << glyph.width << " height=" << glyph.height << " xoffset=" << glyph.xOffset
                    << " yoffset=" << glyph.yOffset << " xadvance=" << glyph.xAdvance << " page=0 chnl=15 \n";
    }

    const std::filesystem::path file = root / entry.path;
    std::filesystem::create_directories(file.parent_path());
    // The extension is appended as text, not replaced, so a dot within the name survives and the
    // name matches the page line.
    PicturePainter::WritePng(sheet, pixels, file.string() + ".png");
    std::ofstream out(file.string() + ".fnt", std::ios::binary);
    out << description.str();
    // A failed open ends up here too, because the stream stays in its failed state.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string() + ".fnt");
    }
}

} // namespace artgen
