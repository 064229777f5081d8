// The registry of generator modules. A module is a function that writes one group of assets;
// it registers itself by name from its own .cpp:
//     static const assetgen::ModuleRegistrar kSounds("sounds", &generateSounds);
// Modules may run at the same time on other threads, so they share nothing but the Context.
// Does not run modules: main does.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class Context;

using ModuleFn = void (*)(Context&);

struct t_module {
    std::string name;
    ModuleFn fn = nullptr;
};

class ModuleRegistrar {
public:
    ModuleRegistrar(const char* name, ModuleFn fn);
};

// Every registered module, sorted by name.
std::vector<t_module> registeredModules();

}  // namespace assetgen
