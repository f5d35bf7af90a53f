/*
 * Turns the loosely typed type and properties of a scene entry into a typed body definition,
 * throwing on values of the wrong kind. bodyDefinition first settles the type, then gathers the
 * property records, builds one fixture from each through fixtureOf, and last reads the body-wide
 * fields from the first record. The display object is consulted only for a fixture that gives no
 * outline of its own.
 */
#include "com/plugins/Stage/BodyProperties.h"

#include <string>

#include "com/orbo/Error.h"
#include "engine/value/Table.h"

namespace orbo::stage {

using engine::Value;

namespace {

// Nil counts as dynamic; the match is exact, so "Static" throws.
engine::BodyType bodyTypeOf(const Value& v) {
    if (v.isNil() || v == "dynamic") return engine::BodyType::Dynamic;
    if (v == "static") return engine::BodyType::Static;
    if (v == "kinematic") return engine::BodyType::Kinematic;
    throw Error("Stage: bodyType must be \"static\", \"kinematic\" or \"dynamic\", got " + v.toText());
}

// Only an absent field takes the fallback. A field that is present but not a number throws with
// its key, so a typing mistake does not pass as a default.
double number(const engine::Table& t, const char* key, double fallback) {
    const Value v = t.get(key);
    if (v.isNil()) return fallback;
    if (!v.isNumber()) throw Error(std::string("Stage: bodyProperties field ") + key + " must be a number, got " + v.toText());
    return v.asNumber();
}

// The object's content bounds as a box around its position, in its own coordinates.
engine::FixtureDefinition boundsBox(const engine::DisplayObject& object) {
    // Subtracting the origin makes the centre relative to the object: bounds from x = 10 to 50
    // with the origin at 20 give halfWidth 20 and centreX 30 - 20 = 10.
    const engine::Bounds b = object.contentBounds();
    const engine::Point origin = object.localToContent(0, 0);
    engine::BoxShape box;
    box.halfWidth = b.width() / 2;
    box.halfHeight = b.height() / 2;
    box.centreX = (b.xMin + b.xMax) / 2 - origin.x;
    box.centreY = (b.yMin + b.yMax) / 2 - origin.y;
    engine::FixtureDefinition f;
    f.shape = box;
    return f;
}

engine::FixtureDefinition fixtureOf(const engine::Table& p, const engine::DisplayObject& object) {
    engine::FixtureDefinition f;
    // A `shape` table wins over a `box` table, and either wins over the bounds. A value that is
    // not a table is passed over as if absent.
    if (const Value shape = p.get("shape"); shape.isTable()) {
        const auto& coords = shape.asTable()->items();
        if (coords.size() % 2 != 0) throw Error("Stage: bodyProperties shape needs pairs of coordinates");
        engine::PolygonShape poly;
        for (size_t i = 0; i + 1 < coords.size(); i += 2) poly.points.push_back({coords[i].asNumber(), coords[i + 1].asNumber()});
        f.shape = std::move(poly);
    } else if (const Value boxValue = p.get("box"); boxValue.isTable()) {
        const auto& t = *boxValue.asTable();
        engine::BoxShape box;
        box.halfWidth = number(t, "halfWidth", 0);
        box.halfHeight = number(t, "halfHeight", 0);
        box.centreX = number(t, "x", 0);
        box.centreY = number(t, "y", 0);
        box.angle = number(t, "angle", 0);
        f.shape = box;
    } else {
        f = boundsBox(object);
    }
    // The definition's own initial values serve as fallbacks, so an absent field leaves them as
    // they are.
    f.density = number(p, "density", f.density);
    f.friction = number(p, "friction", f.friction);
    f.bounce = number(p, "bounce", f.bounce);
    f.isSensor = p.get("isSensor").truthy();
    if (const Value filter = p.get("filter"); filter.isTable()) {
        const auto& t = *filter.asTable();
        f.filter.categoryBits = static_cast<std::uint16_t>(number(t, "categoryBits", f.filter.categoryBits));
        f.filter.maskBits = static_cast<std::uint16_t>(number(t, "maskBits", f.filter.maskBits));
        f.filter.groupIndex = static_cast<std::int16_t>(number(t, "groupIndex", f.filter.groupIndex));
    }
    return f;
}

// The alias is read only when the main key is nil, so an explicit false under the main key beats a
// true under the alias.
bool flag(const engine::Table& t, const char* key, const char* alias, bool fallback) {
    Value v = t.get(key);
    if (v.isNil() && alias) v = t.get(alias);
    return v.isNil() ? fallback : v.truthy();
}

}  // namespace

engine::BodyDefinition bodyDefinition(const Value& bodyType, const Value& bodyProperties,
                                      const engine::DisplayObject& object) {
    engine::BodyDefinition def;
    def.type = bodyTypeOf(bodyType);
    if (!bodyProperties.isNil() && !bodyProperties.isTable())
        throw Error("Stage: bodyProperties must be a table, got " + bodyProperties.toText());
    const auto props = bodyProperties.isTable() ? bodyProperties.asTable() : engine::Table::make();
    // A list of records gives one fixture each; a single record gives one.
    std::vector<engine::TableRef> records;
    // The first item alone decides whether this is a list; later items that are not tables are
    // skipped. Either branch leaves at least one record, which front() below relies on. Nil
    // properties arrive as an empty table and so give one fixture from the bounds.
    if (props->length() > 0 && props->at(1).isTable()) {
        for (const auto& item : props->items())
            if (item.isTable()) records.push_back(item.asTable());
    } else {
        records.push_back(props);
    }
    for (const auto& r : records) def.fixtures.push_back(fixtureOf(*r, object));

    const engine::Table& body = *records.front();
    // In the first record isSensor counts twice, for its own fixture and for the body.
    def.isSensor = flag(body, "isSensor", nullptr, false);
    def.fixedRotation = flag(body, "isFixedRotation", "fixedRotation", false);
    def.bullet = flag(body, "isBullet", "bullet", false);
    def.isSleepingAllowed = flag(body, "isSleepingAllowed", nullptr, true);
    def.isBodyActive = flag(body, "isBodyActive", nullptr, true);
    def.linearDamping = number(body, "linearDamping", 0);
    def.angularDamping = number(body, "angularDamping", 0);
    def.gravityScale = number(body, "gravityScale", 1);
    return def;
}

}  // namespace orbo::stage
