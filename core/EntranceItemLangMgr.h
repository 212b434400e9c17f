#pragma once
// Shows one group of objects per language on start, and lets the voice lines speak (each language has its
// own recordings).
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class EntranceItemLangMgr : public Behaviour {
public:
    // Scene settings.
    std::vector<Ref<GameObject>> CNItems;
    std::vector<Ref<GameObject>> ENGItems;

protected:
    void Start() override;
};

}  // namespace lh
