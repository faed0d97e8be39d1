// SPDX-License-Identifier: MIT
#include "engine/os/WebPage.hpp"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::web {

#ifdef __EMSCRIPTEN__

void sync_saves() {
    EM_ASM({
        if (Module.treadfireSyncSaves) Module.treadfireSyncSaves();
    });
}

bool open_in_browser(std::string_view url) {
    const std::string text(url);
    // "noopener" keeps the new tab from reaching back into the game's page;
    // it also makes window.open hand back nothing, so a blocked pop-up looks
    // like an opened one.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, text.c_str());
    return true;
}

std::string page_address() {
    const char* href = emscripten_run_script_string("location.href.split('#')[0]");
    return href ? href : "";
}

bool copy_text(std::string_view text) {
    const std::string copy(text);
    EM_ASM(
        {
            if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString($0));
        },
        copy.c_str());
    return true;
}

#else

void sync_saves() {}

bool open_in_browser(std::string_view) {
    return false;
}

std::string page_address() {
    return {};
}

bool copy_text(std::string_view) {
    return false;
}

#endif

}  // namespace engine::web
