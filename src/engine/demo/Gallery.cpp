/*
 * Builds a paged viewer of the artwork in the resources' img folder. Sheet data and loose PNG
 * files are turned into items, items are packed into titled pages, and one page at a time is drawn
 * under a single root group. Keys and taps change the page, which removes the old root and builds
 * a new one. The page list is computed without creating display objects, so the same list can also
 * be returned as plain names. Sheets must be read and their image sheets created before the first
 * page is shown.
 */
#include "engine/demo/Gallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The grid is laid out for a 320 unit wide page. Five rows of 84 starting at 36 end at 456, which
// leaves room for the hint line at 472.
constexpr int kColumns = 4, kRows = 5;
constexpr double kCellH = 84, kTop = 36;
const Color kSky{153 / 255.0, 231 / 255.0, 232 / 255.0, 1};

// One entry of a page: a sheet frame, a run of frames played as a clip, or a single image file.
struct Item {
    // Shown under the item, and for a single image also the file name it is loaded from. The name
    // "font sample" selects the font page instead.
    std::string name;
    std::string sheet;  // empty for a single image
    // `start` is a frame number counted from 1. A `count` above 1 plays as a clip and 1 is a still
    // frame; image files and the font page carry 0 for both.
    size_t start = 1, count = 1;
};

// `frames` and `names` run in parallel: index i of both describes frame number i + 1.
struct Sheet {
    std::string name;
    std::string variant;   // the file suffix in use
    double scale = 1;      // pixels of the variant per base pixel
    std::vector<SheetFrame> frames;
    std::vector<std::string> names;
};

// `variant`: the one the game's atlas opens on this screen, so the pages show what the game draws.
Sheet readSheet(const fs::path& img, const std::string& name, ImageVariant v) {
    Sheet s;
    s.name = name;
    s.variant = v.suffix;
    s.scale = v.scale;
    // Without data for the wanted variant the base file is used. Suffix and scale are reset
    // together, because the suffix also picks the PNG later and the scale must match that PNG's
    // pixels.
    if (!fs::exists(img / (name + s.variant + ".json"))) {
        s.variant.clear();
        s.scale = 1;
    }
    const fs::path data = img / (name + s.variant + ".json");
    std::ifstream in(data);
    if (!in) throw std::runtime_error("gallery: cannot read the sheet data " + data.string());
    // Parsing with exceptions off gives a discarded value for malformed JSON, so the error below
    // can name the file.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("frames") || !j["frames"].is_array())
        throw std::runtime_error("gallery: " + data.string() + " is not sheet data (no frame list)");
    for (const auto& f : j["frames"]) {
        // A missing key or wrong type throws from `at` or `get`, and is rethrown with the file's
        // path; frames have no defaults.
        try {
            SheetFrame fr;
            const auto& t = f.at("textureRect");
            fr.texture = {t.at("x").get<int>(), t.at("y").get<int>(), t.at("width").get<int>(), t.at("height").get<int>()};
            fr.trimX = f.at("spriteColorRect").at("x").get<int>();
            fr.trimY = f.at("spriteColorRect").at("y").get<int>();
            fr.sourceWidth = f.at("spriteSourceSize").at("width").get<int>();
            fr.sourceHeight = f.at("spriteSourceSize").at("height").get<int>();
            s.frames.push_back(fr);
            s.names.push_back(f.at("name").get<std::string>());
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error("gallery: " + data.string() + ": frame " + std::to_string(s.frames.size() + 1) +
                                     ": " + e.what());
        }
    }
    return s;
}

