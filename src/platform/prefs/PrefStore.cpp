#include "platform/prefs/PrefStore.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

constexpr std::string_view header_line = "treadfire-prefs 1";
constexpr std::string_view header_word = "treadfire-prefs";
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

// Strict: the file is only ever written by save(), so anything unexpected
// means damage, and a best-effort read could bring back wrong values.
std::optional<ParseError> parse(std::string_view text,
                                std::map<std::string, PrefStore::Value, std::less<>>& out) {
    if (text.empty()) return ParseError{0, "the file is empty"};
    std::size_t pos = 0;
    std::size_t line_no = 0;
    bool have_checksum = false;
    while (pos < text.size()) {
        ++line_no;
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            return ParseError{line_no, "the last line is incomplete (file cut short)"};
        std::string_view line = text.substr(pos, nl - pos);
        std::size_t line_start = pos;
        pos = nl + 1;

        if (have_checksum) return ParseError{line_no, "text after the checksum line"};

        std::string_view fields[4];
        std::size_t count = 0;
        for (std::size_t at = 0; count < 4;) {
            std::size_t sp = line.find(' ', at);
            fields[count++] = line.substr(at, sp == std::string_view::npos ? sp : sp - at);
            if (sp == std::string_view::npos) break;
            at = sp + 1;
        }

        if (line_no == 1) {
            if (line == header_line) continue;
            if (count == 2 && fields[0] == header_word)
                return ParseError{1, str("unsupported format version ", quoted(fields[1]))};
            return ParseError{1, str("not a preference file (header is ", quoted(line),
                                     ", expected \"", header_line, "\")")};
        }

        if (fields[0] == checksum_word) {
            std::uint64_t stored = 0;
            if (count != 2 || fields[1].size() > 16 || !parse_hex(fields[1], stored))
                return ParseError{line_no, str("malformed checksum line ", quoted(line))};
            if (stored != fnv1a(text.substr(0, line_start)))
                return ParseError{line_no, "checksum mismatch (the file was altered or damaged)"};
            have_checksum = true;
            continue;
        }

        if (count != 3)
            return ParseError{
                line_no,
                str("expected \"int KEY VALUE\" or \"float KEY VALUE\", got ", quoted(line))};
        std::string_view type = fields[0], key = fields[1], value = fields[2];
        if (!PrefStore::valid_key(key)) return ParseError{line_no, str("bad key ", quoted(key))};
        if (out.find(key) != out.end())
            return ParseError{line_no, str("duplicate key ", quoted(key))};
        if (type == "int") {
            int v = 0;
            if (!parse_number(value, v))
                return ParseError{line_no, str("bad int value ", quoted(value))};
            out.emplace(std::string(key), v);
        } else if (type == "float") {
            float v = 0;
            if (!parse_float(value, v))
                return ParseError{line_no, str("bad float value ", quoted(value))};
            out.emplace(std::string(key), v);
        } else {
            return ParseError{line_no, str("unknown value type ", quoted(type))};
        }
    }
    if (!have_checksum) return ParseError{0, "no checksum line (file cut short)"};
    return std::nullopt;
}

enum class ReadResult { ok, missing, failed };

ReadResult read_file(const std::filesystem::path& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
        why = str("cannot open it: ", error_text(errno));
        return ReadResult::failed;
    }
    out.clear();
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = str("cannot read it: ", error_text(errno));
            ::close(fd);
            return ReadResult::failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > max_file_size) {
            why = "the file is far too large to be a preference file";
            ::close(fd);
            return ReadResult::failed;
        }
    }
    ::close(fd);
    return ReadResult::ok;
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

}  // namespace

std::filesystem::path PrefStore::default_data_dir() {
    // Relative XDG paths are ignored, as the base-directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "treadfire";
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return home / ".local" / "share" / "treadfire";
}

PrefStore::PrefStore(std::filesystem::path file) : path_(std::move(file)) {}

PrefStore::~PrefStore() {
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
    values_.clear();
    std::string text, why;
    switch (read_file(path_, text, why)) {
        case ReadResult::missing:
            return true;
        case ReadResult::ok: {
            std::map<std::string, Value, std::less<>> parsed;
            std::optional<ParseError> err = parse(text, parsed);
            if (!err) {
                values_ = std::move(parsed);
                return true;
            }
            why = err->line ? str("line ", err->line, ": ", err->what) : err->what;
            break;
        }
        case ReadResult::failed:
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
    values_.clear();
    std::map<std::string, Value, std::less<>> parsed;
    if (parse(text, parsed)) return false;
    values_ = std::move(parsed);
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
    std::string text(header_line);
    text += '\n';
    for (const auto& [key, value] : values_) {
        const int* i = std::get_if<int>(&value);
        text += i ? "int " : "float ";
        text += key;
        text += ' ';
        text += i ? std::to_string(*i) : format_float(std::get<float>(value));
        text += '\n';
    }
    char num[32];
    std::snprintf(num, sizeof num, "%016llx", static_cast<unsigned long long>(fnv1a(text)));
    text += str(checksum_word, ' ', num, '\n');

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
    static unsigned serial = 0;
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
    return true;
}

}  // namespace engine
