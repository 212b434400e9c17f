/*
 * Sends a message with an empty payload at each enable and disable, so listeners can follow the
 * screen's state.
 */
#include "shell/panels/UINotifier.h"

#include "core/MessageCenter.h"

namespace lh {

void UINotifier::OnEnable() {
    MessageCenter::DispatchMessage("LoadMoreOfUs_Open", MessageEntity("", std::vector<MessageValue>{}));
}

void UINotifier::OnDisable() {
    MessageCenter::DispatchMessage("LoadMoreOfUs_Close", MessageEntity("", std::vector<MessageValue>{}));
}

}  // namespace lh