// Cuts at the last dot only: "a.b.png" gives "a.b", and a name without a dot comes back whole.
std::string stem(const std::string& file) {
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Frames whose names end in a number form runs ("bubble1" ... "bubble5"); each run is one clip.
std::vector<Item> sheetItems(const Sheet& s) {
    std::vector<Item> items;
    for (size_t i = 0; i < s.names.size(); ++i) {
        const std::string base = stem(s.names[i]);
        // Counts the trailing digits, so "bubble12" splits into the run "bubble" and two digits. A
        // name made of digits alone leaves an empty run and is kept as a single frame.
        size_t digits = 0;
        while (digits < base.size() && std::isdigit(static_cast<unsigned char>(base[base.size() - 1 - digits]))) ++digits;
        const std::string run = base.substr(0, base.size() - digits);
        // A frame joins the last item only if it has the same run name and follows it directly in
        // the sheet. With "bubble1" at frame 7 the item is start 7, count 1; "bubble2" at index 7
        // passes since 7 + 1 == 7 + 1, and count becomes 2. The numbers after the first are not
        // compared.
        if (digits > 0 && !run.empty() && !items.empty() && items.back().count >= 1 &&
            items.back().name == run + "*" && items.back().start + items.back().count == i + 1) {
            ++items.back().count;
            continue;
        }
        // A run opens only at the exact suffix "1". The "*" marks the item as open to more frames
        // until the loop at the end replaces it.
        if (digits > 0 && !run.empty() && base.substr(run.size()) == "1") {
            items.push_back({run + "*", s.name, i + 1, 1});
            continue;
        }
        items.push_back({base, s.name, i + 1, 1});
    }
    // Done after all frames are read, when the counts are final: "bubble*" with 5 frames becomes
    // "bubble (5)".
    for (auto& it : items)
        if (!it.name.empty() && it.name.back() == '*') it.name = it.name.substr(0, it.name.size() - 1) + " (" + std::to_string(it.count) + ")";
    return items;
}

std::vector<Item> singleImages(const fs::path& img) {
    std::vector<std::string> files;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(img, ec)) {
        const std::string n = e.path().filename().string();
        // Leaves out names with "@" and those starting with "sprites".
        if (e.path().extension() != ".png" || n.find('@') != std::string::npos || n.rfind("sprites", 0) == 0) continue;
        files.push_back(n);
    }
    // Directory order is unspecified; sorting keeps the pages the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Item> items;
    for (const auto& f : files) items.push_back({f, "", 0, 0});
    return items;
}

struct Page {
    std::string title;
    std::vector<Item> items;
};

std::vector<Page> paginate(const std::string& title, const std::vector<Item>& items, size_t perPage) {
    std::vector<Page> pages;
    // Rounds up, and gives one empty page for no items. 45 items at 20 a page make (45 + 19) / 20
    // = 3 pages, the last with 5. `perPage` must not be 0.
    const size_t n = std::max<size_t>(1, (items.size() + perPage - 1) / perPage);
    for (size_t p = 0; p < n; ++p) {
        Page page;
        page.title = title + "  " + std::to_string(p + 1) + "/" + std::to_string(n);
        for (size_t i = p * perPage; i < std::min(items.size(), (p + 1) * perPage); ++i) page.items.push_back(items[i]);
        pages.push_back(std::move(page));
    }
    return pages;
}

// Page order is sheets, large images, small images in sixes, then the font page. The small images
// and the font page are added unconditionally, so there are at least two pages.
std::vector<Page> allPages(const fs::path& img, ImageVariant variant, const GallerySettings& settings,
                           std::vector<Sheet>* sheetsOut) {
    std::vector<Page> pages;
    std::vector<Sheet> sheets;
    for (const std::string& name : settings.sheets) sheets.push_back(readSheet(img, name, variant));
    for (const auto& s : sheets) {
        auto p = paginate(s.name + s.variant, sheetItems(s), kColumns * kRows);
        pages.insert(pages.end(), p.begin(), p.end());
    }
    // Large images get a page of their own, small ones share a grid.
    std::vector<Item> small;
    for (auto& it : singleImages(img)) {
        if (std::find(settings.largeImages.begin(), settings.largeImages.end(), it.name) != settings.largeImages.end())
            pages.push_back({"image " + it.name, {it}});
        else
            small.push_back(it);
    }
    auto p = paginate("images", small, 6);
    pages.insert(pages.end(), p.begin(), p.end());
    pages.push_back({"font sample", {{"font sample", settings.fontSheet, 0, 0}}});
    // Moved out last, since the loop above still reads the sheets. Items refer to a sheet by name,
    // so the move does not disturb them.
    if (sheetsOut) *sheetsOut = std::move(sheets);
    return pages;
}

// Must be owned by a shared_ptr before `build` runs, because the listeners take a weak pointer to
// it.
class Gallery : public std::enable_shared_from_this<Gallery> {
public:
    Gallery(Engine& e, GallerySettings settings) : engine_(e), display_(e.display()), settings_(std::move(settings)) {}

