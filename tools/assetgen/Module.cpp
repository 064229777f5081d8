#include "tools/assetgen/Module.h"

#include <algorithm>

namespace assetgen {

namespace {

// A function-local list, so registrars in other files may run first in any order.
std::vector<t_module>& registry() {
    static std::vector<t_module> modules;
    return modules;
}

}  // namespace

ModuleRegistrar::ModuleRegistrar(const char* name, ModuleFn fn) {
    registry().push_back({name, fn});
}

std::vector<t_module> registeredModules() {
    auto out = registry();
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

}  // namespace assetgen
