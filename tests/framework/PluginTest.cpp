/*
 * Checks how plugins are loaded, published and forgotten again. Loading one runs the module
 * com.plugins.<name>.plugin and expects a list of name, API and an events flag. The API becomes a
 * field of orbo and a global name, the module is dropped from the loader so that a later load runs
 * it afresh, and a plugin_event record announces the end. Most tests use a scripted module called
 * Fake; one covers unrequire, the operation that forgets a single module.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Orbo.h"

using namespace test;

namespace {

// A plugin module "Fake": an operation taking the options, or the result itself. The result is
// made when the module runs, from the API the harness holds at that moment.
struct PluginHarness : Harness {
    // Member initializers run before the constructor body, so the framework has started by the
    // time the body uses the dispatcher.
    TableRef orbo = start();
    TableRef api = Table::make({{"hello", "world"}});
    // Starts as a text so that nil found here later proves the operation ran and was given nil.
    Value seenOptions = "unset";
    std::vector<std::string> sent;  // PLUGIN records as they arrived

    explicit PluginHarness(bool hasResult = true, bool events = true, bool asOperation = true) {
        // The flags are copied because the module runs after the constructor has returned. Only
        // this is captured for the API, so replacing api between two loads changes what the second
        // one returns.
        const auto result = [this, hasResult, events] {
            return hasResult ? Value(Table::list({"Fake", Value(api), events})) : Value();
        };
        fw.loader().add("com.plugins.Fake.plugin", [this, result, asOperation](orbo::Framework&) {
            if (!asOperation) return result();
            return orbo::op([this, result](engine::Args a) {
                seenOptions = engine::arg(a, 0);
                return result();
            });
        });
        // Loaded only when the result's events flag is true. The registry then lists "go" and
        // "stop" under the namespace FAKE.
        fw.loader().add("com.plugins.Fake.events", [](orbo::Framework&) {
            return Value(Table::make({{"fake", Value(Table::list({"go", "stop"}))}}));
        });
        orbo::dispatcher(fw).subscribe("plugin_event", orbo::handler([this](const TableRef& r) {
                                           // Joins phase, target and events into one text, for
                                           // example "ended Fake true".
                                           sent.push_back(r->get("phase").toText() + " " + r->get("target").toText() +
                                                          " " + r->get("events").toText());
                                       }));
    }
};

}  // namespace

TEST(Plugin, PublishesTheApiForgetsTheModuleAndAnnouncesTheEnd) {
    PluginHarness h;
    const std::string path = "com.plugins.Fake.plugin";
    // A value left under the module's path, which loading the plugin has to clear.
    h.fw.setGlobal(path, "stale");
    // This is a reference to the loader's own list, so the comparison further down sees what the
    // plugin call removed. An entry is a library, a colon and a module path; the second and third
    // entries match here.
    auto& handles = h.fw.loader().nativeHandles();
    handles = {"/lib/other.so:other", "/lib/plugins.so:" + path, "/lib/again.so:" + path};
    auto options = Table::make({{"auto", false}});
    // Drops the start-up output so that the first line is the one the plugin call prints.
    h.out.clear();

    Value api = h.call(Value(h.orbo), "plugin", {"Fake", Value(options)});

    EXPECT_EQ(api, Value(h.api));
    EXPECT_EQ(h.seenOptions, Value(options));
    EXPECT_EQ(h.orbo->get("Fake"), Value(h.api));
    EXPECT_EQ(h.fw.global("Fake"), Value(h.api)) << "the API is a global name";
    EXPECT_FALSE(h.fw.loader().isLoaded(path));
    EXPECT_TRUE(h.fw.globals()->get(path).isNil());
    EXPECT_EQ(handles, (std::vector<std::string>{"/lib/other.so:other", "/lib/again.so:" + path}))
        << "only the first matching native handle is dropped";
    EXPECT_EQ(h.sent, (std::vector<std::string>{"ended Fake true"}));
    ASSERT_TRUE(orbo::events(h.fw).ns("FAKE")) << "the registry declared the plugin's events";
    EXPECT_EQ(orbo::events(h.fw).record("FAKE", "go")->get("name"), Value("fake_event"));
    EXPECT_EQ(h.out.front(), "\n\t# PLUGIN:: Fake");
}

TEST(Plugin, AModuleValueThatIsTheResultItselfAndNoEvents) {
    PluginHarness h(true, false, false);
    // The module's value is the list itself, so no operation is called. With the events flag false
    // the events module is not loaded either, although the harness has registered it.
    orbo::plugin(h.fw, "Fake");
    EXPECT_EQ(h.fw.global("Fake"), Value(h.api));
    EXPECT_EQ(h.sent, (std::vector<std::string>{"ended Fake false"}));
    EXPECT_FALSE(orbo::events(h.fw).ns("FAKE"));
    EXPECT_FALSE(h.fw.loader().isLoaded("com.plugins.Fake.events"));
}

TEST(Plugin, WithoutOptionsTheOperationGetsNil) {
    PluginHarness h;
    orbo::plugin(h.fw, "Fake");
    EXPECT_TRUE(h.seenOptions.isNil());
}

TEST(Plugin, LoadingTwiceRunsTheModuleTwiceAndReplacesTheApi) {
    PluginHarness h;
    orbo::plugin(h.fw, "Fake");
    // With a new table in place, the second load must run the module again to pick it up; a cached
    // result would publish the old one.
    h.api = Table::make();
    orbo::plugin(h.fw, "Fake");
    EXPECT_EQ(h.fw.loader().loadCount("com.plugins.Fake.plugin"), 2);
    EXPECT_EQ(h.orbo->get("Fake"), Value(h.api));
    EXPECT_EQ(h.sent.size(), 2u);
}

TEST(Plugin, NoResultIsNotAValidPluginAndPublishesNothing) {
    // A missing result is refused whether it is the module's own value or what its operation
    // returned, and nothing is published or announced before the error.
    for (bool asOperation : {true, false}) {
        PluginHarness h(false, false, asOperation);
        try {
            orbo::plugin(h.fw, "Fake");
            FAIL();
        } catch (const orbo::Error& e) {
            EXPECT_STREQ(e.what(), "Not a valid plugin");
        }
        EXPECT_TRUE(h.orbo->get("Fake").isNil());
        EXPECT_TRUE(h.sent.empty());
    }
}

TEST(Unrequire, ForgetsTheModuleAndItsNativeHandle) {
    struct Case {
        std::vector<std::string> handles;
        bool ok;
        std::vector<std::string> left;
    };
    // No matching handle and exactly one are both fine. With two matches the operation reports
    // failure and leaves the list as it was, unlike loading a plugin, which drops the first match.
    const std::string path = "com.zarbix.scene.scene.vPlayer";
    const Case cases[] = {
        {{}, true, {}},
        {{"/lib/a.so:x", "/lib/b.so:" + path}, true, {"/lib/a.so:x"}},
        {{"/lib/b.so:" + path, "/lib/c.so:" + path}, false, {"/lib/b.so:" + path, "/lib/c.so:" + path}},
    };
    for (const auto& c : cases) {
        Harness h;
        h.start();
        int runs = 0;
        // The module's value is its run count, so getting 2 at the end proves it ran again.
        h.fw.loader().add(path, [&](orbo::Framework&) { return Value(++runs); });
        h.fw.require(path);
        h.fw.setGlobal(path, "cached");
        h.fw.loader().nativeHandles() = c.handles;
        // The result is a list: the success flag at 1, the error text or nil at 2.
        Value result = orbo::unrequireOperation(h.fw).asFunction()->call({Value(path)});
        EXPECT_EQ(result[1], Value(c.ok));
        if (c.ok)
            EXPECT_TRUE(result[2].isNil());
        else
            EXPECT_EQ(result[2], Value("More than one possible key for module '" + path + "'. Can't decide which one to erase."));
        EXPECT_EQ(h.fw.loader().nativeHandles(), c.left);
        // The global and the loaded module are forgotten even in the ambiguous case; only the
        // native handles stay.
        EXPECT_TRUE(h.fw.globals()->get(path).isNil());
        EXPECT_EQ(h.fw.require(path), Value(2)) << "loaded afresh";
    }
}

TEST(Plugin, TheServicePluginsLoadThroughTheHost) {
    Harness h;
    auto orbo = h.start();
    for (const char* name : {"Text", "Multitouch", "Flurry"}) {
        TableRef api = orbo::plugin(h.fw, name);
        ASSERT_TRUE(api) << name;
        EXPECT_EQ(h.fw.global(name), Value(api)) << name;
        // The API remains reachable as a global although its module has been forgotten.
        EXPECT_FALSE(h.fw.loader().isLoaded(std::string("com.plugins.") + name + ".plugin")) << name;
    }
}
