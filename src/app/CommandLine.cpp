// Flag parsing for familyday. Numbers go through from_chars so "1e" or "5s" are refused, not truncated.
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Reflection.h"

namespace fd {

namespace {

// Turns the argument list into one CommandLine value, or into a failure message about the first
// mistake met. ParseCommandLine walks the arguments once from left to right, and a flag that needs
// a value also consumes the argument after it. The number helpers report "not a number" and "out
// of range" as different outcomes, so that each gets its own message. Rules that involve two flags
// wait until the loop has ended, since flags may come in either order. One of them uses FramesFor
// to refuse a run with too many frames.
struct NumberText {
    // Set only when the whole text was a finite number. Empty with outOfRange false means the text
    // was not a number at all.
    std::optional<double> value;
    bool outOfRange = false;  ///< a number, but too large or too small for a double
};

// Three outcomes: a value, out of range ("1e999"), or neither ("5s", "inf", empty text). Unlike
// ParseInteger it strips no leading '+', which from_chars does not accept, so "+5" is refused
// here.
NumberText ParseDouble(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Leftover characters are tested before the range, so "1e999s" counts as not a number rather
    // than as a number that is too large.
    if (ptr != end || text.empty()) return {};
    if (ec == std::errc::result_out_of_range) return {std::nullopt, true};
    // from_chars reads "inf" and "nan" successfully, so finiteness needs its own test.
    if (ec != std::errc() || !std::isfinite(value)) return {};
    return {value, false};
}

struct IntegerText {
    // Empty both for text that is no integer and for one that is too large; tooLarge tells the two
    // apart.
    std::optional<long long> value;
    bool tooLarge = false;  ///< a whole number, but beyond the 64-bit range either way
};

IntegerText ParseInteger(std::string_view text) {
    // from_chars accepts a minus sign but no plus, so one leading '+' is dropped first. A lone "+"
    // becomes empty and is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end) return {};
    if (ec == std::errc::result_out_of_range) return {std::nullopt, true};
    if (ec != std::errc()) return {};
    return {value, false};
}

/// True for text that is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool ValidUtf8(std::string_view text) {
    // The loop header has no increment: each pass moves i past one whole sequence, by one byte for
    // ASCII and by length otherwise.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Lead bytes 0x80 to 0xC1 match no branch and are refused: they are either
            // continuation bytes or could only start an overlong two-byte form.
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below reads
        // its continuation bytes.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E2 82 AC the lead leaves 0x2, then 0x82,
            // then 0x20AC, the euro sign.
            code = (code << 6) | (byte(i + k) & 0x3Fu);
        }
        // The smallest code point that needs this many bytes. E0 80 80 decodes to 0, below 0x800,
        // and so is refused as overlong; F4 90 80 80 decodes to 0x110000 and fails the upper
        // limit.
        const std::uint32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

/// A flag's text as a message shows it: a value of megabytes is cut.
std::string Shown(std::string_view text) {
    return Abridged(text, cMaxShownArgumentBytes);
}

std::string Shortest(double value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace

// Rounds up, so the run covers at least the seconds asked for: 0.05 s at 0.02 s a frame is 2.5 and
// gives 3 frames.
std::optional<std::uint64_t> FramesFor(double seconds, double dt) {
    if (!std::isfinite(seconds) || !std::isfinite(dt) || seconds <= 0.0 || dt <= 0.0) return std::nullopt;
    // A frame count a hair past a whole number from rounding still means that whole number.
    const double frames = std::ceil(seconds / dt - 1e-9);
    // Must come before the cast below, because converting a double too large for the integer type
    // is undefined. A quotient that overflowed to infinity is refused here too.
    if (!(frames <= static_cast<double>(cMaxRunFrames))) return std::nullopt;
    // A quotient under the 1e-9 tolerance rounds to 0 frames; it is raised to 1 so that a positive
    // time always runs something.
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(frames));
}

const std::set<std::string>& KnownTraceKinds() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // Being a set, it lists the kinds alphabetically in the --trace-filter message, whatever their
    // order here.
    static const std::set<std::string> kinds = {
        "log", "scene", "active",    "enabled", "text",  "sprite",  "store", "url",   "audio", "anim",
        "ad",  "fill",  "timescale", "destroy", "click", "trigger", "dump",  "share", "quit"};
    return kinds;
}

