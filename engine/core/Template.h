// A template (prefab): a named factory that builds a fresh object tree with its components wired
// to each other. Instantiating it builds the tree with activation held back, so every field is
// set before the first lifecycle step runs, as scene data would be.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Object;
class Runtime;

struct Template {
    std::string name;
    // Builds the tree under `parent` (nullptr: a root) and returns its root.
    std::function<Object*(Runtime&, Object* parent)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

} // namespace engine
