/*
 * Loads sprite text files in two passes. parse() first turns every file into blocks, checking
 * syntax and palette keys but not whether placed names exist, so a sprite may use a block defined
 * later or in another file. resolve() then builds each block's image, recursing into the blocks it
 * places and keeping every result in images_, so a shared part is built once. After loading, get()
 * and names() read only images_, which holds parts as well as sprites.
 */
#include "common/SpriteLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string rightTrimmed(const std::string& s) {
    const auto b = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
}

}  // namespace

SpriteLibrary SpriteLibrary::load(const std::filesystem::path& folder, const Palette& palette) {
    SpriteLibrary lib;
    lib.palette_ = &palette;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // A folder that cannot be opened gives an empty loop, so the error is tested after it.
    if (ec) throw std::runtime_error(folder.string() + ": cannot list the sprite folder: " + ec.message());
    // Directory order is unspecified. Sorting keeps the parse order fixed, and with it which of
    // two equal names is reported as the duplicate.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) lib.parse(f);
    for (const auto& [name, block] : lib.blocks_) {
        // Each top-level block starts with an empty stack. Blocks already built through another
        // sprite return at once from images_.
        std::vector<std::string> stack;
        lib.resolve(name, stack, block.where);
    }
    // Only parse() and resolve() use the palette, so the library keeps no pointer to an object
    // that may not live as long.
    lib.palette_ = nullptr;
    return lib;
}

void SpriteLibrary::parse(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    std::string line, current;
    // The block being read, or null between blocks. It points into blocks_, a std::map, whose
    // elements do not move when others are added.
    Block* block = nullptr;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = file.string() + ":" + std::to_string(lineNo);
        const std::string t = trimmed(line);
        // This applies inside parts too: a blank line adds no row, so an empty row has to be
        // written with '.', and a row whose first visible character is '#' is skipped as a
        // comment.
        if (t.empty() || t[0] == '#') continue;
        std::istringstream words(t);
        std::string word;
        words >> word;
        if (!block) {
            std::string name;
            words >> name;
            if (name.empty() || (word != "part" && word != "sprite"))
                throw std::runtime_error(where + ": expected 'part NAME' or 'sprite NAME W H', got '" + t + "'");
            if (blocks_.count(name)) throw std::runtime_error(where + ": '" + name + "' is defined twice");
            Block b;
            b.isPart = word == "part";
            b.where = where;
            if (!b.isPart && (!(words >> b.w >> b.h) || b.w <= 0 || b.h <= 0))
                throw std::runtime_error(where + ": sprite '" + name + "' needs a width and a height");
            block = &blocks_.emplace(name, std::move(b)).first->second;
            current = name;
            continue;
        }
        if (t == "end") {
            if (block->isPart && block->rows.empty())
                throw std::runtime_error(where + ": part '" + current + "' has no rows");
            block = nullptr;
            continue;
        }
        if (block->isPart) {
            // Taken from line, not t, because leading spaces are transparent columns: in "  ab"
            // the a belongs at x = 2. Trailing blanks are dropped and do not widen the part.
            const std::string row = rightTrimmed(line);
            for (char c : row)
                if (!palette_->hasKey(c))
                    throw std::runtime_error(where + ": '" + std::string(1, c) + "' is not a palette key");
            block->rows.push_back(row);
            continue;
        }
        if (word == "put") {
            Put p;
            p.where = where;
            std::string flag;
            if (!(words >> p.name >> p.x >> p.y)) throw std::runtime_error(where + ": expected 'put NAME X Y [flip]'");
            if (words >> flag) {
                if (flag != "flip") throw std::runtime_error(where + ": unknown option '" + flag + "'");
                p.flip = true;
            }
            // Puts and swaps share one list so that their order in the file is kept. The unused
            // half stays default, and resolve() recognises a swap by the empty put name.
            block->steps.push_back({p, {}});
        } else if (word == "swap") {
            std::string from, to;
            if (!(words >> from >> to) || from.size() != 1 || to.size() != 1 || from == "." || to == "." ||
                !palette_->hasKey(from[0]) || !palette_->hasKey(to[0]))
                throw std::runtime_error(where + ": expected 'swap KEY KEY' with two palette colour keys");
            block->steps.push_back({{}, {from[0], to[0], where}});
        } else {
            throw std::runtime_error(where + ": expected 'put', 'swap' or 'end' in sprite '" + current + "'");
        }
    }
    if (block) throw std::runtime_error(file.string() + ": block '" + current + "' has no 'end'");
}

// Returns the finished image of a block, building it on first use. stack holds the sprites now
// being built, from the outermost inwards, and where is the place to name if the block is missing
// or circular.
const Image& SpriteLibrary::resolve(const std::string& name, std::vector<std::string>& stack,
                                    const std::string& where) {
    if (auto done = images_.find(name); done != images_.end()) return done->second;
    auto it = blocks_.find(name);
    if (it == blocks_.end()) throw std::runtime_error(where + ": no part or sprite named '" + name + "'");
    // If a places b and b places a, the stack is a, b when a is asked for again, and this throws
    // instead of recursing without end.
    if (std::find(stack.begin(), stack.end(), name) != stack.end())
        throw std::runtime_error(where + ": '" + name + "' places itself");
    const Block& b = it->second;
    Image img;
    if (b.isPart) {
        int w = 0;
        // The widest row sets the width: rows of 3 and 5 characters give a part 5 pixels wide, and
        // the shorter row leaves its last two pixels unset.
        for (const auto& r : b.rows) w = std::max(w, static_cast<int>(r.size()));
        img = Image(w, static_cast<int>(b.rows.size()));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < static_cast<int>(b.rows[y].size()); ++x) img.set(x, y, palette_->key(b.rows[y][x]));
    } else {
        stack.push_back(name);
        img = Image(b.w, b.h);
        for (const auto& [put, swap] : b.steps) {
            if (!put.name.empty()) {
                const Image& src = resolve(put.name, stack, put.where);
                img.draw(put.flip ? src.flippedX() : src, put.x, put.y);
                continue;
            }
            // A swap recolours only what earlier steps have drawn; parts put later keep their
            // colours. The match is exact, alpha included.
            const Rgba from = palette_->key(swap.from), to = palette_->key(swap.to);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.at(x, y) == from) img.at(x, y) = to;
        }
        stack.pop_back();
    }
    // A std::map keeps references valid as it grows, so callers may hold the returned image while
    // more blocks are added.
    return images_.emplace(name, std::move(img)).first->second;
}

const Image& SpriteLibrary::get(const std::string& name) const {
    auto it = images_.find(name);
    if (it == images_.end()) throw std::runtime_error("no sprite named '" + name + "' in assets/art/sprites");
    return it->second;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, img] : images_) out.push_back(name);
    return out;
}

}  // namespace assetgen