std::string UsageText() {
    // The defaults appear here as plain text (MainMenu, 10 seconds, 1/60, 1280x720). Changing one
    // in CommandLine.h means changing it here by hand as well.
    return "usage: familyday [--headless] [--scene NAME] [--data-dir DIR] [--set KEY=VALUE ...]\n"
           "                 [--script FILE] [--autoplay] [--seconds S | --frames N] [--dt SECONDS]\n"
           "                 [--ads MODE] [--trace FILE|-] [--trace-filter KIND,KIND] [--narrate]\n"
           "                 [--window WxH] [--fullscreen] [--screenshot FILE.png] [--overlay]\n"
           "                 [--record FILE] [--profile FILE]\n"
           "       familyday --has-client   (exit 0 when a windowed client is built in, else 1)\n"
           "       familyday --describe-types   (the component types, fields and operations as JSON)\n"
           "       familyday --help\n"
           "\n"
           "  --headless          run without a window (also the default without a display)\n"
           "  --scene NAME        first scene (default MainMenu)\n"
           "  --data-dir DIR      where settings.json lives (default $XDG_DATA_HOME/familyday)\n"
           "  --set KEY=VALUE     store a 32-bit integer setting before the first scene loads\n"
           "  --script FILE       timed commands: TIME click|axis|button|key|place|call|dump|quit ...\n"
           "  --autoplay          let the game play itself\n"
           "  --seconds S         game seconds to run (default 10; with --autoplay, until the bot is done)\n"
           "  --frames N          frames to run\n"
           "  --dt SECONDS        seconds per frame (default 1/60)\n"
           "  --ads MODE          simulated ad fill: all, none or SOURCE=MODE,... (video=skip: videos are "
           "skipped)\n"
           "  --trace FILE|-      write every observable effect as JSON Lines (- = stdout)\n"
           "  --trace-filter K,K  keep only these trace kinds\n"
           "  --narrate           describe what happens in plain sentences on stdout\n"
           "  --window WxH        window size in pixels (default 1280x720)\n"
           "  --fullscreen        fill the screen\n"
           "  --screenshot FILE   write the last frame (--frames N: the Nth) as a PNG and exit\n"
           "  --overlay           start the window with its debug overlay on (F3 toggles it)\n"
           "  --record FILE       write the session's inputs and frame lengths as a script that\n"
           "                      replays it headless (--script FILE) to the same trace\n"
           "  --profile FILE      write each frame's steps, the draw and scene loads as Chrome\n"
           "                      trace-event JSON (Perfetto, chrome://tracing)\n";
}

