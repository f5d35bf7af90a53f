// Loops: the frame loops of module com.orbo.loop (lazy name `loop`). A loop entry is an operation,
// called with the frame event record, or a table with a member `loop`, called with the table and
// the record. Every frame (from the engine's frame event, hooked when the module loads) runs the
// anonymous list, then the named loops that are not paused (each by its phase and timescale), then
// drops the loops queued by `kill` and sends `LOOP` `kill` for each.
// Owned by the framework; unhooked from the engine when destroyed. Every operation may be called
// from inside an entry or from any other callback: entries started during a walk first run in the
// next frame, and a kill takes effect at the end of the frame whose loops run next.
// A failing operation entry is dropped and reported through the logger; a failing `loop` member of
// a table entry passes out of the frame unguarded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Signal.h"
#include "engine/value/Table.h"

namespace orbo {

class Framework;

class Loops {
public:
    struct NamedLoop {
        std::string name;
        std::vector<engine::Value> entries;  // in order of registration; duplicates allowed
        bool paused = false;
        double phase = 1;
        double timescale = 1;
    };

    explicit Loops(Framework& fw);
    ~Loops();
    Loops(const Loops&) = delete;
    Loops& operator=(const Loops&) = delete;

    // Appends the entry to the anonymous list, or to the named loop (created running if needed).
    // Throws orbo::Error for a value that is neither an operation nor a table.
    void start(const engine::Value& entry);
    void start(const engine::Value& entry, std::string_view loopName);
    // Removes the first occurrence from the named loop when it exists, else from the anonymous list.
    void stop(const engine::Value& entry);
    void stop(const engine::Value& entry, std::string_view loopName);
    void pause(std::string_view loopName);
    void resume(std::string_view loopName);
    void timescale(std::string_view loopName, double scale);
    // Queues an existing loop for dropping at the end of the frame that runs next (or this one).
    void kill(std::string_view loopName);

    // One frame's work with this frame event record (the engine's frame event calls it).
    void runFrame(const engine::Value& frameEvent);

    size_t anonymousCount() const { return anonymous_.size(); }
    const NamedLoop* find(std::string_view loopName) const;
    size_t killQueueSize() const { return killQueue_.size(); }

private:
    NamedLoop& named(std::string_view loopName, bool createPaused, double createTimescale = 1);
    NamedLoop* findMutable(std::string_view loopName);
    void callEntry(std::vector<engine::Value>& list, size_t position, const engine::Value& frameEvent,
                   bool twice);
    bool callOnce(std::vector<engine::Value>& list, size_t position, const engine::Value& entry,
                  const engine::Value& frameEvent);
    void report(const engine::Value& entry, const char* message);
    void drainKillQueue();

    Framework& fw_;
    std::vector<engine::Value> anonymous_;
    std::vector<std::unique_ptr<NamedLoop>> loops_;  // in order of creation
    std::vector<std::string> killQueue_;
    engine::TableRef frameEvent_;  // the record handed to entries, refreshed every frame
    engine::ListenerId frameListener_ = 0;
};

// The loop manager of this framework, loading com.orbo.loop first (so its body ran once).
Loops& loop(Framework& fw);

}  // namespace orbo
