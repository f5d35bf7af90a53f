// com.orbo.console: the logger. Its operations are `log(message)` and `banner([title,] message)`.
#include <cmath>

#include "com/orbo/Console.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/PlatformFlags.h"
#include "com/orbo/Print.h"
#include "com/orbo/StringExtension.h"

namespace orbo {

namespace {

constexpr size_t kHeaderWidth = 59;  // characters after the tab of the header and the footer

// Nil is replaced by a fixed word, so an empty call still prints something.
std::string messageText(const Value& message) { return message.isNil() ? "Message" : message.toText(); }

// ceil(n / 2) blanks or hashes for a signed count; none when it is not positive.
size_t halfUp(long n) { return n > 0 ? static_cast<size_t>((n + 1) / 2) : 0; }

// Centres the title in the header: a title of 4 characters gets 27 hashes, a blank on each side
// and 26 hashes, 59 in all. The length is cast to a signed type because a title over 58 characters
// would otherwise wrap to a huge count; such a title gets no hashes and makes the header wider.
std::string header(const std::string& title) {
    std::string h(halfUp(58 - static_cast<long>(title.size())), '#');
    h += " " + title + " ";
    if (h.size() < kHeaderWidth) h.append(kHeaderWidth - h.size(), '#');
    return "\n\n\t" + h;
}

std::string body(const std::string& text) {
    const std::string empty = "\n\t#" + std::string(57, ' ') + "#";
    std::string out = empty;
    for (const auto& line : Console::packLines(text)) {
        // The left side gets the larger half of the free space: 5 free columns become 3 blanks
        // before the text and 2 after it.
        std::string padded(halfUp(static_cast<long>(Console::kLineWidth) - static_cast<long>(line.size())), ' ');
        padded += line;
        if (padded.size() < Console::kLineWidth) padded.append(Console::kLineWidth - padded.size(), ' ');
        out += "\n\t# " + padded + " #";
    }
    out += empty;
    out += "\n\t" + std::string(kHeaderWidth, '#');
    return out;
}

}  // namespace

// Text that fits is returned unchanged as a single line. Longer text is filled word by word, each
// word followed by a blank: with a width of 10, "aaaa bbbb cccc" gives "aaaa bbbb " and "cccc ".
// Words are not split, so a long one makes a long line.
std::vector<std::string> Console::packLines(const std::string& text) {
    if (text.size() <= kLineWidth) return {text};
    std::vector<std::string> lines;
    std::string current;
    for (const auto& word : split(text, " ")) {
        if (current.size() + word.size() > kLineWidth) {
            lines.push_back(std::move(current));
            // A moved-from string has an unspecified content, so it must be cleared before it is
            // filled again.
            current.clear();
        }
        current += word;
        current += ' ';
    }
    lines.push_back(std::move(current));
    return lines;
}

std::string Console::logText(const Value& message) {
    std::string out;
    for (const auto& line : packLines(messageText(message))) out += "\n\t# " + line;
    return out;
}

std::string Console::bannerText(const Value& message) {
    // 25 hashes, the 9 characters of " Message " and 25 hashes make the same 59 columns as the box
    // below.
    return "\n\n\t" + std::string(25, '#') + " Message " + std::string(25, '#') + body(messageText(message));
}

std::string Console::bannerText(const Value& title, const Value& message) {
    return header(messageText(title)) + body(messageText(message));
}

// Off a simulator nothing is printed. On one, just a boolean false in VERBOSE silences the logger;
// unset or any other value leaves it on. It is read on each call, so it can be changed while the
// program runs.
bool Console::verbose() {
    if (!platformFlags(fw_).simulator) return false;
    Value v = fw_.global("VERBOSE");
    return !(v.isBool() && !v.asBool());
}

void Console::log(const Value& message) {
    // The text is built after the test, so a silenced call does no formatting.
    if (verbose()) print(fw_, {logText(message)});
}

void Console::banner(const Value& message) {
    if (verbose()) print(fw_, {bannerText(message)});
}

void Console::banner(const Value& title, const Value& message) {
    if (verbose()) print(fw_, {bannerText(title, message)});
}

Console& console(Framework& fw) { return fw.loaded<Console>("com.orbo.console"); }

namespace modules {

engine::Value orbo_console(Framework& fw) {
    extend(fw, {"string"});
    // The operations keep this pointer, so the framework's Console must outlive the table.
    Console* c = &fw.emplace<Console>(fw);
    auto ops = Table::make();
    ops->set("log", op(
                        [c](Args a) {
                            c->log(engine::arg(a, 0));
                            return Value();
                        },
                        "console.log"));
    ops->set("banner", op(
                           [c](Args a) {
                               // The title comes first when there are two arguments. A nil second
                               // argument counts as absent, so banner("x", nil) shows "x" as the
                               // message and not as the title.
                               if (a.size() >= 2 && !a[1].isNil())
                                   c->banner(a[0], a[1]);
                               else
                                   c->banner(engine::arg(a, 0));
                               return Value();
                           },
                           "console.banner"));
    return Value(ops);
}

}  // namespace modules

}  // namespace orbo
