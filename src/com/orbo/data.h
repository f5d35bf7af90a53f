// DataStore: the persistent key/value store of module com.orbo.data (lazy name `data`).
// Values holds every key ever set; Persisted the declared top-level keys (and those found in the
// file) with their current values, which is what the file "orbo_persistent" in the documents
// folder holds as one JSON object; Defaults the table given to `persist` plus `firstLaunch` = true.
// Dotted keys ("store.candy") address entries of nested tables. The top level holds names, as the
// file does: a number key stands for its text (7 and "7" are one entry). Every successful set, save, load
// and reset is announced on the `DATA` namespace. From `persist` on, the store follows the engine's
// application events: started and resumed load, suspended saves, exiting clears `firstLaunch` and
// saves. Saves are atomic (engine/system/AtomicFile); a file that cannot be read or decoded is moved
// aside and the store carries on from what it holds (the defaults at start), which is then saved
// anew. File names are relative to the documents folder; one that would leave it is refused.
// Owned by the framework; unhooked from the engine when destroyed. Single-threaded; may be called
// from event subscribers (a set inside a set delivery reuses the shared `DATA` record).
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/app/Signal.h"
#include "engine/value/Table.h"

namespace engine {
struct AppEvent;
}

namespace orbo {

class Framework;

class DataStore {
public:
    static constexpr const char* kFileName = "orbo_persistent";

    explicit DataStore(Framework& fw);
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // Declares the persisted keys and their defaults (adding `firstLaunch` = true to the table).
    // A second call throws "Persist can only be called once. It is for saving default values".
    void persist(const engine::TableRef& defaults);

    // The value under a key; nil when there is none. A dotted key converts texts that read as
    // numbers or as true/false.
    engine::Value get(const engine::Value& key) const;

    // Stores the value and sends `DATA` `set`. Returns true (and does nothing) when the key or the
    // value is nil, nil otherwise. Throws orbo::Error when a dotted key descends through a value
    // that is not a table ("Attempt to add entry ...").
    engine::Value set(const engine::Value& key, const engine::Value& value);

    // Writes the table (null: Persisted) to the file in the documents folder and sends `DATA`
    // `save`. Returns false, writing and sending nothing, when the file cannot be written. Throws
    // orbo::Error, before touching the file, when the table holds a value JSON cannot carry.
    bool save(const engine::TableRef& table = nullptr, const std::string& file = kFileName);

    // Reads the file (writing Persisted to it first when it does not exist), sets every top-level
    // member and sends `DATA` `load`. Returns the table read.
    engine::TableRef load(const std::string& file = kFileName);

    // Sends `DATA` `reset`, saves Defaults, loads them.
    void reset();

    const engine::TableRef& values() const { return values_; }
    const engine::TableRef& persisted() const { return persisted_; }
    const engine::TableRef& defaults() const { return defaults_; }
    bool persisting() const { return persisting_; }
    // Throws std::invalid_argument for a name that would leave the documents folder.
    std::filesystem::path pathOf(const std::string& file) const;

    // Hook for tests: called after each chunk a save writes to its temporary file.
    std::function<void(std::size_t bytesSoFar)> afterWriteChunk;

private:
    void onAppEvent(const engine::AppEvent& e);
    void announce(const char* phase, std::initializer_list<std::pair<const char*, engine::Value>> fields);
    void notice(const std::string& message);
    engine::TableRef readForLoad(const std::string& file);
    // Members of a decoded file holding a number too large to keep (a text such as "1e400" reads
    // as infinity) take their defaults, and the file is set aside; true when it was moved, so the
    // store's values are saved in its place.
    bool replaceUnrepresentable(const engine::TableRef& decoded, const std::string& file);

    Framework& fw_;
    engine::TableRef values_ = engine::Table::make();
    engine::TableRef persisted_ = engine::Table::make();
    engine::TableRef defaults_ = engine::Table::make();
    bool persisting_ = false;
    // Files that could be neither read nor moved aside: saving over them would destroy them.
    std::set<std::string> protectedFiles_;
    engine::ListenerId appListener_ = 0;
};

// The data store of this framework, loading com.orbo.data first (so its body ran once).
DataStore& data(Framework& fw);

}  // namespace orbo
