// Reading the --ads flag. Errors name the word that is wrong and its column, so a typo in a script's
// command line is found at once.
#include "packages/ads/AdsMode.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace fd::ads {

// Turns a comma-separated text into a fill for each ad source. ParseAdsMode reads the items from
// left to right into one result, so a later item overrides an earlier one, and the first bad item
// ends the parse through Fail. Each piece travels as a Word, which carries its offset in the full
// text through every cut and trim, so that an error can point at the exact column.
AdsMode AdsMode::None() {
    AdsMode mode;
    mode.fills.fill(AdFill::Never());
    return mode;
}

namespace {

// A piece of the text and where it starts (0-based).
struct Word {
    std::string_view text;
    std::size_t at = 0;
};

// Moves `at` along with each space cut from the front; cuts at the back leave it alone. Only
// spaces count, so a tab stays part of the word.
Word Trim(Word word) {
    while (!word.text.empty() && word.text.front() == ' ') {
        word.text.remove_prefix(1);
        ++word.at;
    }
    while (!word.text.empty() && word.text.back() == ' ') word.text.remove_suffix(1);
    return word;
}

// "WHAT at column N (EXPECTED)": the place right after the word it names, the hint last.
AdsModeParse Fail(const Word& word, const std::string& what, const std::string& expected) {
    // Starts from a fresh result, so fills read from earlier items are not handed back with an
    // error.
    AdsModeParse result;
    result.badWord = std::string(word.text);
    // Offsets count from 0, columns from 1.
    result.column = word.at + 1;
    result.error = what + " at column " + std::to_string(result.column) + " (" + expected + ")";
    return result;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The name "mobile" stands for two sources at once, which is why the answer is a list; nullopt
// means an unknown name.
std::optional<std::vector<AdSource>> SourcesNamed(std::string_view name) {
    if (name == "mobile") return std::vector{AdSource::MobileBanner, AdSource::MobileInterstitial};
    for (std::size_t i = 0; i < cAdSourceCount; ++i) {
        auto source = static_cast<AdSource>(i);
        if (name == AdSourceName(source)) return std::vector{source};
    }
    return std::nullopt;
}

}  // namespace

AdsModeParse ParseAdsMode(std::string_view text) {
    AdsModeParse result;
    if (Trim({text, 0}).text.empty()) {
        return Fail({{}, 0}, "empty ads mode", "expected all, none or a list like video=ready,net1=never");
    }

    std::size_t start = 0;
    // With `<=`, a trailing comma still yields one last, empty item: "video=ready," has 12
    // characters, so start reaches 12 and the error names column 13.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        Word item = Trim({text.substr(start, comma - start), start});
        start = comma + 1;

        if (item.text.empty())
            return Fail(item, "empty item in ads mode", "expected all, none or SOURCE=MODE between commas");
        if (item.text == "all") {
            // Replaces the whole mode, dropping what earlier items set, so "all" and "none" belong
            // first: "none,video=ready" leaves video alone ready.
            result.mode = AdsMode::All();
            continue;
        }
        if (item.text == "none") {
            result.mode = AdsMode::None();
            continue;
        }

        std::size_t equals = item.text.find('=');
        if (equals == std::string_view::npos) {
            return Fail(item, "ads mode item " + Quoted(item.text), "expected all, none or SOURCE=MODE");
        }
        Word sourceWord = Trim({item.text.substr(0, equals), item.at});
        // For "net1=never" the sign is at offset 4, so the mode word starts at 5 and is reported
        // as column 6.
        Word modeWord = Trim({item.text.substr(equals + 1), item.at + equals + 1});

        std::optional<std::vector<AdSource>> sources = SourcesNamed(sourceWord.text);
        if (!sources) {
            return Fail(sourceWord, "unknown ad source " + Quoted(sourceWord.text),
                        "expected mobile-banner, mobile-interstitial, mobile, video, net1 or net2");
        }

        AdFill fill;
        std::string_view mode = modeWord.text;
        // Handled before the other modes because it sets a flag besides the fill and must bypass
        // the loop below, which clears that flag.
        if (mode == "skip" && sourceWord.text == "video") {
            result.mode.For(AdSource::Video) = AdFill::Ready();
            result.mode.skipVideos = true;
            continue;
        }
        if (mode == "ready") {
            fill = AdFill::Ready();
        } else if (mode == "never") {
            fill = AdFill::Never();
        } else if (mode.starts_with("after:")) {
            Word number = Trim({mode.substr(6), modeWord.at + 6});
            double seconds = 0.0;
            const char* end = number.text.data() + number.text.size();
            auto [ptr, ec] = std::from_chars(number.text.data(), end, seconds);
            // Comparing ptr with end refuses trailing characters, as in "3s"; isfinite is needed
            // because from_chars also accepts "inf" and "nan".
            if (number.text.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) ||
                seconds < 0.0) {
                return Fail(number,
                            "bad delay " + Quoted(number.text) + " for ad source " + Quoted(sourceWord.text),
                            "expected seconds >= 0, as in after:3");
            }
            fill = AdFill::ReadyAfter(seconds);
        } else if (mode.starts_with("fail:")) {
            // The text cannot contain a comma, since the items were already split there.
            Word error = Trim({mode.substr(5), modeWord.at + 5});
            if (error.text.empty()) {
                return Fail(modeWord,
                            "ad mode " + Quoted(mode) + " for ad source " + Quoted(sourceWord.text) +
                                " has no error text",
                            "expected fail:TEXT");
            }
            fill = AdFill::Fails(std::string(error.text));
        } else {
            return Fail(modeWord,
                        "unknown ad mode " + Quoted(mode) + " for ad source " + Quoted(sourceWord.text),
                        std::string("expected ready, never, after:SECONDS or fail:TEXT") +
                            (sourceWord.text == "video" ? " (or skip)" : ""));
        }
        for (AdSource source : *sources) {
            result.mode.For(source) = fill;
            // An ordinary video mode cancels an earlier skip: "video=skip,video=never" ends with
            // the flag off.
            if (source == AdSource::Video) result.mode.skipVideos = false;
        }
    }
    return result;
}

}  // namespace fd::ads
