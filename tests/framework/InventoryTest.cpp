/*
 * Changes items through the inventory service and checks both the values it keeps and the records
 * it sends out. The harness subscribes to the inventory event before a test makes its first change
 * and turns each record into one line of text, so a test can compare the whole history at once.
 * Each test builds a harness of its own and so starts without items or records.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Inventory.h"

using namespace test;

namespace {

struct InventoryHarness : Harness {
    orbo::Inventory& inv = orbo::inventory(fw);
    std::vector<std::string> records;
    InventoryHarness() {
        orbo::dispatcher(fw).subscribe("inventory", orbo::handler([this](const TableRef& r) {
                                           // A line reads target, value, quantity, with the delta
                                           // added only when the record carries one: "coins added
                                           // 5 delta 5", but "coins removed 60".
                                           std::string s = r->get("target").toText() + " " + r->get("value").toText() +
                                                           " " + r->get("quantity").toText();
                                           if (r->has("delta")) s += " delta " + r->get("delta").toText();
                                           records.push_back(s);
                                       }));
    }
};

}  // namespace

TEST(Inventory, FlagsAndCounts) {
    InventoryHarness h;
    // Without a quantity the item is a flag: a second add leaves it true instead of counting, yet
    // still sends a record.
    h.inv.add("key");
    EXPECT_EQ(h.inv.get("key"), Value(true));
    h.inv.add("key");
    EXPECT_EQ(h.inv.get("key"), Value(true));
    h.inv.remove("key");
    EXPECT_EQ(h.inv.get("key"), Value(false));

    // The count goes 5, 5 + 3 = 8, 8 - 2 = 6. The true argument then replaces it with 100,
    // removing 40 leaves 60, and remove without an amount sets it to 0.
    h.inv.add("coins", 5);
    h.inv.add("coins", 3);
    h.inv.subtract("coins", 2);
    h.inv.add("coins", 100, true);
    h.inv.remove("coins", 40);
    h.inv.remove("coins");
    EXPECT_EQ(h.inv.get("coins"), Value(0));
    // These names hold nothing yet. A bare subtract reports false, and a given amount is reported
    // as it stands (3 for rope, 2 for map), not as a negative count.
    h.inv.subtract("torch");
    h.inv.subtract("rope", 3);
    h.inv.remove("map", 2);

    EXPECT_EQ(h.records, (std::vector<std::string>{
                             "key added true", "key added true", "key removed false",
                             "coins added 5 delta 5", "coins added 8 delta 3", "coins subtracted 6 delta 2",
                             "coins added 100 delta 100", "coins removed 60", "coins removed 0",
                             "torch subtracted false", "rope subtracted 3 delta 3", "map removed 2"}));
    EXPECT_EQ(h.inv.get("nothing"), Value(0));
}

TEST(Inventory, ScoreAndLives) {
    InventoryHarness h;
    h.inv.score(20);
    h.inv.score(-5);
    EXPECT_EQ(h.inv.get("score"), Value(15));
    // Without an argument the score rises by 1, from 15 to 16; with true the 3 replaces it.
    h.inv.score();
    EXPECT_EQ(h.inv.get("score"), Value(16));
    h.inv.score(3, true);
    EXPECT_EQ(h.inv.get("score"), Value(3));

    // 1 + 2 - 1 = 2, since both calls without an argument count one life.
    h.inv.addLife();
    h.inv.addLife(2);
    h.inv.loseLife();
    EXPECT_EQ(h.inv.get("lives"), Value(2));

    Value api = h.fw.require("com.orbo.inventory");
    EXPECT_EQ(h.call(api, "getLives"), Value(2));
    EXPECT_EQ(h.call(api, "getScore"), Value(3));
    EXPECT_EQ(h.call(api, "get"), Value(h.inv.items()));
    const size_t sent = h.records.size();
    h.call(api, "reset");
    EXPECT_TRUE(h.inv.items()->empty());
    EXPECT_EQ(h.records.size(), sent) << "reset sends nothing";
}

TEST(Inventory, DeclaresItsNamespaceButSendsPlainRecords) {
    InventoryHarness h;
    ASSERT_TRUE(orbo::events(h.fw).ns("INVENTORY"));
    int namespaced = 0;
    orbo::dispatcher(h.fw).subscribe("inventory_event", orbo::handler([&](const TableRef&) { ++namespaced; }));
    h.inv.add("gem", 1);
    EXPECT_EQ(namespaced, 0);
    EXPECT_EQ(h.records.size(), 1u);
    EXPECT_THROW(h.inv.add("gem", "many"), orbo::Error);
    // A text is accepted for a name that holds nothing yet, whereas gem already held the number 1
    // when it refused one.
    h.inv.add("name", "Ann");
    EXPECT_THROW(h.inv.add("name", 1), orbo::Error) << "a text is not a count";
}
