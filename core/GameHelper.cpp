/*
 * Fills an array with its own indexes, then swaps each place from the last down with a random
 * place at or below it.
 */
#include "core/GameHelper.h"

#include <cstddef>
#include <utility>

#include "platform/base/Random.h"

namespace lh {

std::vector<int> GameHelper::RandomTheNum(int length) {
    std::vector<int> a(length > 0 ? static_cast<std::size_t>(length) : 0);
    for (int i = 0; i < length; ++i) a[static_cast<std::size_t>(i)] = i;
    for (int i = length - 1; i >= 1; --i) {
        // The upper bound is exclusive, so j may equal i and leave the element in place.
        int j = Random::Range(0, i + 1);
        std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
    }
    return a;
}

}  // namespace lh
