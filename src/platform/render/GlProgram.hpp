// SPDX-License-Identifier: MIT
#pragma once
// A linked GL shader program. Sources are written once in the common subset
// of GLSL 3.30 core and GLSL ES 3.00; the version line and precision
// defaults are added here to suit the context.
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` names the stage and the log.
    bool build(std::string_view name, std::string_view vertex, std::string_view fragment,
               std::string& error);
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned id_ = 0;
};

}  // namespace engine
