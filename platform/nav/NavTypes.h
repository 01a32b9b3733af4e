#pragma once

namespace sp {
// Registers the navigation components: NavMeshSurface, NavMeshAgent, AICharacterControl.
void registerNavTypes();
}  // namespace sp
