// SpriteLibrary: the small sprites drawn as text grids in assets/art/sprites/*.txt, resolved
// into images. A file holds "part" blocks (a grid of palette keys) and "sprite" blocks (a
// canvas of a given size on which parts and other sprites are placed); the format is described
// in assets/art/README.md. Everything is resolved when loading ends; errors throw, naming the
// file and line.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Image.h"
#include "common/Palette.h"

namespace assetgen {

class SpriteLibrary {
public:
    // Reads every *.txt file of the folder, in name order, and resolves all blocks.
    static SpriteLibrary load(const std::filesystem::path& folder, const Palette& palette);

    bool has(const std::string& name) const { return images_.count(name) != 0; }
    // Throws when the library holds no block of that name.
    const Image& get(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    struct Put {
        std::string name;
        int x = 0, y = 0;
        bool flip = false;
        std::string where;
    };
    struct Swap {
        char from = 0, to = 0;
        std::string where;
    };
    struct Block {
        bool isPart = false;
        std::vector<std::string> rows;  // parts
        int w = 0, h = 0;               // sprites
        std::vector<std::pair<Put, Swap>> steps;  // sprites: a put, or a swap when name is empty
        std::string where;
    };

    void parse(const std::filesystem::path& file);
    const Image& resolve(const std::string& name, std::vector<std::string>& stack, const std::string& where);

    const Palette* palette_ = nullptr;
    std::map<std::string, Block> blocks_;
    std::map<std::string, Image> images_;
};

}  // namespace assetgen
