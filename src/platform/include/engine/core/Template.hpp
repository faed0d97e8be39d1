// SPDX-License-Identifier: MIT
#pragma once
// An object template: a named function that builds an object tree under a
// root. World::spawn makes a live copy from it.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Builder build)
        : def_(std::make_shared<Def>(Def{std::move(name), std::move(build)})) {}

    const std::string& name() const {
        static const std::string empty;
        return def_ ? def_->name : empty;
    }
    explicit operator bool() const { return def_ && def_->build; }
    void build(GameObject& root) const {
        if (*this) def_->build(root);
    }
    bool operator==(const Template& o) const { return def_ == o.def_; }

private:
    struct Def {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Def> def_;
};

}  // namespace engine
