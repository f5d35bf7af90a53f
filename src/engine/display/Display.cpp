/*
 * Builds display objects, hands them to the stage tree, and walks that tree to advance sprites and
 * draw frames. The factory methods differ only in what they construct; they finish in add(), which
 * gives the object the shared method table and inserts it. Files become textures through the
 * renderer, either under the exact name given or, for sized images, through variantFile(). Drawing
 * starts from contentToPixels() and runs between the renderer's beginFrame and endFrame, while
 * capture() renders one object into its own picture with a shifted transform.
 */
#include "engine/display/Display.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "engine/display/FontLibrary.h"
#include "engine/display/Renderer.h"

namespace engine {

namespace {

class Stage : public Group {
public:
    const char* typeName() const override { return "stage"; }
};

// Drops what objects hold on to (fields, listeners, hooks), so that references among them
// cannot keep each other alive once the display is gone.
void release(DisplayObject& o) {
    o.fields().clear();
    o.movedHook = nullptr;
    o.removedHook = nullptr;
    if (auto* l = o.valueListeners()) l->clear();
    if (o.isGroup())
        for (const auto& c : static_cast<Group&>(o).children()) release(*c);
}

// Appends the playing sprites below `o` in drawing order. The shared pointers in `out` keep each
// sprite alive even if it leaves the tree before its turn.
void collectSprites(const ObjectRef& o, std::vector<SpriteRef>& out) {
    if (o->isGroup()) {
        for (const auto& c : static_cast<const Group&>(*o).children()) collectSprites(c, out);
    } else if (auto s = std::dynamic_pointer_cast<Sprite>(o); s && s->isPlaying()) {
        out.push_back(std::move(s));
    }
}

}  // namespace

// `dirs` is kept by reference, so it must outlive the display.
Display::Display(std::unique_ptr<Renderer> renderer, const ContentArea& content, const Directories& dirs)
    : renderer_(std::move(renderer)),
      dirs_(dirs),
      suffix_(content.imageSuffix()),
      ppu_(content.pixelsPerUnit),
      originX_(content.screenOriginX),
      originY_(content.screenOriginY),
      fonts_(std::make_shared<FontLibrary>(dirs.resources)),
      stage_(std::make_shared<Stage>()) {
    // The stage does not pass through add(), so it gets the method table here.
    stage_->setMethods(methods_);
    // Before the first frame, a screenshot shows the background rather than undefined pixels.
    renderer_->beginFrame(background_);
    renderer_->endFrame();
}

Display::~Display() {
    // Hooks go first, so that marking the tree removed finds no removedHook left to call.
    release(*stage_);
    stage_->markRemoved();
}

void Display::setTextureFilter(const std::string& filter) {
    if (filter != "nearest" && filter != "linear")
        throw std::invalid_argument("unknown texture filter '" + filter + "' (nearest or linear)");
    renderer_->setNearestFiltering(filter == "nearest");
}

GroupRef Display::newGroup(const GroupRef& parent) { return add(std::make_shared<Group>(), parent); }

std::shared_ptr<Rect> Display::newRect(double x, double y, double w, double h, const GroupRef& parent) {
    auto r = std::make_shared<Rect>(w, h);
    r->setPosition(x, y);
    return add(r, parent);
}

std::shared_ptr<RoundedRect> Display::newRoundedRect(double x, double y, double w, double h, double cornerRadius,
                                                     const GroupRef& parent) {
    auto r = std::make_shared<RoundedRect>(w, h, cornerRadius);
    r->setPosition(x, y);
    return add(r, parent);
}

std::shared_ptr<Circle> Display::newCircle(double x, double y, double radius, const GroupRef& parent) {
    auto c = std::make_shared<Circle>(radius);
    c->setPosition(x, y);
    return add(c, parent);
}

std::shared_ptr<Line> Display::newLine(double x1, double y1, double x2, double y2, const GroupRef& parent) {
    // The line keeps its end as an offset from its start: (10, 20) to (40, 60) becomes a Line of
    // (30, 40) placed at (10, 20).
    auto l = std::make_shared<Line>(x2 - x1, y2 - y1);
    l->setPosition(x1, y1);
    return add(l, parent);
}

std::shared_ptr<Image> Display::newImage(const std::string& file, BaseDir dir, const GroupRef& parent) {
    TextureRef t = renderer_->loadTexture(dirs_.path(file, dir));
    return add(std::make_shared<Image>(t, t->width(), t->height()), parent);
}

std::filesystem::path Display::variantFile(const std::string& file, BaseDir dir) const {
    const std::filesystem::path base = dirs_.path(file, dir);
    if (suffix_.empty()) return base;
    std::filesystem::path variant = base;
    variant.replace_filename(base.stem().string() + suffix_ + base.extension().string());
    std::error_code ec;
    // With the error code, a failed file check counts as "no variant" instead of throwing.
    return std::filesystem::is_regular_file(variant, ec) ? variant : base;
}

std::shared_ptr<Image> Display::newImageRect(const std::string& file, BaseDir dir, double w, double h,
                                             const GroupRef& parent) {
    TextureRef t = renderer_->loadTexture(variantFile(file, dir));
    // The size comes from the caller, so a denser variant changes the sharpness and not the
    // layout.
    return add(std::make_shared<Image>(t, w, h), parent);
}

ImageSheetRef Display::newImageSheet(const std::string& file, BaseDir dir, std::vector<SheetFrame> frames,
                                     double contentWidth, double contentHeight) {
    return std::make_shared<ImageSheet>(renderer_->loadTexture(dirs_.path(file, dir)), std::move(frames), contentWidth,
                                        contentHeight);
}

ImageSheetRef Display::newImageSheet(SDL_Surface* pixels, std::vector<SheetFrame> frames, double contentWidth,
                                     double contentHeight) {
    return std::make_shared<ImageSheet>(renderer_->createTexture(pixels), std::move(frames), contentWidth,
                                        contentHeight);
}

std::shared_ptr<Image> Display::newFrameImage(const ImageSheetRef& sheet, size_t frame, const GroupRef& parent) {
    return add(std::make_shared<Image>(sheet, frame), parent);
}

SpriteRef Display::newSprite(const ImageSheetRef& sheet, std::vector<SpriteSequence> sequences,
                             const GroupRef& parent) {
    return add(std::make_shared<Sprite>(sheet, std::move(sequences)), parent);
}

std::shared_ptr<Text> Display::newText(const TextDef& def, const GroupRef& parent) {
    return add(std::make_shared<Text>(fonts_, ppu_, def), parent);
}

std::vector<std::string> Display::fontNames() const { return fonts_->names(); }

void Display::advanceSprites(double nowMs) {
    // Collected first: a sprite's listeners may change the display list.
    sprites_.clear();
    collectSprites(stage_, sprites_);
    for (auto& s : sprites_)
        if (s->isLive()) s->advance(nowMs);
    // Lets go of the sprites now, so that a removed one is not held until the next frame.
    sprites_.clear();
}

void Display::render() {
    renderer_->beginFrame(background_);
    stage_->render(*renderer_, contentToPixels(), 1.0);
    if (!overlays_.empty()) overlays_.draw(renderer_->overlayTarget());
    renderer_->endFrame();
}

bool Display::screenshot(const std::filesystem::path& file) {
    if (renderer_->saveFrame(file)) return true;
    // Set only on failure: a later success leaves the old message in place.
    lastError_ = renderer_->lastError();
    return false;
}

bool Display::capture(const DisplayObject& object, const std::filesystem::path& file) {
    const Bounds b = contentToPixels().map(object.contentBounds());
    // Rounds outward to whole pixels, with a tolerance for floating-point noise: edges at
    // 9.9999999 and 20.0000001 give 10 to 20, not 9 to 21, while 10.3 to 20.6 still widens to 10
    // to 21.
    const double x0 = std::floor(b.xMin + 1e-6), y0 = std::floor(b.yMin + 1e-6);
    const int w = static_cast<int>(std::ceil(b.xMax - 1e-6) - x0), h = static_cast<int>(std::ceil(b.yMax - 1e-6) - y0);
    // The shift is applied last, in pixels, and brings the box's top left corner to (0, 0).
    Affine parentToPixels = Affine::translate(-x0, -y0) * contentToPixels();
    // render() adds the object's own transform, so this one stops at the parent, including its
    // anchorChildren shift. The alpha of 1.0 leaves the ancestors' fading out of the picture.
    if (auto p = object.parent()) parentToPixels = parentToPixels * p->contentTransform() * p->childTransform();
    if (renderer_->renderToPng(w, h, [&] { object.render(*renderer_, parentToPixels, 1.0); }, file)) return true;
    lastError_ = renderer_->lastError();
    return false;
}

}  // namespace engine
