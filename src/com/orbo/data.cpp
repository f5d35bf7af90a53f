// com.orbo.data: the persistent key/value store.
#include "com/orbo/data.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "com/orbo/Console.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/StringExtension.h"
#include "engine/system/Notices.h"
#include "engine/app/AppEvents.h"
#include "engine/app/Engine.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/Files.h"
#include "engine/system/JsonValue.h"

namespace orbo {

namespace {

const Value kFirstLaunch("firstLaunch");
// The separator as a one-character class, so that it matches only a dot.
constexpr std::string_view kDot = "[.]";

// A key part below the top level that reads as a number addresses a list position.
Value partKey(const std::string& part) {
    Value v(part);
    double d;
    if (v.toNumber(d)) return Value(d);
    return v;
}

// The top level holds names, as the file does: a number key stands for its text, so 7 and "7"
// are one entry and a reload finds what was set under either.
Value topKey(const Value& key) { return key.isNumber() ? Value(key.toText()) : key; }

Value fromText(const Value& v) {
    if (!v.isString()) return v;
    double d;
    if (v.toNumber(d)) return Value(d);
    if (v.asString() == "true") return Value(true);
    if (v.asString() == "false") return Value(false);
    return v;
}

Value booleanText(const Value& v) {
    if (v.isString() && v.asString() == "true") return Value(true);
    if (v.isString() && v.asString() == "false") return Value(false);
    return v;
}

// The file's text: whole numbers stay whole; bytes that are not UTF-8 become U+FFFD rather than
// costing the whole save. A value JSON cannot carry is named by its dotted path.
std::string encodeFile(const TableRef& t) {
    try {
        return engine::valueToJson(Value(t), "the saved value").dump(-1, ' ', false,
                                                                        nlohmann::json::error_handler_t::replace);
    } catch (const std::invalid_argument& e) {
        throw Error(std::string("Cannot save: ") + e.what());
    }
}

// The file must hold one JSON object.
TableRef decodeFile(const std::string& text) {
    nlohmann::json j;
    try {
        j = engine::parseJson(text);
    } catch (const engine::JsonError& e) {
        throw Error(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw Error(std::string("the JSON text holds ") + j.type_name() + ", not an object");
    return engine::jsonToValue(j).asTable();
}

Value deepCopy(const Value& v) {
    if (!v.isTable()) return v;
    auto copy = Table::make();
    v.asTable()->forEach([&](const Value& k, const Value& x) { copy->set(k, deepCopy(x)); });
    return copy;
}

}  // namespace

DataStore::DataStore(Framework& fw) : fw_(fw) {}

DataStore::~DataStore() {
    if (appListener_) fw_.engine().app().remove(appListener_);
}

DataStore& data(Framework& fw) { return fw.loaded<DataStore>("com.orbo.data"); }

std::filesystem::path DataStore::pathOf(const std::string& file) const {
    return fw_.engine().files().path(file, engine::BaseDir::Documents);
}

void DataStore::announce(const char* phase, std::initializer_list<std::pair<const char*, Value>> fields) {
    const TableRef record = events(fw_).record("DATA", phase);
    for (const auto& [k, v] : fields) record->set(Value(k), v);
    dispatcher(fw_).send(record);
}

void DataStore::notice(const std::string& message) {
    console(fw_).log(Value(message));
    // The logger is silent outside the simulator and once VERBOSE is off; a notice about the save
    // file must still reach the developer, through the engine's log.
    fw_.engine().log().info("data: " + message);
}

void DataStore::persist(const TableRef& defaults) {
    if (persisting_) throw Error("Persist can only be called once. It is for saving default values");
    if (!defaults) throw Error("persist needs a table of default values");
    defaults->set(kFirstLaunch, Value(true));
    // Defaults are a copy of their own, so changes to stored tables never reach them.
    defaults_ = deepCopy(Value(defaults)).asTable();
    persisting_ = true;
    for (const auto& [key, value] : defaults_->pairs()) {
        Value v = deepCopy(value);
        persisted_->set(topKey(key), v);
        set(key, v);
    }
    appListener_ = fw_.engine().app().add([this](const engine::AppEvent& e) { onAppEvent(e); });
}

Value DataStore::get(const Value& key) const {
    if (!key.isString()) return values_->get(topKey(key));
    const auto parts = split(key.asString(), kDot);
    if (parts.size() <= 1) return values_->get(key);
    Value at(values_);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!at.isTable()) return {};
        at = at.asTable()->get(i == 0 ? Value(parts[i]) : partKey(parts[i]));
        if (at.isNil()) return {};
    }
    return fromText(at);
}

Value DataStore::set(const Value& key, const Value& value) {
    if (key.isNil() || value.isNil()) return Value(true);
    Value stored = value;
    if (key.isString()) {
        const auto parts = split(key.asString(), kDot);
        if (parts.empty()) {
            values_->set(key, stored);
            if (persisted_->has(key)) persisted_->set(key, stored);
        } else {
            TableRef at = values_;
            for (size_t i = 0; i + 1 < parts.size(); ++i) {
                const Value part = i == 0 ? Value(parts[i]) : partKey(parts[i]);
                Value entry = at->get(part);
                if (!entry.truthy()) {
                    auto fresh = Table::make();
                    at->set(part, fresh);
                    at = fresh;
                } else if (entry.isTable()) {
                    at = entry.asTable();
                } else {
                    throw Error("Attempt to add entry \"" + parts[i + 1] + "\" to " + entry.typeName() + " \"" +
                                parts[i] + "\"");
                }
            }
            at->set(parts.size() == 1 ? Value(parts.back()) : partKey(parts.back()), stored);
            const Value first(parts.front());
            if (persisted_->has(first)) persisted_->set(first, values_->get(first));
        }
    } else {
        stored = booleanText(value);
        const Value top = topKey(key);
        values_->set(top, stored);
        if (persisted_->has(top)) persisted_->set(top, stored);
    }
    announce("set", {{"key", key}, {"value", stored}});
    return {};
}

bool DataStore::save(const TableRef& table, const std::string& file) {
    const std::string text = encodeFile(table ? table : persisted_);
    const std::filesystem::path path = pathOf(file);
    if (protectedFiles_.count(file)) {
        notice("not saving " + path.string() + ": it could not be read and was left as it is");
        return false;
    }
    try {
        engine::writeFileAtomically(path, text, afterWriteChunk);
    } catch (const std::runtime_error& e) {
        notice(std::string("could not save: ") + e.what());
        return false;
    }
    announce("save", {{"target", file}});
    return true;
}

TableRef DataStore::readForLoad(const std::string& file) {
    const std::filesystem::path path = pathOf(file);
    engine::removeStaleTemporaries(path);

    // Reads and decodes the file. One that exists but cannot be read or decoded is set aside; one
    // that cannot even be moved is left alone, and the store never writes over it.
    enum class Outcome { Missing, Decoded, SetAside, LeftInPlace };
    auto examine = [&](TableRef& out) {
        std::string why;
        try {
            const auto text = fw_.engine().files().readIfExists(file, engine::BaseDir::Documents);
            if (!text) return Outcome::Missing;
            out = decodeFile(*text);
            return Outcome::Decoded;
        } catch (const Error& e) {
            why = e.what();
        } catch (const std::runtime_error& e) {
            why = e.what();
        }
        try {
            const auto aside = engine::moveFileAside(path);
            notice("cannot load " + path.string() + " (" + why + "); moved it to " + aside.string() +
                   " and carrying on from the values held (the defaults at start)");
            fw_.engine().notices().post("Your saved game could not be read; it was kept as " +
                                        aside.filename().string() + " and a new game was started");
            return Outcome::SetAside;
        } catch (const std::runtime_error& e) {
            protectedFiles_.insert(file);
            notice("cannot load " + path.string() + " (" + why + ") and " + e.what() +
                   "; carrying on without it and leaving it untouched");
            fw_.engine().notices().post("Your saved game could not be read and was left as it is; a new game was "
                                        "started, and its progress cannot be saved");
            return Outcome::LeftInPlace;
        }
    };

    TableRef decoded;
    const Outcome first = examine(decoded);
    if (first == Outcome::Decoded) return decoded;
    if (first == Outcome::LeftInPlace) return nullptr;
    // No file (or it was set aside): write what the store holds, then read that.
    if (!save(persisted_, file)) return nullptr;
    const Outcome second = examine(decoded);
    if (second == Outcome::Decoded) return decoded;
    if (second == Outcome::Missing) notice("cannot load " + path.string() + ": it is missing right after it was written");
    return nullptr;
}

TableRef DataStore::load(const std::string& file) {
    TableRef decoded = readForLoad(file);
    if (!decoded) {
        // Carry on from what the store holds, so the game still gets its values and its `load`.
        decoded = Table::make();
        persisted_->forEach([&](const Value& k, const Value& v) { decoded->set(k, v); });
    }
    for (const auto& [key, value] : decoded->pairs()) {
        persisted_->set(key, value);
        try {
            set(key, value);
        } catch (const Error& e) {
            notice("skipping the member " + key.toText() + " of " + file + ": " + e.what());
        }
    }
    announce("load", {{"target", file}});
    return decoded;
}

void DataStore::reset() {
    announce("reset", {});
    save(defaults_);
    load();
}

void DataStore::onAppEvent(const engine::AppEvent& e) {
    try {
        switch (e.type) {
            case engine::AppEventType::Started:
            case engine::AppEventType::Resumed: load(); break;
            case engine::AppEventType::Suspended: save(); break;
            case engine::AppEventType::Exiting:
                set(kFirstLaunch, Value(false));
                save();
                break;
        }
    } catch (const Error& err) {
        // A value the file cannot hold must not take the application's life cycle down with it.
        notice(std::string("on ") + engine::appEventName(e.type) + ": " + err.what());
    }
}

namespace modules {

namespace {

std::string fileArg(Args a, size_t i) {
    const Value& v = engine::arg(a, i);
    if (v.isNil()) return DataStore::kFileName;
    if (!v.isString()) throw Error(std::string("data: the file name must be a text, got ") + v.typeName());
    return v.asString();
}

}  // namespace

engine::Value orbo_data(Framework& fw) {
    extend(fw, {Value("string")});
    DataStore* store = &fw.emplace<DataStore>(fw);
    return Table::make({
        {"persist", op([store](Args a) {
             const Value& t = engine::arg(a, 0);
             if (!t.isTable())
                 throw Error(std::string("persist needs a table of default values, got ") + t.typeName());
             store->persist(t.asTable());
             return Value();
         }, "data.persist")},
        {"get", op([store](Args a) { return store->get(engine::arg(a, 0)); }, "data.get")},
        {"set", op([store](Args a) { return store->set(engine::arg(a, 0), engine::arg(a, 1)); }, "data.set")},
        {"save", op([store](Args a) {
             const Value& t = engine::arg(a, 0);
             if (!t.isNil() && !t.isTable())
                 throw Error(std::string("data.save: the table to save must be a table, got ") + t.typeName());
             store->save(t.asTable(), fileArg(a, 1));
             return Value();
         }, "data.save")},
        {"load", op([store](Args a) { return Value(store->load(fileArg(a, 0))); }, "data.load")},
        {"reset", op([store](Args) {
             store->reset();
             return Value();
         }, "data.reset")},
    });
}

}  // namespace modules

}  // namespace orbo