    void build() {
        const fs::path img = engine_.dirs().resources / "img";
        if (!fs::exists(img)) throw std::runtime_error("gallery: no img/ folder in the resources " + engine_.dirs().resources.string());
        pages_ = allPages(img, engine_.content().sheetVariant(), settings_, &sheets_);
        for (const auto& s : sheets_) {
            const std::string file = "img/" + s.name + s.variant + ".png";
            // Each sheet pixel is drawn 1/scale content units large, so frames show at their base size.
            auto probe = display_.newImage(file, BaseDir::Resource);
            const double w = probe->width() / s.scale, h = probe->height() / s.scale;
            probe->removeSelf();
            // Pushed in the order of `sheets_`, as `sheetNamed` uses one index for both lists.
            imageSheets_.push_back(display_.newImageSheet(file, BaseDir::Resource, s.frames, w, h));
        }
        display_.setBackground(kSky);
        engine_.log().info("gallery: " + std::to_string(pages_.size()) + " pages");
        auto self = weak_from_this();
        // Returns true just for the keys that turn a page on key down; other keys, and key up, are
        // left unhandled.
        engine_.input().addKeyListener([self](const KeyEvent& k) {
            auto g = self.lock();
            if (!g || !k.down) return false;
            if (k.keyName == "right" || k.keyName == "space") g->turn(1);
            else if (k.keyName == "left") g->turn(-1);
            else return false;
            return true;
        });
        // Acts on the end of a touch, so one tap turns one page. 160 is the middle of the 320 unit
        // width.
        engine_.input().addRuntimeTouchListener([self](const TouchEvent& t) {
            auto g = self.lock();
            if (!g || t.phase != TouchPhase::Ended) return false;
            g->turn(t.x >= 160 ? 1 : -1);
            return true;
        });
        show(0);
    }

    void turn(int by) {
        const long n = static_cast<long>(pages_.size());
        // C++ `%` keeps the sign, so n is added before the second one: from page 0 of 5, -1 gives
        // (-1 + 5) % 5 = 4. n is never 0, as the page list is never empty.
        show(static_cast<size_t>(((static_cast<long>(page_) + by) % n + n) % n));
    }

private:
    ImageSheetRef sheetNamed(const std::string& name) const {
        for (size_t i = 0; i < sheets_.size(); ++i)
            if (sheets_[i].name == name) return imageSheets_[i];
        return nullptr;
    }

    void label(const GroupRef& g, const std::string& text, double x, double y, double size, Color c = {0.1, 0.15, 0.3, 1}) {
        TextDef d;
        d.text = text;
        d.x = x;
        d.y = y;
        d.fontSize = size;
        auto t = display_.newText(d, g);
        t->setFillColor(c);
    }

    // Scales an object down (never up) to fit a box.
    static void fit(DisplayObject& o, double w, double h) {
        // One factor for both axes keeps the proportions: 400 x 100 in a 200 x 100 box gives 0.5.
        // The inner 1.0 keeps a zero size from being a divisor.
        const double s = std::min({1.0, w / std::max(1.0, o.width()), h / std::max(1.0, o.height())});
        o.setXScale(s);
        o.setYScale(s);
    }

    void showItem(const GroupRef& g, const Item& it, double cx, double cy, double w, double h) {
        if (it.name == "font sample") return showFont(g);
        if (it.sheet.empty()) {
            auto probe = display_.newImage("img/" + it.name, BaseDir::Resource);
            // `newImageRect` needs a size, so the file is first loaded as a probe to read it.
            const double iw = probe->width(), ih = probe->height();
            probe->removeSelf();
            auto im = display_.newImageRect("img/" + it.name, BaseDir::Resource, iw, ih, g);
            im->setPosition(cx, cy);
            fit(*im, w, h);
            return;
        }
        auto sheet = sheetNamed(it.sheet);
        if (it.count > 1) {
            SpriteSequence seq;
            seq.name = it.name;
            seq.start = it.start;
            seq.count = it.count;
            // 150 ms a frame, so a clip of 5 takes 750 ms for one pass.
            seq.time = 150.0 * static_cast<double>(it.count);
            auto sp = display_.newSprite(sheet, {seq}, g);
            sp->setPosition(cx, cy);
            fit(*sp, w, h);
            sp->play();
        } else {
            auto im = display_.newFrameImage(sheet, it.start, g);
            im->setPosition(cx, cy);
            fit(*im, w, h);
        }
    }

