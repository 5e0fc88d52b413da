/*
 * Maps each way out of a scene to its destination and passes that to the engine's scene list, to
 * load it or to announce it. Both go through toward, so the scene announced for an exit is the one
 * it later loads. next_button works from the other end, from a scene's name to its exit.
 */
#include "frame/skeleton/scene_chain.h"

#include "platform/engine/engine.h"

namespace scene_chain {

Destination destination(Exit exit) {
    switch (exit) {
        // Positions index build_list, so reordering its first three scenes changes where this
        // leads.
        case Exit::TitlePlay: return {1, ""};
        case Exit::Farming: return {-1, kPlucking};
        case Exit::Plucking: return {-1, kTruckLoad};
        case Exit::Truck: return {-1, kSelection};
        case Exit::Selection: return {-1, kFactory};
        case Exit::Factory: return {2, ""};
        case Exit::HeatingSeeds: return {-1, kChocolateFactory};
        case Exit::ChocolateFactory: return {-1, kFinal};
        case Exit::FinalReplay: return {1, ""};
        case Exit::FinalHome: return {0, ""};
        case Exit::PauseHome: return {0, ""};
    }
    return {0, ""};
}

namespace {
// Hands the exit's destination, by position or by name, to `to`.
template <class To>
void toward(Exit exit, To to) {
    Destination d = destination(exit);
    // The callback is generic because it gets an int or a string: Factory passes 2, Truck the name
    // in kSelection.
    if (d.position >= 0)
        to(d.position);
    else
        to(d.name);
}
}  // namespace

void leave(Exit exit) {
    toward(exit, [](const auto& where) { eng::Engine::current().scenes().load(where); });
}

void expect(Exit exit) {
    toward(exit, [](const auto& where) { eng::Engine::current().scenes().expect(where); });
}

std::optional<Exit> next_button(const std::string& scene) {
    static const std::pair<const std::string*, Exit> buttons[] = {
        {&kFarming, Exit::Farming},     {&kPlucking, Exit::Plucking},         {&kTruckLoad, Exit::Truck},
        {&kSelection, Exit::Selection}, {&kFactory, Exit::Factory},           {&kHeatingSeeds, Exit::HeatingSeeds},
        {&kChocolateFactory, Exit::ChocolateFactory},
    };
    // The title and the final scene have no row and give nullopt.
    for (const auto& [name, exit] : buttons)
        if (*name == scene) return exit;
    return std::nullopt;
}

}  // namespace scene_chain