// Stops at the first mistake. A repeated flag overwrites its earlier value, except --set, which
// adds to a list. --help does not end the parsing, so a bad argument after it still fails.
Result<CommandLine> ParseCommandLine(std::span<const std::string> args) {
    CommandLine o;
    auto fail = [](std::string message) { return Fail(std::move(message)); };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Every flag but the switches takes exactly one value, the next argument.
        auto value = [&]() -> const std::string* {
            // Moves i forward, so call it just once per flag. The argument is taken as it stands,
            // even with a leading dash, which lets "--trace -" through and leaves "--frames -5" to
            // the range check. Null means the flag came last.
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };

        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--has-client") {
            o.hasClient = true;
        } else if (flag == "--describe-types") {
            o.describeTypes = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--narrate") {
            o.narrate = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--overlay") {
            o.overlay = true;
        } else if (flag == "--window" || flag == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return fail(flag + " needs a value");
            if (flag == "--screenshot") {
                o.screenshot = *v;
                // The rest of this branch handles only the window size.
                continue;
            }
            // Splits at the first 'x': "1280x720" gives "1280" and "720". In "1280x720x2" the
            // second part is "720x2", which ParseInteger refuses.
            const size_t x = v->find('x');
            const auto w = x == std::string::npos ? std::nullopt : ParseInteger(v->substr(0, x)).value;
            const auto h = x == std::string::npos ? std::nullopt : ParseInteger(v->substr(x + 1)).value;
            if (!w || !h) return fail("--window " + *v + ": expected WIDTHxHEIGHT, e.g. 1280x720");
            // Checked while the sides are still 64-bit, so the casts to int below cannot lose
            // anything.
            if (*w < 1 || *h < 1 || *w > 16384 || *h > 16384)
                return fail("--window " + *v + ": each side must be 1 to 16384 pixels");
            o.windowWidth = static_cast<int>(*w);
            o.windowHeight = static_cast<int>(*h);
        } else if (flag == "--scene" || flag == "--data-dir" || flag == "--set" || flag == "--script" ||
                   flag == "--seconds" || flag == "--frames" || flag == "--dt" || flag == "--ads" ||
                   flag == "--trace" || flag == "--trace-filter" || flag == "--record" ||
                   flag == "--profile") {
            const std::string* v = value();
            if (!v) return fail(flag + " needs a value");
            if (v->empty()) return fail(flag + " needs a value, got an empty text");
            const std::string& text = *v;

            if (flag == "--scene") {
                if (text.find('/') != std::string::npos || text.find('\\') != std::string::npos)
                    return fail("--scene " + text + ": a scene is named, not a path");
                o.scene = text;
            } else if (flag == "--data-dir") {
                o.dataDir = text;
            } else if (flag == "--set") {
                // Only the first '=' separates, so "a=b=3" has the key "a" and the text "b=3",
                // which then fails as a number.
                const size_t eq = text.find('=');
                if (eq == std::string::npos) return fail("--set " + Shown(text) + ": expected KEY=VALUE");
                const std::string key = text.substr(0, eq);
                const std::string number = text.substr(eq + 1);
                if (key.empty()) return fail("--set " + Shown(text) + ": the key is empty");
                // The store keeps keys as UTF-8 text: other bytes would be saved under another key.
                if (!ValidUtf8(key)) return fail("--set: the key is not valid UTF-8 text");
                const auto parsed = ParseInteger(number);
                // Catches both sizes of overflow: 3000000000 parses but exceeds an int, while a
                // number past 64 bits only sets tooLarge. It has to precede the next test, where
                // the missing value would be reported as "not an integer".
                if (parsed.tooLarge || (parsed.value && (*parsed.value < std::numeric_limits<int>::min() ||
                                                         *parsed.value > std::numeric_limits<int>::max())))
                    return fail("--set " + Shown(key) + "=" + Shown(number) +
                                ": the value does not fit in a 32-bit integer");
                if (!parsed.value)
                    return fail("--set " + Shown(key) + "=" + Shown(number) + ": '" + Shown(number) +
                                "' is not an integer");
                o.settings.emplace_back(key, static_cast<int>(*parsed.value));
            } else if (flag == "--script") {
                o.script = text;
            } else if (flag == "--seconds") {
                const auto s = ParseDouble(text);
                if (s.outOfRange) return fail("--seconds " + text + ": beyond the range of a number");
                if (!s.value) return fail("--seconds " + text + ": not a number");
                if (*s.value <= 0.0) return fail("--seconds " + text + ": must be more than 0");
                // The upper limit is not checked yet: it depends on the frame length, and --dt may
                // still follow.
                o.seconds = *s.value;
            } else if (flag == "--frames") {
                const auto n = ParseInteger(text);
                // A tooLarge result does not say on which side the number lies, so the sign is
                // read from the text. "-99999999999999999999" then gets the "at least 1" message
                // instead of "too large".
                const bool negative = !text.empty() && text.front() == '-';
                if ((n.tooLarge && !negative) ||
                    (n.value && *n.value > static_cast<long long>(cMaxRunFrames)))
                    return fail("--frames " + text + ": too large (at most " + std::to_string(cMaxRunFrames) +
                                ")");
                if (n.tooLarge || (n.value && *n.value < 1))
                    return fail("--frames " + text + ": must be at least 1");
                if (!n.value) return fail("--frames " + text + ": not a whole number");
                o.frames = static_cast<std::uint64_t>(*n.value);
            } else if (flag == "--dt") {
                const auto d = ParseDouble(text);
                if (d.outOfRange) return fail("--dt " + text + ": beyond the range of a number");
                if (!d.value) return fail("--dt " + text + ": not a number");
                if (*d.value <= 0.0) return fail("--dt " + text + ": must be more than 0 seconds");
                if (*d.value > 1.0) return fail("--dt " + text + ": at most 1 second per frame");
                o.dt = *d.value;
            } else if (flag == "--ads") {
                o.ads = text;
            } else if (flag == "--trace") {
                o.trace = text;
            } else if (flag == "--record") {
                o.record = text;
            } else if (flag == "--profile") {
                o.profile = text;
            } else if (flag == "--trace-filter") {
                // A second --trace-filter replaces the first instead of adding to it.
                o.traceFilter.clear();
                size_t start = 0;
                // The "<=" gives a trailing comma one more pass: after "log," start is 4, the
                // text's size, the piece is empty and the flag is refused. For "log,text" the last
                // piece moves start to 9, past the size of 8, and the loop ends.
                while (start <= text.size()) {
                    const size_t comma = std::min(text.find(',', start), text.size());
                    const std::string kind = text.substr(start, comma - start);
                    if (kind.empty()) return fail("--trace-filter " + text + ": an empty kind");
                    if (!KnownTraceKinds().count(kind)) {
                        std::string known;
                        for (const auto& k : KnownTraceKinds()) known += (known.empty() ? "" : ",") + k;
                        return fail("--trace-filter " + text + ": unknown kind '" + kind +
                                    "' (known: " + known + ")");
                    }
                    o.traceFilter.insert(kind);
                    start = comma + 1;
                }
            }
        } else if (flag.rfind("--", 0) == 0) {
            return fail("unknown flag " + Shown(flag) + " (see --help)");
        } else {
            return fail("unexpected argument '" + Shown(flag) + "' (see --help)");
        }
    }

    if (o.seconds && o.frames) return fail("--seconds and --frames cannot both be given");
    // Uses the final dt, given or default: 1e12 seconds at 0.5 s a frame would be 2e12 frames,
    // twice the limit. FramesFor returns no count in that case, so the message works it out again.
    if (o.seconds && !FramesFor(*o.seconds, o.dt))
        return fail("--seconds " + Shortest(*o.seconds) + " at --dt " + Shortest(o.dt) + " is " +
                    Shortest(std::ceil(*o.seconds / o.dt)) + " frames; a run has at most " +
                    std::to_string(cMaxRunFrames) + " frames");
    if (o.screenshot && o.headless)
        return fail("--screenshot draws the window; it cannot be used with --headless");
    // The bot presses buttons and sets axes itself, past the inputs a recording holds.
    if (o.record && o.autoplay)
        return fail(
            "--record cannot be used with --autoplay: the bot's moves are not inputs a recording holds");
    return o;
}

}  // namespace fd
