// Picture files the engine is handed are PNG pictures of a size a texture can hold; anything else
// is refused naming the file, before a decoder believes its header and asks for the memory it
// claims (a fuzzer's "gimp xcf" header made SDL_image ask for petabytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"

namespace {

using namespace engine;

TEST(ImageFiles, OnlyPngPicturesOfATexturesSizeAreDecoded) {
    Engine e;
    const std::string pngHead("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    const struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"another kind of picture", std::string("gimp xcf \x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04", 27),
         "not a PNG picture"},
        {"a PNG claiming a million pixels a side", pngHead + std::string("\x00\x0f\x42\x40\x00\x0f\x42\x40\x08\x06\0\0\0", 13),
         "claims 1000000 x 1000000 pixels"},
        {"a PNG claiming no pixels", pngHead + std::string("\0\0\0\0\0\0\0\x01\x08\x06\0\0\0", 13), "claims 0 x 1 pixels"},
        {"too short for a header", "\x89PNG", "not a PNG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = e.dirs().temporary / "sheet.png";
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::vector<SheetFrame> frames(1);
        frames[0].texture = {0, 0, 1, 1};
        try {
            e.display().newImageSheet("sheet.png", BaseDir::Temporary, frames);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& err) {
            const std::string said = err.what();
            EXPECT_NE(said.find("sheet.png"), std::string::npos) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        }
    }
}

}  // namespace
