// Display: the engine's display service. It owns the stage (the root group every object is drawn
// from), the renderer and the fonts, makes display objects, advances sprites, draws frames and
// writes screenshots and captures. Content units map to device pixels by the letterbox of the
// content area, fixed at start: pixel = (content - screen origin) x pixels per unit.
// Constructors insert the new object into `parent`, or into the stage when none is given, with
// the anchor at the centre; files are found in one of the app's folders (BaseDir). Every object
// placed here answers the platform's operations by name (methods(), filled by engine/bindings).
// Created by the engine; engine thread only; safe to call from listeners.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ContentArea.h"
#include "engine/app/Directories.h"
#include "engine/display/Color.h"
#include "engine/display/Geometry.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/MethodTable.h"
#include "engine/display/ObjectListeners.h"
#include "engine/display/Overlays.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"

struct SDL_Surface;

namespace engine {

class FontLibrary;
class Renderer;  // engine/display/Renderer.h: include it to use renderer()

class Display {
public:
    Display(std::unique_ptr<Renderer> renderer, const ContentArea& content, const Directories& dirs);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const GroupRef& stage() const { return stage_; }
    Renderer& renderer() { return *renderer_; }

    double pixelsPerUnit() const { return ppu_; }
    // Content units to device pixels, and back.
    Affine contentToPixels() const { return Affine::scale(ppu_, ppu_) * Affine::translate(-originX_, -originY_); }
    Point pixelToContent(double px, double py) const { return {px / ppu_ + originX_, py / ppu_ + originY_}; }

    // Nearest-neighbour ("nearest") or smoothed ("linear") scaling for images loaded from now on.
    // Throws std::invalid_argument for another name.
    void setTextureFilter(const std::string& filter);
    void setBackground(Color c) { background_ = c; }

    // The platform's operations by name, shared by every object placed here.
    const std::shared_ptr<MethodTable>& methods() const { return methods_; }
    // How listeners of each event name reach display objects (touch, sprite, ...).
    ObjectEventSources& eventSources() { return eventSources_; }

    // Places an object made elsewhere (a subclass of a display class) as the constructors place
    // theirs: into `parent` or the stage, with the platform's method table.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> obj, const GroupRef& parent = nullptr) {
        if (!obj->methods()) obj->setMethods(methods_);
        (parent ? parent : stage_)->insert(obj);
        return obj;
    }

    GroupRef newGroup(const GroupRef& parent = nullptr);
    // Rectangles and rounded rectangles w x h, centred on (x, y).
    std::shared_ptr<Rect> newRect(double x, double y, double w, double h, const GroupRef& parent = nullptr);
    std::shared_ptr<RoundedRect> newRoundedRect(double x, double y, double w, double h, double cornerRadius,
                                                const GroupRef& parent = nullptr);
    std::shared_ptr<Circle> newCircle(double x, double y, double radius, const GroupRef& parent = nullptr);
    std::shared_ptr<Line> newLine(double x1, double y1, double x2, double y2, const GroupRef& parent = nullptr);
    // An image file at its own size (one pixel, one content unit), centred on (0, 0).
    // Throws std::runtime_error naming the file when it cannot be read.
    std::shared_ptr<Image> newImage(const std::string& file, BaseDir dir = BaseDir::Resource,
                                    const GroupRef& parent = nullptr);
    // An image file shown w x h units large, from the variant the screen's density calls for.
    std::shared_ptr<Image> newImageRect(const std::string& file, BaseDir dir, double w, double h,
                                        const GroupRef& parent = nullptr);
    // The file a sized image uses: the file with the content area's suffix ("img/a@2x.png") when
    // that exists, else the file itself.
    std::filesystem::path variantFile(const std::string& file, BaseDir dir) const;
    // A sheet from an image file, or from pixels made in code (the sheet takes the surface).
    ImageSheetRef newImageSheet(const std::string& file, BaseDir dir, std::vector<SheetFrame> frames,
                                double contentWidth = 0, double contentHeight = 0);
    ImageSheetRef newImageSheet(SDL_Surface* pixels, std::vector<SheetFrame> frames, double contentWidth = 0,
                                double contentHeight = 0);
    // Frame n (from 1) of a sheet as an image.
    std::shared_ptr<Image> newFrameImage(const ImageSheetRef& sheet, size_t frame, const GroupRef& parent = nullptr);
    SpriteRef newSprite(const ImageSheetRef& sheet, std::vector<SpriteSequence> sequences,
                        const GroupRef& parent = nullptr);
    std::shared_ptr<Text> newText(const TextDef& def, const GroupRef& parent = nullptr);
    // The font names texts can be made with (the system faces and the resources' font files).
    std::vector<std::string> fontNames() const;

    // Brings every sprite on the stage up to the engine time (ms); then draws the frame: the
    // stage, then the overlays over it.
    void advanceSprites(double nowMs);
    void render();
    // What the engine draws over the game's frame (its dialogs, banners and notices).
    Overlays& overlays() { return overlays_; }

    // A PNG of the last frame at the device's full size.
    bool screenshot(const std::filesystem::path& file);
    // A PNG of one object (a group with everything in it) at full resolution: its content bounds
    // in device pixels, transparent where it draws nothing.
    bool capture(const DisplayObject& object, const std::filesystem::path& file);
    // Why the last screenshot or capture failed.
    const std::string& lastError() const { return lastError_; }

private:
    std::unique_ptr<Renderer> renderer_;
    const Directories& dirs_;
    std::string suffix_;
    double ppu_, originX_, originY_;
    std::shared_ptr<FontLibrary> fonts_;
    std::shared_ptr<MethodTable> methods_ = std::make_shared<MethodTable>(nullptr, "platform");
    ObjectEventSources eventSources_;
    GroupRef stage_;
    Overlays overlays_;
    Color background_{0, 0, 0, 1};
    std::vector<SpriteRef> sprites_;  // reused each frame
    std::string lastError_;
};

}  // namespace engine
