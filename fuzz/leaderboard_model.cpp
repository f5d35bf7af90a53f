// The leaderboard model (model/leaderboards.json), read through the file loader as the plugin
// reads it: its platform sections and their name-to-identifier tables, whatever their shapes.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/tandro/io/load.h"
#include "engine/app/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for later ones. The framework is constructed from the
    // engine, so the engine has to come first.
    static engine::Engine engine;
    static orbo::Framework fw(engine);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(engine.dirs().documents / "leaderboards.json", std::ios::binary) << fuzz::text(data, size);
    try {
        const engine::Value model = orbo::tandro::load(fw, "leaderboards.json", engine::BaseDir::Documents);
        for (const char* platform : {"gamecenter", "google"}) {
            const engine::Value section = orbo::getField(model, platform);
            for (const char* part : {"leaderboards", "achievements"}) {
                const engine::Value names = orbo::getField(section, part);
                // Only from here on does the shape matter: asTable() is dereferenced below, so a
                // list that is some other kind of value is passed over.
                if (!names.isTable()) continue;
                names.asTable()->forEach([](const engine::Value& k, const engine::Value& id) {
                    (void)k.toText();
                    (void)id.toText();
                });
            }
        }
    } catch (const orbo::Error&) {
    }
    return 0;
}
