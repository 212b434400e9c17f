#pragma once
// A level layout's own data: its shape sequence and the delay from the last drop to the hazard.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace lh {

class PFLevelCtrl : public Behaviour {
public:
    // Scene settings.
    std::vector<std::string> _shapeTpye;
    float _acidRainTime = 0;
    // False when the layout file could not be read: the level is not played.
    bool _valid = true;

    const std::vector<std::string>& GetTpyes() const { return _shapeTpye; }
    float GetAcidRainTime() const { return _acidRainTime; }
    bool IsValid() const { return _valid; }
};

}  // namespace lh
