// SPDX-License-Identifier: MIT
#include "engine/prefs/PrefStore.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/os/RegularFile.hpp"
#include "engine/os/WebPage.hpp"
#include "platform/core/LibraryGaps.hpp"
#include "platform/prefs/SaveWriter.hpp"

namespace engine {

namespace {

constexpr std::string_view header_line = "treadfire-prefs 2";
constexpr std::string_view header_word = "treadfire-prefs";
// Written under the header for whoever opens the file in an editor.
constexpr std::string_view comment_line =
    "# One value per line: int or float, the key, the value. A line the game cannot read "
    "resets only its own key.";
// Files of format 1 ended in a checksum line.
constexpr std::string_view checksum_word = "checksum";
// A preference file is a few kilobytes; anything this big is not ours and
// would only waste memory.
constexpr std::size_t max_file_size = 64u << 20;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool is_space_or_control(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

// Bytes from a damaged file or a bad key, made safe for one log line.
std::string printable(std::string_view s, std::size_t limit = 40) {
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (s.size() > limit) out += "...";
    return out;
}

std::string quoted(std::string_view s) {
    return str('"', printable(s), '"');
}

std::string error_text(int err) {
    return std::error_code(err, std::generic_category()).message();
}

struct ParseError {
    std::size_t line = 0;  // 0: about the file as a whole
    std::string what;
};

template <class T>
bool parse_number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

template <class T>
bool parse_hex(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, 16);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// NaNs are written as "nan:" and their bits, so that even those come back
// exactly; every other float in its shortest exact decimal form.
std::string format_float(float v) {
    char buf[64];
    if (std::isnan(v)) {
        std::snprintf(buf, sizeof buf, "nan:%08x", std::bit_cast<std::uint32_t>(v));
        return buf;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool parse_float(std::string_view text, float& out) {
    if (text.starts_with("nan:")) {
        std::string_view hex = text.substr(4);
        std::uint32_t bits = 0;
        if (hex.size() != 8 || !parse_hex(hex, bits)) return false;
        out = std::bit_cast<float>(bits);
        return std::isnan(out);
    }
    return parse_number(text, out);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Fields split on runs of blanks: a player's editor may line values up with
// tabs or leave a space at the end.
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at == line.size()) break;
        std::size_t end = at;
        while (end < line.size() && !is_blank(line[end])) ++end;
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// One line that could not be read; `key` is empty when the line names none.
struct LineFault {
    std::size_t line = 0;
    std::string what;
    std::string key;
};

struct Parsed {
    std::map<std::string, PrefStore::Value, std::less<>> values;
    std::vector<LineFault> faults;
    std::vector<std::string> notes;  // warnings that cost no value (checksum, a key twice)
    std::optional<ParseError> unreadable;
};

// Every line stands on its own, so that a player who edits one value (or
// mistypes it) keeps everything else; even a header that is missing or of
// another version costs nothing that can still be read. Only a file without
// one readable line is refused as a whole.
Parsed parse(std::string_view text) {
    Parsed p;
    if (text.empty()) {
        p.unreadable = ParseError{0, "the file is empty"};
        return p;
    }
    // Editors on some systems start a UTF-8 file with a byte order mark.
    constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
    std::size_t pos = text.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
    std::size_t line_no = 0;
    int version = 0;  // 0: no header of a known version
    bool have_header = false, have_records = false, have_checksum = false;
    std::map<std::string, std::size_t, std::less<>> first_line;
    // Said once: a generated file may repeat every key many times.
    std::size_t repeats = 0;
    std::string first_repeat;
    while (pos < text.size()) {
        ++line_no;
        std::size_t nl = text.find('\n', pos);
        // A last line without its newline is kept: editors drop it.
        std::size_t line_end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(pos, line_end - pos);
        const std::size_t line_start = pos;
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        std::string_view line = trim(raw);
        std::vector<std::string_view> f = split_fields(line);

        if (line.empty() || line[0] == '#') continue;
        if (!have_records && !have_header) {
            if (f[0] == header_word) {
                have_header = true;
                if (f.size() == 2 && (f[1] == "1" || f[1] == "2"))
                    version = f[1][0] - '0';
                else
                    p.notes.push_back(str("line ", line_no, ": the header ", quoted(line),
                                          " is of a format this game does not know; every "
                                          "line that reads correctly is kept"));
                continue;
            }
            p.notes.push_back(str("line ", line_no, ": no \"", header_line,
                                  "\" header line; every line that reads correctly is kept"));
        }
        have_records = true;

        // Files of the first format end in a checksum of all bytes before
        // it; it only tells whether someone edited the file, which is allowed.
        if (version == 1 && f[0] == checksum_word) {
            std::uint64_t stored = 0;
            if (f.size() != 2 || f[1].size() > 16 || !parse_hex(f[1], stored) ||
                stored != fnv1a(text.substr(0, line_start)))
                p.notes.push_back(str("line ", line_no,
                                      ": the checksum does not match (the file was edited or "
                                      "damaged); every line that reads correctly is kept"));
            have_checksum = true;
            continue;
        }

        auto fault = [&](std::string what, std::string_view key = {}) {
            p.faults.push_back({line_no, std::move(what),
                                PrefStore::valid_key(key) ? std::string(key) : std::string()});
        };
        if (f.size() != 3) {
            fault(str("expected \"int KEY VALUE\" or \"float KEY VALUE\", got ", quoted(line)),
                  f.size() >= 2 ? f[1] : std::string_view());
            continue;
        }
        std::string_view type = f[0], key = f[1], value = f[2];
        if (!PrefStore::valid_key(key)) {
            fault(str("bad key ", quoted(key)));
            continue;
        }
        PrefStore::Value v;
        if (type == "int") {
            int i = 0;
            if (!parse_number(value, i)) {
                fault(str("bad int value ", quoted(value)), key);
                continue;
            }
            v = i;
        } else if (type == "float") {
            float x = 0;
            if (!parse_float(value, x)) {
                fault(str("bad float value ", quoted(value)), key);
                continue;
            }
            v = x;
        } else {
            fault(str("unknown value type ", quoted(type)), key);
            continue;
        }
        // As in any settings file, a later line for a key wins.
        if (auto seen = first_line.find(key); seen != first_line.end()) {
            if (repeats++ == 0)
                first_repeat = str("line ", line_no, ": ", quoted(key), " again (first on line ",
                                   seen->second, ")");
        } else
            first_line.emplace(std::string(key), line_no);
        p.values.insert_or_assign(std::string(key), v);
    }
    if (repeats > 0)
        p.notes.push_back(
            str(first_repeat,
                repeats > 1 ? str(" and ", repeats - 1, " more lines repeat a key") : std::string(),
                "; the later line's value is used"));
    if (version == 1 && !have_checksum)
        p.notes.push_back(
            "no checksum line (the file was edited or cut short); every line that reads "
            "correctly is kept");
    if (!have_header && p.values.empty())
        p.unreadable = ParseError{
            0, str("not a preference file (no \"", header_line, "\" header, and ",
                   p.faults.empty() ? std::string("no values")
                                    : str("none of its ", p.faults.size(), " lines could be read"),
                   ")")};
    else if (p.values.empty() && !p.faults.empty())
        p.unreadable = ParseError{0, str("none of its ", p.faults.size(), " lines could be read")};
    return p;
}

// Moves a damaged file to a free name next to it and returns that name; the
// first is STEM.corrupt, later ones STEM.corrupt.1, .2 ... so none is lost.
std::optional<std::filesystem::path> set_aside(const std::filesystem::path& file,
                                               std::string& why) {
    std::filesystem::path base = file.parent_path() / file.stem();
    base += ".corrupt";
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path target = base;
        if (n > 0) target += str('.', n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // The file system cannot refuse to replace; look before renaming.
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
            if (std::rename(file.c_str(), target.c_str()) == 0) return target;
        }
        why = error_text(errno);
        return std::nullopt;
    }
    why = "too many files set aside already";
    return std::nullopt;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A file damaged all over would fill the log; the first lines tell enough.
constexpr std::size_t max_reported_lines = 20;

void report(const std::filesystem::path& path, const Parsed& p) {
    const std::string file = path.string();
    const std::vector<LineFault>& faults = p.faults;
    for (const std::string& note : p.notes) log_warning(str("prefs: ", file, ": ", note));
    for (std::size_t i = 0; i < faults.size() && i < max_reported_lines; ++i) {
        const LineFault& f = faults[i];
        log_warning(str("prefs: ", file, ":", f.line, ": ", f.what, "; ",
                        f.key.empty() ? std::string("line skipped")
                                      : str(quoted(f.key), " takes its default")));
    }
    if (faults.size() > max_reported_lines)
        log_warning(str("prefs: ", file, ": ", faults.size() - max_reported_lines,
                        " more lines could not be read"));
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : path_(std::move(file)) {
    if (!path_.empty())
        writer_ = std::make_unique<SaveWriter>(
            path_, [this](const std::string& text) { return write(text); });
}

PrefStore::~PrefStore() {
    writer_.reset();  // the last save lands while the lock is still ours
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::filesystem::path PrefStore::directory() const {
    std::filesystem::path dir = path_.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

std::string PrefStore::temporary_prefix() const {
    return path_.filename().string() + ".tmp";
}

bool PrefStore::lock_directory() {
    if (path_.empty() || lock_fd_ >= 0 || locked_out_) return !locked_out_;
    const std::filesystem::path dir = directory();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing there yet for anyone to share
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            locked_out_ = true;
            return false;
        }
        log_debug(str("prefs: cannot lock ", dir.string(), ": ", error_text(err)));
        return true;
    }
    lock_fd_ = fd;
    // Only the holder of the lock saves, so any temporary file here is left
    // from a save that never finished.
    const std::string prefix = temporary_prefix();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

bool PrefStore::valid_key(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (is_space_or_control(static_cast<unsigned char>(c))) return false;
    return true;
}

std::uint64_t PrefStore::checksum(std::string_view bytes) {
    return fnv1a(bytes);
}

bool PrefStore::load() {
    // What this process still has to write goes first, so that it reads
    // back what it saved.
    if (!path_.empty()) SaveWriter::flush_file(path_);
    if (writer_) writer_->forget_written();  // the file may hold anything now
    values_.clear();
    ++changes_;
    std::string text, why;
    switch (RegularFile::read_all(path_, max_file_size, text, why)) {
        case RegularFile::Status::missing:
            return true;
        case RegularFile::Status::ok: {
            Parsed p = parse(text);
            if (!p.unreadable) {
                report(path_, p);
                values_ = std::move(p.values);
                return true;
            }
            const ParseError& err = *p.unreadable;
            why = err.line ? str("line ", err.line, ": ", err.what) : err.what;
            break;
        }
        case RegularFile::Status::refused:
            break;
    }
    std::string aside_why;
    std::optional<std::filesystem::path> aside = set_aside(path_, aside_why);
    log_error(str("prefs: ", path_.string(), ": ", why, "; ",
                  aside ? str("kept it as ", aside->string())
                        : str("could not move it aside (", aside_why, ")"),
                  "; starting from defaults"));
    return false;
}

bool PrefStore::load_text(std::string_view text) {
    if (writer_) writer_->forget_written();
    values_.clear();
    ++changes_;
    Parsed p = parse(text);
    if (p.unreadable) return false;
    values_ = std::move(p.values);
    return true;
}

int PrefStore::get_int(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PrefStore::get_float(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

void PrefStore::set_int(std::string_view key, int value) {
    set(key, value);
}

void PrefStore::set_float(std::string_view key, float value) {
    set(key, value);
}

void PrefStore::set(std::string_view key, Value value) {
    if (!valid_key(key)) {
        log_error(str("prefs: ignored a write to the invalid key ", quoted(key),
                      " (keys must be non-empty, without spaces or control characters)"));
        return;
    }
    ++changes_;
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

std::vector<std::pair<std::string, PrefStore::Value>> PrefStore::entries() const {
    return {values_.begin(), values_.end()};
}

bool PrefStore::save() {
    if (path_.empty()) return true;  // a store kept in memory only
    if (locked_out_) return false;   // another process owns the file
    std::string text = str(header_line, '\n', comment_line, '\n');
    for (const auto& [key, value] : values_) {
        const int* i = std::get_if<int>(&value);
        text += i ? "int " : "float ";
        text += key;
        text += ' ';
        text += i ? std::to_string(*i) : format_float(std::get<float>(value));
        text += '\n';
    }
    return writer_->submit(std::move(text));
}

bool PrefStore::flush() {
    if (locked_out_) return false;
    return !writer_ || writer_->flush();
}

bool PrefStore::write(const std::string& text) const {
    const std::filesystem::path dir = directory();
    std::filesystem::path tmp;
    auto fail = [&](std::string_view step, int err) {
        log_error(str("prefs: could not save ", path_.string(), ": ", step, ": ", error_text(err),
                      "; the previous file is kept"));
        return false;
    };

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(str("creating ", dir.string()), ec.value());

    // A name no other save uses, not even one of another process at the same
    // moment; O_EXCL steps over a leftover of a process that had this id.
    static std::atomic<unsigned> serial = 0;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tmp = dir / str(temporary_prefix(), '-', ::getpid(), '-', serial++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const int err = errno;
        if (fd < 0 && (err != EEXIST || attempt == 100))
            return fail(str("creating ", tmp.string()), err);
    }
    // The old file is only ever replaced by the rename, after the new one is
    // complete on disk.
    auto abandon = [&](std::string_view step) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(step, err);
    };
    if (!write_all(fd, text)) return abandon(str("writing ", tmp.string()));
    if (::fsync(fd) != 0) return abandon(str("syncing ", tmp.string()));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(str("closing ", tmp.string()));
    if (std::rename(tmp.c_str(), path_.c_str()) != 0)
        return abandon(str("renaming ", tmp.string()));

    // Makes the rename itself survive a power cut. The new file is already in
    // place, so a failure here is only worth a warning.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        if (::fsync(dfd) != 0 && errno != EINVAL)
            log_warning(
                str("prefs: could not sync directory ", dir.string(), ": ", error_text(errno)));
        ::close(dfd);
    }
    web::sync_saves();
    return true;
}

}  // namespace engine