    void showFont(const GroupRef& g) {
        auto sheet = sheetNamed(settings_.fontSheet);
        const auto found = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.name == settings_.fontSheet; });
        // If the font sheet is not among the configured sheets, the page keeps just its title and
        // hint.
        if (found == sheets_.end() || !sheet) return;
        const Sheet& s = *found;
        double x = 12, y = 60;
        for (size_t i = 0; i < s.frames.size(); ++i) {
            auto im = display_.newFrameImage(sheet, i + 1, g);
            // With the anchor at the left edge, x is where the glyph starts and the wrap test can
            // add its full width.
            im->setAnchorX(0);
            if (x + im->width() > 308) {
                x = 12;
                y += 26;
            }
            im->setPosition(x, y);
            label(g, stem(s.names[i]), x + im->width() / 2, y + 12, 5);
            // Narrow glyphs still advance by 18 + 6 = 24, which leaves space for the name below.
            x += std::max(im->width(), 18.0) + 6;
        }
    }

    void show(size_t index) {
        // All of a page's objects are placed in the root group, so removing it clears the page.
        if (root_) root_->removeSelf();
        page_ = index;
        root_ = display_.newGroup();
        const Page& p = pages_[index];
        label(root_, p.title, 160, 14, 11);
        label(root_, "< left / tap left      right / tap right >", 160, 472, 7, {0.2, 0.3, 0.4, 1});
        if (p.items.size() == 1 && p.items[0].name == "font sample") return showFont(root_);
        // A page with one image file uses nearly the whole screen. This also applies to a page of
        // small images that holds a single one.
        if (p.items.size() == 1 && p.items[0].sheet.empty()) {
            showItem(root_, p.items[0], 160, 250, 310, 400);
            label(root_, p.items[0].name, 160, 456, 8);
            return;
        }
        // The first item decides for the page, since files and sheet frames are paginated
        // separately. An empty page draws no cells.
        const bool images = !p.items.empty() && p.items[0].sheet.empty();
        const int cols = images ? 2 : kColumns;
        const double cw = 320.0 / cols, ch = images ? 142 : kCellH;
        for (size_t i = 0; i < p.items.size(); ++i) {
            // Cells fill row by row. Item 5 in a 4 column grid is column 1, row 1: cx = 80 * 1.5 =
            // 120 and top = 36 + 84 = 120.
            const double cx = cw * (static_cast<double>(i % cols) + 0.5);
            const double top = kTop + ch * static_cast<double>(i / cols);
            auto cell = display_.newRect(cx, top + ch / 2 - 4, cw - 6, ch - 8, root_);
            cell->setFillColor({1, 1, 1, 0.35});
            // The box is shorter than the cell to leave the bottom strip for the name: with ch =
            // 84 the item gets 58 units and the label sits at top + 70.
            showItem(root_, p.items[i], cx, top + (ch - 16) / 2, cw - 12, ch - 26);
            label(root_, p.items[i].name, cx, top + ch - 14, 6);
        }
    }

    Engine& engine_;
    Display& display_;
    GallerySettings settings_;
    std::vector<Page> pages_;
    std::vector<Sheet> sheets_;
    std::vector<ImageSheetRef> imageSheets_;
    GroupRef root_;
    size_t page_ = 0;
};

}  // namespace

void buildGallery(Engine& engine, const GallerySettings& settings) {
    auto g = std::make_shared<Gallery>(engine, settings);
    g->build();
    // The gallery lives as long as the engine: its listeners hold it weakly, the frame signal strongly.
    engine.frames().add([g](const FrameEvent&) {});
}

// Passes null for the sheets, as only titles and item names are wanted. Sheet data that cannot be
// read throws here just as it does in `build`.
std::vector<GalleryPage> galleryPages(const Engine& engine, const GallerySettings& settings) {
    std::vector<GalleryPage> out;
    for (const auto& p : allPages(engine.dirs().resources / "img", engine.content().sheetVariant(), settings, nullptr)) {
        GalleryPage gp{p.title, {}};
        for (const auto& it : p.items) gp.items.push_back(it.name);
        out.push_back(std::move(gp));
    }
    return out;
}

}  // namespace engine
