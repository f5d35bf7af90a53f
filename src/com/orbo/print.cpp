// com.orbo.print: the `print` extension. Loading it replaces the global `print` with a form that
// labels what it prints on the simulator, passes output through on Android and iOS devices and
// stays silent on other platforms. Off the simulator it also makes standard output unbuffered,
// so device logs are complete when the app is killed.
#include <cstdio>

#include "com/orbo/Modules.h"
#include "com/orbo/PlatformFlags.h"
#include "com/orbo/Print.h"

namespace orbo {

std::string joinForPrint(Args args) {
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += '\t';
        line += args[i].toText();
    }
    return line;
}

void basePrint(Framework& fw, Args args) { fw.write(joinForPrint(args)); }

void print(Framework& fw, Args args) {
    Value p = fw.globals()->get("print");
    if (p.isFunction())
        (*p.asFunction())(args);
    else
        basePrint(fw, args);
}

void print(Framework& fw, std::initializer_list<Value> args) { print(fw, Args(args.begin(), args.size())); }

namespace {

void base(Framework& fw, std::initializer_list<Value> args) { basePrint(fw, Args(args.begin(), args.size())); }

void simulatorPrint(Framework& fw, Args args) {
    const Value& first = engine::arg(args, 0);
    if (first.isTable()) {
        base(fw, {"\nOutput Table Data:\n"});
        first.asTable()->forEach([&](const Value& k, const Value& v) {
            base(fw, {"\tKey: " + k.toText(), "Value: " + v.toText()});
        });
        return;
    }
    if (args.size() >= 2) {
        std::vector<Value> all;
        all.reserve(args.size() + 1);
        all.emplace_back("\nOutput mutiple: ");
        all.insert(all.end(), args.begin(), args.end());
        basePrint(fw, all);
        return;
    }
    if (first == "fonts") {
        Value fonts = fw.global("fonts");
        Value listing = fonts["print"];
        if (!listing.isFunction()) throw Error("print: the font registry offers no listing");
        listing.asFunction()->call();
        return;
    }
    base(fw, {std::string("\nOutput ") + first.typeName() + " :: ", first.truthy() ? first : Value("")});
}

}  // namespace

void extendedPrint(Framework& fw, Args args) {
    const PlatformFlags on = platformFlags(fw);
    if (on.simulator)
        simulatorPrint(fw, args);
    else if (on.android || on.ios)
        basePrint(fw, args);
}

namespace modules {

engine::Value orbo_print(Framework& fw) {
    if (!platformFlags(fw).simulator) std::setvbuf(stdout, nullptr, _IONBF, 0);
    Value replacement = op(
        [&fw](Args args) {
            extendedPrint(fw, args);
            return Value();
        },
        "print");
    fw.setGlobal("print", replacement);
    return replacement;
}

}  // namespace modules

}  // namespace orbo
