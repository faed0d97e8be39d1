// SPDX-License-Identifier: MIT
#include "engine/lang/Languages.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/lang/LanguageDir.hpp"

namespace engine {

namespace {

// Loads text tables from a directory, one language per file, and looks texts up by language number
// and key. load_dir passes the files to add(), which checks them and keeps entries_ sorted by
// number; text() picks a table through shown() and turns to the fallback_code language for a
// missing key. The const lookups still record what they have reported, so a gap is logged once per
// object. languages() hands out the set given to set_languages or, without one, a set loaded on
// first use.
const Languages* g_override = nullptr;

// Changes ASCII letters only, so the result does not depend on the C locale and UTF-8 bytes pass
// through as they are.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

Languages Languages::load_dir(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    Languages out;
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a directory that cannot be opened gives an empty range instead of an exception, and
    // the error below reports it.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == file_extension && entry.is_regular_file(ec))
            files.push_back(entry.path());
    // The iterator promises no order. Sorting settles which of two files with the same number is
    // kept: the first by path, as add() refuses the later one.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        if (auto table = TextTable::load(file))
            out.add(file.stem().string(), std::move(*table), file.string());
    if (out.entries_.empty())
        log_error(
            str("lang: no language files in ", dir.string(), "; texts keep what the scenes hold"));
    return out;
}

// Leaves the set unchanged when it refuses a table, and names origin in the log.
bool Languages::add(std::string code, TextTable table, std::string_view origin) {
    const std::string* text = table.find(number_key);
    int number = -1;
    if (text) {
        const char* end = text->data() + text->size();
        auto [ptr, ec] = std::from_chars(text->data(), end, number);
        // from_chars stops at the first character it cannot use, so ptr != end refuses trailing
        // text: "12" passes, "12a" does not.
        if (ec != std::errc() || ptr != end || number < 0 || number > max_number) number = -1;
    }
    if (number < 0) {
        log_error(str("lang: ", origin, ": needs a line \"", number_key, " = N\" (N from 0 to ",
                      max_number, ", the number the game saves for the language); left out"));
        return false;
    }
    if (const Entry* taken = find(number)) {
        log_error(str("lang: ", origin, ": ", number_key, " ", number, " is taken by \"",
                      taken->code, "\"; left out"));
        return false;
    }
    if (const Entry* same = find_code(code)) {
        log_error(
            str("lang: ", origin, ": a language \"", same->code, "\" is there already; left out"));
        return false;
    }
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.number > number; });
    // Goes in before the first higher number, so 5 lands between 3 and 8; next() and numbers()
    // rely on that order. Inserting can move entries, so pointers from find() or table() must not
    // be kept across an add().
    entries_.insert(at, Entry{number, std::move(code), std::move(table)});
    return true;
}

const Languages::Entry* Languages::find(int language) const {
    for (const Entry& e : entries_)
        if (e.number == language) return &e;
    return nullptr;
}

const Languages::Entry* Languages::find_code(std::string_view code) const {
    for (const Entry& e : entries_)
        if (lower(e.code) == lower(code)) return &e;
    return nullptr;
}

bool Languages::has(int language) const {
    return find(language) != nullptr;
}

std::vector<int> Languages::numbers() const {
    std::vector<int> out;
    for (const Entry& e : entries_) out.push_back(e.number);
    return out;
}

std::string Languages::code(int language) const {
    const Entry* e = find(language);
    return e ? e->code : std::string();
}

// Steps to the next higher number and wraps round: with 0, 2 and 5 loaded, 2 gives 5 and 5 gives
// 0. A number that is not loaded gives the first language.
int Languages::next(int language) const {
    if (entries_.empty()) return language;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].number == language) return entries_[(i + 1) % entries_.size()].number;
    return entries_.front().number;
}

const TextTable* Languages::table(int language) const {
    const Entry* e = find(language);
    return e ? &e->table : nullptr;
}

int Languages::shown(int language) const {
    if (find(language)) return language;
    const Entry* en = find_code(fallback_code);
    // With no fallback either, the number comes back unchanged, which is why text() still checks
    // what find() returns.
    if (!en) return language;
    if (reported_missing_.insert(language).second)
        log_warning(str("lang: no language file has the number ", language,
                        " (the chosen language); the texts are shown in English"));
    return en->number;
}

// Returns null when neither the shown language nor the fallback has the key. Otherwise the pointer
// refers to the table's string, not to a copy.
const char* Languages::text(std::string_view key, int language) const {
    const Entry* e = find(shown(language));
    if (!e) return nullptr;
    if (const std::string* t = e->table.find(key)) return t->c_str();
    const Entry* en = find_code(fallback_code);
    const std::string* t = en ? en->table.find(key) : nullptr;
    if (reported_.emplace(language, std::string(key)).second) {
        if (t)
            log_warning(
                str("lang: \"", e->code, "\" has no text \"", key, "\"; the English one is shown"));
        else
            log_error(str("lang: no language has the text \"", key, "\""));
    }
    return t ? t->c_str() : nullptr;
}

int Languages::for_locale(std::string_view locale) const {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // "de_AT.UTF-8" is cut to "de_AT" and tried whole first, then as "de", so a regional file wins
    // over the general one.
    if (const Entry* e = find_code(name)) return e->number;
    if (const Entry* e = find_code(name.substr(0, name.find('_')))) return e->number;
    const Entry* en = find_code(fallback_code);
    return en ? en->number : 0;
}

int Languages::from_locale() const {
    // This is the POSIX order of precedence; a variable set to nothing counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(variable); v && *v) return for_locale(v);
    return for_locale("");
}

const Languages& languages() {
    // Checked before the static below, so the directory is not read while an override is in place.
    if (g_override) return *g_override;
    static const Languages own = Languages::load_dir(language_dir());
    return own;
}

// Keeps the pointer only: the object must live as long as it is set here. Null goes back to the
// loaded set.
void set_languages(const Languages* languages) {
    g_override = languages;
}

}  // namespace engine
