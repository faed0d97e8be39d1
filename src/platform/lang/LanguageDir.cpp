#include "platform/lang/LanguageDir.hpp"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

std::filesystem::path language_dir() {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("TREADFIRE_DATA")) roots.emplace_back(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        roots.push_back(exe.parent_path() / "data");
        roots.push_back(exe.parent_path().parent_path() / "data");
    }
    roots.emplace_back(fs::path(TREADFIRE_SOURCE_DIR) / "data");
    for (const fs::path& r : roots)
        if (fs::is_directory(r / "lang", ec)) return r / "lang";
    return roots.back() / "lang";
}

}  // namespace engine
