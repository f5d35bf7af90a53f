// com.orbo.loop: the frame loop manager.
#include "com/orbo/loop.h"

#include <algorithm>
#include <cmath>

#include "com/orbo/Console.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "engine/app/Engine.h"

namespace orbo {

namespace {

// Drives looping entries from the engine's frame event. The constructor hooks a listener that
// refreshes one shared record and hands it to runFrame, which walks the anonymous list and the
// named loops and then empties the kill queue. Script operations reach the same manager, so the
// lists may change in the middle of a walk; positions are therefore checked again before use and
// dropping a loop is put off to the end. Positions count from 1 throughout.
const Value kLoopMember("loop");
const Value kTimeField("time");
const Value kFrameField("frame");

// Trying the position first matters with duplicates: in [A, B, A] a failure at position 3 drops
// that last A, not the first one.
void removeEntry(std::vector<Value>& list, size_t position, const Value& entry) {
    // The entry may have moved while it ran (it stopped itself or started others).
    if (position <= list.size() && list[position - 1] == entry) {
        list.erase(list.begin() + static_cast<long>(position - 1));
        return;
    }
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

void removeFirst(std::vector<Value>& list, const Value& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

// Checks the kind of value only; whether a table really has an operation `loop` shows when
// callOnce runs it.
void checkEntry(const Value& entry) {
    if (!entry.isFunction() && !entry.isTable())
        throw Error(std::string("loop entry must be an operation or a table with a member loop, got ") +
                    entry.typeName());
}

}  // namespace

Loops::Loops(Framework& fw)
    : fw_(fw), frameEvent_(Table::make({{"name", "enterFrame"}, {kTimeField, 0}, {kFrameField, 0}})) {
    // The manager declares its namespace; of its phases only `kill` is ever sent.
    events(fw_).declare("loop", {"init", "clean", "add", "remove", "kill"});
    // The listener holds `this`, which is why the class can't be copied and the destructor must
    // remove it.
    frameListener_ = fw_.engine().frames().add([this](const engine::FrameEvent& e) {
        frameEvent_->set(kTimeField, e.time);
        frameEvent_->set(kFrameField, static_cast<double>(e.frame));
        runFrame(Value(frameEvent_));
    });
}

Loops::~Loops() { fw_.engine().frames().remove(frameListener_); }

Loops& loop(Framework& fw) { return fw.loaded<Loops>("com.orbo.loop"); }

Loops::NamedLoop* Loops::findMutable(std::string_view loopName) {
    for (auto& l : loops_)
        if (l->name == loopName) return l.get();
    return nullptr;
}

const Loops::NamedLoop* Loops::find(std::string_view loopName) const {
    for (const auto& l : loops_)
        if (l->name == loopName) return l.get();
    return nullptr;
}

// The paused flag and timescale given here apply only to a new loop; an existing one is returned
// untouched.
Loops::NamedLoop& Loops::named(std::string_view loopName, bool createPaused, double createTimescale) {
    if (NamedLoop* l = findMutable(loopName)) return *l;
    auto l = std::make_unique<NamedLoop>();
    l->name = std::string(loopName);
    l->paused = createPaused;
    l->timescale = createTimescale;
    loops_.push_back(std::move(l));
    return *loops_.back();
}

void Loops::start(const Value& entry) {
    checkEntry(entry);
    anonymous_.push_back(entry);
}

// The entry is checked before named runs, so a bad value does not leave an empty loop behind.
// Starting an entry in a paused loop does not resume it.
void Loops::start(const Value& entry, std::string_view loopName) {
    checkEntry(entry);
    named(loopName, false).entries.push_back(entry);
}

void Loops::stop(const Value& entry) { removeFirst(anonymous_, entry); }

// If the loop exists but lacks the entry, nothing is removed, even when the anonymous list has it.
void Loops::stop(const Value& entry, std::string_view loopName) {
    if (NamedLoop* l = findMutable(loopName))
        removeFirst(l->entries, entry);
    else
        removeFirst(anonymous_, entry);
}

// Pausing an unknown name creates the loop paused, so entries started in it later wait for resume.
void Loops::pause(std::string_view loopName) { named(loopName, true).paused = true; }

void Loops::resume(std::string_view loopName) { named(loopName, false).paused = false; }

// The phase is kept, so a new scale carries on from the point the loop had reached.
void Loops::timescale(std::string_view loopName, double scale) { named(loopName, false, scale).timescale = scale; }

// Unknown names are ignored. Until the queue is drained the loop keeps running, and entries added
// to it meanwhile go with it.
void Loops::kill(std::string_view loopName) {
    if (findMutable(loopName)) killQueue_.emplace_back(loopName);
}

void Loops::report(const Value& entry, const char* message) {
    const std::string& label = entry.isFunction() ? entry.asFunction()->label() : std::string();
    Console& out = console(fw_);
    out.banner(Value("Failure in looping method"));
    out.log(Value(std::string("Message: ") + message));
    out.log(Value("Source: " + (label.empty() ? std::string("unknown") : label)));
    out.log(Value("Method starting on line: unknown, ending on line: unknown"));
    out.log(Value("Up values\n"));
}

// Returns false only when an operation failed and was dropped, which tells callEntry not to run it
// a second time.
bool Loops::callOnce(std::vector<Value>& list, size_t position, const Value& entry, const Value& frameEvent) {
    if (entry.isTable()) {
        // Unguarded on purpose: a table entry's failure stops the frame.
        Value member = entry.asTable()->index(kLoopMember);
        if (!member.isFunction()) throw Error("loop entry table has no operation loop");
        const Value args[2] = {entry, frameEvent};
        (*member.asFunction())(Args(args, 2));
        return true;
    }
    try {
        (*entry.asFunction())(Args(&frameEvent, 1));
        return true;
    } catch (const std::exception& e) {
        // Dropped before the report, so the entry is gone even if logging throws.
        removeEntry(list, position, entry);
        report(entry, e.what());
    } catch (...) {
        removeEntry(list, position, entry);
        report(entry, "unknown failure");
    }
    return false;
}

void Loops::callEntry(std::vector<Value>& list, size_t position, const Value& frameEvent, bool twice) {
    const Value entry = list[position - 1];  // held: the call may change the list
    if (!callOnce(list, position, entry, frameEvent) || !twice) return;
    // The first run may have stopped the entry or shifted the list; the second run happens only if
    // the same entry is still at this position.
    if (position <= list.size() && list[position - 1] == entry) callOnce(list, position, entry, frameEvent);
}

// An exception from a table entry skips the rest of the frame, the kill queue included; queued
// names then wait for a later frame.
void Loops::runFrame(const Value& frameEvent) {
    // Walks run from the last position to the first over the length at the start, so an entry may
    // stop itself or an earlier-run entry, and entries started meanwhile wait for the next frame.
    for (size_t i = anonymous_.size(); i > 0; --i)
        if (i <= anonymous_.size()) callEntry(anonymous_, i, frameEvent, false);

    // Loops created during the walk lie beyond this count and wait for the next frame. The indexes
    // hold because loops are erased only in drainKillQueue, so an entry must not call runFrame
    // itself.
    const size_t loopCount = loops_.size();
    for (size_t n = 0; n < loopCount; ++n) {
        // The pointer stays good when loops_ grows, as the vector moves only the unique_ptrs.
        NamedLoop* l = loops_[n].get();
        // Read once per loop, so an entry that pauses its own loop still lets the remaining
        // entries run in this frame. The phase stands still while paused.
        if (l->paused) continue;
        l->phase += l->timescale;
        // Keeps the fraction only. From phase 1, a timescale of 0.5 gives 0.5 (skipped) and then 0
        // (run), so entries run every second frame; a timescale of 1 gives 0 each time.
        l->phase -= std::floor(l->phase);
        for (size_t i = l->entries.size(); i > 0; --i) {
            if (i > l->entries.size()) continue;
            // Phase 0 runs the entry; a timescale of exactly 2 runs it (again).
            const bool due = l->phase == 0;
            // At phase 0 a timescale of 2 means two runs per frame. If it was set while the phase
            // stood at 0.5, the phase stays 0.5 and entries run once per frame.
            const bool doubled = l->timescale == 2;
            if (due)
                callEntry(l->entries, i, frameEvent, doubled);
            else if (doubled)
                callEntry(l->entries, i, frameEvent, false);
        }
    }
    drainKillQueue();
}

void Loops::drainKillQueue() {
    while (!killQueue_.empty()) {
        const std::string loopName = std::move(killQueue_.back());
        // Popped before the record is sent, so a receiver may queue further kills, which this same
        // while picks up. The last name queued goes first.
        killQueue_.pop_back();
        auto it = std::find_if(loops_.begin(), loops_.end(), [&](const auto& l) { return l->name == loopName; });
        if (it != loops_.end()) loops_.erase(it);
        const TableRef record = events(fw_).record("LOOP", "kill");
        record->set(Value("target"), Value(loopName));
        dispatcher(fw_).send(record);
    }
}

namespace modules {

namespace {

// The view points into the argument's text, so it is good only during the call; Loops copies the
// name wherever it keeps it.
std::string_view loopNameArg(Args a, size_t i, const char* operation) {
    const Value& v = engine::arg(a, i);
    if (!v.isString())
        throw Error(std::string("loop.") + operation + ": the loop name must be a text, got " + v.typeName());
    return v.asString();
}

// An operation of the module taking an entry and an optional loop name.
Value entryOperation(Loops* loops, const char* name, void (Loops::*anonymous)(const Value&),
                     void (Loops::*named)(const Value&, std::string_view)) {
    // `name` is captured as a bare pointer, so it must outlive the operation, as the literals
    // passed below do.
    return op([=](Args a) {
        if (engine::arg(a, 1).isNil())
            (loops->*anonymous)(engine::arg(a, 0));
        else
            (loops->*named)(engine::arg(a, 0), loopNameArg(a, 1, name));
        return Value();
    }, std::string("loop.") + name);
}

// An operation of the module taking a loop name.
Value nameOperation(Loops* loops, const char* name, void (Loops::*fn)(std::string_view)) {
    return op([=](Args a) {
        (loops->*fn)(loopNameArg(a, 0, name));
        return Value();
    }, std::string("loop.") + name);
}

}  // namespace

engine::Value orbo_loop(Framework& fw) {
    Loops* loops = &fw.emplace<Loops>(fw);
    // The parameter types of entryOperation choose the overload, so naming &Loops::start twice
    // passes two different methods.
    return Table::make({
        {"start", entryOperation(loops, "start", &Loops::start, &Loops::start)},
        {"stop", entryOperation(loops, "stop", &Loops::stop, &Loops::stop)},
        {"pause", nameOperation(loops, "pause", &Loops::pause)},
        {"resume", nameOperation(loops, "resume", &Loops::resume)},
        {"kill", nameOperation(loops, "kill", &Loops::kill)},
        {"timescale", op([loops](Args a) {
             const Value& scale = engine::arg(a, 1);
             if (!scale.isNumber())
                 throw Error(std::string("loop.timescale: the timescale must be a number, got ") + scale.typeName());
             loops->timescale(loopNameArg(a, 0, "timescale"), scale.asNumber());
             return Value();
         }, "loop.timescale")},
    });
}

}  // namespace modules

}  // namespace orbo
