#pragma once
// Scene dumps: {"scene":NAME,"t":T,"objects":[...]} with every object of the active scene and the kept ones.
#include <string>

namespace lh {

class GameObject;

std::string DumpScene(double t);
std::string DumpObject(const GameObject& g);

}  // namespace lh
