#pragma once
// The long-lived services of the app's start-up, in the order the app starts them. The entrance builds
// them first thing; a run that starts in another scene (--start-scene) gets the same objects, from the
// same list, before its first scene is built. Each service keeps its first copy, so a later visit to the
// entrance adds nothing.
#include <string>
#include <vector>

namespace lh {

class GameObject;

// The scene-object names of the services, in start-up order.
const std::vector<std::string>& LongLivedServiceNames();

// Creates one scene object per service, in start-up order, and returns them (a copy that found its
// service already running has asked to be destroyed at the end of the frame).
std::vector<GameObject*> CreateLongLivedServices();

}  // namespace lh
