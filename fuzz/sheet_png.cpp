// A sprite sheet's picture (img/NAME.png): any bytes either load as a sheet whose frames draw, or
// are refused with an error naming the file; never a crash or a read outside the pixels.
#include <SDL_error.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;
    // SDL keeps one error text per thread, made at its first error: made here, before any input.
    static int silence = (engine.log().setSink([](const std::string&) {}), SDL_SetError("none yet"), 0);
    (void)silence;
    const std::filesystem::path file = engine.dirs().temporary / "sheet.png";
    fuzz::writeFile(file, data, size);
    try {
        // A plain frame and a rotated one, as the sheets the asset build packs hold them.
        std::vector<engine::SheetFrame> frames(2);
        frames[0].texture = {0, 0, 4, 4};
        frames[1].texture = {1, 1, 3, 2};
        frames[1].rotated = true;
        const engine::ImageSheetRef sheet = engine.display().newImageSheet("sheet.png", engine::BaseDir::Temporary, frames);
        auto plain = engine.display().newFrameImage(sheet, 1);
        auto turned = engine.display().newFrameImage(sheet, 2);
        engine.step();
        plain->removeSelf();
        turned->removeSelf();
    } catch (const std::runtime_error& e) {
        fuzz::require(std::string(e.what()).find("sheet.png") != std::string::npos, "an image error that does not name the file");
    } catch (const std::invalid_argument&) {  // frames that do not fit the picture are refused
    }
    return 0;
}
